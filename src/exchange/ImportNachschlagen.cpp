/*
 * Answers the import's lookups from the open collection and adds default values. Each lookup
 * builds a key from its two arguments and returns the cached answer when there is one. Otherwise
 * it runs a statement that is prepared on first use and kept for the object's life. Only completed
 * selects are cached, so a failed query is tried again on the next call.
 */
#include "ImportNachschlagen.h"

#include "sql/DBError.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the two parts with a control character so that ("ab", "c") and ("a", "bc") give different
// keys, as long as neither part holds that character.
QString Schluessel(const QString &a, const QString &b)
{
    return a + QChar(0x1f) + b;
}

} // namespace

DbNachschlagen::DbNachschlagen(Connection *db)
    : m_db(db)
{
}

DbNachschlagen::~DbNachschlagen() = default;

// Prepares the statement once and keeps it in the given slot. Without a connection, or when
// prepare gives nothing, it returns null and tries again on the next call.
PreparedStatement *DbNachschlagen::Anweisung(std::unique_ptr<PreparedStatement> &a, const char *sql)
{
    if (!a && m_db)
        a = m_db->prepare(QString::fromLatin1(sql));
    return a.get();
}

bool DbNachschlagen::KategorieAufEbene(const QString &wert, int ebene)
{
    // Example: level 2 and "Flugzeuge" give the key "2", separator, "Flugzeuge". The answer is
    // true when the select finds any row.
    const QString k = Schluessel(QString::number(ebene), wert);
    if (auto it = m_ebenen.constFind(k); it != m_ebenen.cend())
        return *it;
    auto *a = Anweisung(m_ebene, "select ID from Kategorien where (Ebene = ?) and (Wert = ?)");
    auto rs = a ? a->select({ebene, wert}) : nullptr;
    if (!rs)
        return false; // a failed select is not remembered
    return m_ebenen[k] = !rs->eof();
}

QString DbNachschlagen::KategorieUnter(const QString &wert, const QString &mutter)
{
    const QString k = Schluessel(mutter, wert);
    if (auto it = m_kategorien.constFind(k); it != m_kategorien.cend())
        return *it;
    auto *a = Anweisung(m_unter, "select Nummer from Kategorien where (MotherNummer = ?) and (Wert = ?)");
    auto rs = a ? a->select({mutter, wert}) : nullptr;
    if (!rs)
        return {};
    QString nummer;
    // Two or more matching categories count as no match, and that empty answer is cached as well.
    if (rs->recordCount() == 1)
        nummer = rs->text(u"Nummer"_s);
    return m_kategorien[k] = nummer;
}

QString DbNachschlagen::VorgabeID(const QString &wert, const QString &art)
{
    const QString k = Schluessel(art, wert);
    if (auto it = m_vorgaben.constFind(k); it != m_vorgaben.cend())
        return *it;
    auto *a = Anweisung(m_vorgabe, "select ID from Vorgabewerte where (Art = ?) and (Wert = ?)");
    auto rs = a ? a->select({art, wert}) : nullptr;
    if (!rs)
        return {};
    return m_vorgaben[k] = rs->eof() ? QString() : rs->text(u"ID"_s);
}

bool DbNachschlagen::ErgaenzeVorgabe(const QString &wert, const QString &art)
{
    if (!m_db)
        return false;
    DatabaseRecord r;
    const QString id = Hilfsroutinen::GetUniqueID();
    r.setColumn(u"ID"_s, id);
    r.setColumn(u"Art"_s, art);
    r.setColumn(u"Wert"_s, wert);
    r.setColumn(u"Eingearbeitet"_s, Hilfsroutinen::GetDatumUngueltig());
    r.setColumn(u"Geaendert"_s, Hilfsroutinen::GetDatumHeute());
    for (const char16_t *s : {u"ZusatzName", u"ZusatzZusatz", u"ZusatzStrasse", u"ZusatzPLZ", u"ZusatzOrt",
                              u"ZusatzLand", u"ZusatzTelefon", u"ZusatzMobil", u"ZusatzFax", u"ZusatzMail",
                              u"ZusatzWeb", u"ZusatzNotiz"})
        r.setColumn(QString::fromUtf16(s), QString());
    // A row is written only with a drawn ID. A true answer from Debug::DBErrorDebug after the
    // insert also counts as failure.
    if (id.isEmpty() || !m_db->insertRecord(u"Vorgabewerte"_s, r) || Debug::DBErrorDebug(m_db))
        return false;
    // Caches the new ID so that a following VorgabeID for the same kind and text finds it without
    // a query.
    m_vorgaben[Schluessel(art, wert)] = id;
    return true;
}

bool DbNachschlagen::AutoSeriennummer()
{
    // -1 means not read yet. The preference is read once per object, and a missing preferences
    // object gives 0 for the rest of the object's life.
    if (m_autoSerie < 0)
        m_autoSerie = GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetAutoSeriennummer() ? 1 : 0;
    return m_autoSerie == 1;
}
