// Rebuild of the two oldest tables in migration step 07: the kept columns
// with fixed types, pictures stored as PNG, decoder flags turned into rows of
// Funktionen. The old table goes only after its copy is complete.
#include "DBAktualisierenSchritte.h"

#include "core/Debug.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/Funktionsnamen.h"
#include "db/MigrationsLauf.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"

#include <QBuffer>
#include <QImage>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace DBAktualisieren {

namespace {

// How a column of the new table is filled from the old row.
enum class Regel { Kopie, Bild, LeererText, Falsch };

struct Zielspalte {
    const char *name;
    const char *typ;
    Regel regel = Regel::Kopie;
};

constexpr Zielspalte KategorienSpalten[] = {
    {"ID", "VarChar"}, {"Ebene", "SmallInt"}, {"MotherNummer", "VarChar"}, {"Nummer", "VarChar"}, {"Wert", "VarChar"},
};

constexpr Zielspalte ModelleSpalten[] = {
    {"ID", "VarChar"},           {"Abnahme", "Date"},          {"Achsfolge", "VarChar"},
    {"AktuellerWert", "Integer"}, {"Antrieb", "VarChar"},       {"Anzahl", "Integer"},
    {"Anzug", "Double"},         {"ArtikelNummer", "VarChar"}, {"Ausmusterung", "Date"},
    {"Bauart", "Varchar", Regel::LeererText},                  {"Baureihe", "VarChar"},
    {"Beleuchtung", "Boolean"},  {"BetriebsNr", "VarChar"},    {"Bewertung", "VarChar"},
    {"BildPfadAbsolut", "VarChar"}, {"BildPfadShell", "VarChar"},
    {"Bild1Pict", "Blob", Regel::Bild}, {"Bild1JPEG", "Blob", Regel::Bild}, {"Bild1Pfad", "Varchar"},
    {"Bild2Pict", "Blob", Regel::Bild}, {"Bild2JPEG", "Blob", Regel::Bild}, {"Bild2Pfad", "Varchar"},
    {"Bild3Pict", "Blob", Regel::Bild}, {"Bild3JPEG", "Blob", Regel::Bild}, {"Bild3Pfad", "Varchar"},
    {"Bild4Pict", "Blob", Regel::Bild}, {"Bild4JPEG", "Blob", Regel::Bild}, {"Bild4Pfad", "Varchar"},
    {"Decoder", "VarChar"},      {"DigitalAdresse", "VarChar"}, {"DSSSchnittstelle", "Boolean"},
    {"Epoche", "VarChar"},       {"ErstBaujahr", "Integer"},   {"ErstProduktJahr", "Integer"},
    {"Gattung", "Varchar", Regel::LeererText},                 {"Gesellschaft", "VarChar"},
    {"Geschwindigkeit1", "Double"}, {"Geschwindigkeit2", "Double"}, {"Geschwindigkeit3", "Double"},
    {"GeschwindigkeitArt1", "VarChar"}, {"GeschwindigkeitArt2", "VarChar"}, {"GeschwindigkeitArt3", "VarChar"},
    {"Gesupert", "Boolean", Regel::Falsch},                    {"Getriebe", "VarChar"},
    {"Gewicht", "Double"},       {"Haendler", "VarChar"},      {"Hersteller", "VarChar"},
    {"Kategorie1", "VarChar"},   {"Kategorie2", "VarChar"},    {"Kategorie3", "VarChar"},
    {"Kategorie4", "VarChar"},   {"Kategorie5", "VarChar"},    {"KaufDatum", "Date"},
    {"KatalogPreis", "Integer"}, {"KaufPreis", "Integer"},     {"Lackierung", "VarChar"},
    {"Laenge", "Double"},        {"Leistung", "Double"},       {"LetztBaujahr", "Integer"},
    {"LetztProduktJahr", "Integer"}, {"Lieferant", "VarChar"}, {"LieferNr", "VarChar"},
    {"LueP", "Double"},          {"Motor", "VarChar"},         {"NEMSchacht", "Boolean"},
    {"OriginalVerpackung", "Boolean"}, {"OrgText", "VarChar"}, {"Ort", "VarChar"},
    {"Rauchgenerator", "Boolean"}, {"SerienNummer", "VarChar"}, {"Sound", "Boolean"},
    {"Tender", "Varchar", Regel::LeererText},                  {"Textfeld", "VarChar"},
    {"VerkaufsDatum", "Date"},   {"VerkaufsPreis", "Integer"}, {"Verschrottung", "Date"},
};

struct Spalte {
    QString name;
    QString typ;
    Regel regel;
};

// The new table's columns: those of the list, then any column of the current
// layout that the old table already has, so that nothing a later version
// wrote is lost.
QList<Spalte> NeueSpalten(std::span<const Zielspalte> liste, const QString &tabelle, const QStringList &alt)
{
    QList<Spalte> spalten;
    QStringList namen;
    for (const Zielspalte &z : liste) {
        spalten.append({QString::fromLatin1(z.name), QString::fromLatin1(z.typ), z.regel});
        namen.append(spalten.last().name);
    }
    if (const Schema::Tabelle *t = Schema::FindeTabelle(tabelle)) {
        for (const Schema::Spalte &s : t->spalten) {
            const QString name = QString::fromLatin1(s.name);
            if (!namen.contains(name, Qt::CaseInsensitive) && alt.contains(name, Qt::CaseInsensitive)) {
                const Regel regel = QLatin1StringView(s.typ) == u"Blob" ? Regel::Bild : Regel::Kopie;
                spalten.append({name, QString::fromLatin1(s.typ), regel});
                namen.append(name);
            }
        }
    }
    return spalten;
}

// A rebuild is due when the old table has a column the new one drops, or
// lacks one the new one has.
bool NeubauNoetig(const QList<Spalte> &neu, const QStringList &alt)
{
    for (const QString &name : alt)
        if (std::none_of(neu.begin(), neu.end(), [&](const Spalte &s) { return s.name.compare(name, Qt::CaseInsensitive) == 0; }))
            return true;
    return std::any_of(neu.begin(), neu.end(), [&](const Spalte &s) { return !alt.contains(s.name, Qt::CaseInsensitive); });
}

// The picture as PNG, or nothing when it cannot be decoded.
std::optional<QByteArray> AlsPng(const QByteArray &daten)
{
    QImage bild;
    if (daten.isEmpty() || !bild.loadFromData(daten))
        return std::nullopt;
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        return std::nullopt;
    return png;
}

// Pictures of the rebuilt rows, stored anew as PNG. What cannot be decoded
// (old PICT data, damaged bytes) stays as it was. On PostgreSQL a column
// holds the number of a large object: the PNG becomes a new object, and the
// old ones are unlinked once the old table is gone.
class Bilder
{
public:
    explicit Bilder(Connection &db)
        : m_db(db)
    {
    }

    QVariant wert(const RecordSet &rs, const QString &name)
    {
        if (rs.isNull(name))
            return {};
        if (m_db.kind() != DbKind::PostgreSql) {
            const QByteArray daten = rs.blob(name);
            return AlsPng(daten).value_or(daten);
        }
        const auto alt = quint32(rs.int64(name));
        const std::optional<QByteArray> png = AlsPng(m_db.largeObjectRead(alt));
        const quint32 neu = png ? m_db.largeObjectWrite(*png) : 0;
        if (neu == 0)
            return qint64(alt);
        m_ersetzt.append(alt);
        return qint64(neu);
    }

    bool alteLoeschen()
    {
        for (quint32 oid : std::as_const(m_ersetzt))
            if (!m_db.largeObjectUnlink(oid))
                return !Debug::DBErrorDebug(&m_db);
        return true;
    }

private:
    Connection &m_db;
    QList<quint32> m_ersetzt;
};

QVariant Kopie(const RecordSet &rs, const Spalte &s)
{
    if (rs.fieldIndex(s.name) < 0 || rs.isNull(s.name))
        return {};
    const QString typ = s.typ.toLower();
    if (typ == u"varchar")
        return rs.text(s.name);
    if (typ == u"integer" || typ == u"smallint")
        return rs.integer(s.name);
    if (typ == u"double")
        return rs.dbl(s.name);
    if (typ == u"date")
        return rs.date(s.name);
    if (typ == u"boolean")
        return rs.boolean(s.name);
    return rs.value(s.name);
}

QVariant Wert(const RecordSet &rs, const Spalte &s, Bilder &bilder)
{
    switch (s.regel) {
    case Regel::Bild:
        return rs.fieldIndex(s.name) < 0 ? QVariant() : bilder.wert(rs, s.name);
    case Regel::LeererText:
        return QString(u""_s);
    case Regel::Falsch:
        return false;
    case Regel::Kopie:
        break;
    }
    return Kopie(rs, s);
}

int Zeilenzahl(Connection &db, const QString &tabelle)
{
    const auto rs = db.select(u"select count(*) as Anzahl from "_s + tabelle);
    return rs && !rs->eof() ? rs->integer(u"Anzahl"_s) : -1;
}

// Copies every row into "<table>Temp", checks the count, then replaces the
// old table. proZeile runs for each old row before its copy is written.
bool BaueNeu(MigrationsLauf &lauf, const QString &tabelle, const QList<Spalte> &spalten,
             const std::function<bool(const RecordSet &)> &proZeile)
{
    Connection &db = lauf.db();
    const QString temp = tabelle + u"Temp"_s;
    QStringList definition, namen, platzhalter;
    for (const Spalte &s : spalten) {
        definition.append(s.name + u' ' + s.typ);
        namen.append(s.name);
        platzhalter.append(u"?"_s);
    }
    // A table left by an interrupted run of an older version holds no rows we need.
    if (!lauf.loescheTabelle(temp)
        || !lauf.ausfuehren(Schema::SetDBTyp(lauf.kind(), u"Create Table "_s + temp + u" ("_s + definition.join(u", "_s) + u')')))
        return false;
    const auto rs = db.select(u" Select * from "_s + tabelle);
    if (!rs) {
        Debug::DBErrorDebug(&db);
        return false;
    }
    Bilder bilder(db);
    const QString insert = u"INSERT INTO "_s + temp + u" ("_s + namen.join(u", "_s) + u") VALUES ("_s
                           + platzhalter.join(u", "_s) + u')';
    for (; !rs->eof(); rs->moveNext()) {
        QVariantList werte;
        for (const Spalte &s : spalten)
            werte.append(Wert(*rs, s, bilder));
        if (!proZeile(*rs) || !lauf.ausfuehren(insert, werte))
            return false;
    }
    if (Zeilenzahl(db, temp) != rs->recordCount() || Zeilenzahl(db, tabelle) != rs->recordCount()) {
        Debug::SchreibeDebug(u"The copy of table "_s + tabelle + u" is incomplete; the table is kept."_s);
        return false;
    }
    return lauf.ausfuehren(u"Drop Table "_s + tabelle)
           && lauf.ausfuehren(u"Alter Table "_s + temp + u" Rename To "_s + tabelle) && bilder.alteLoeschen();
}

} // namespace

bool BereinigeKategorien(MigrationsLauf &lauf)
{
    const QString tabelle = u"Kategorien"_s;
    const QStringList alt = lauf.spalten(tabelle);
    const QList<Spalte> neu = NeueSpalten(KategorienSpalten, tabelle, alt);
    if (!NeubauNoetig(neu, alt))
        return true;
    return BaueNeu(lauf, tabelle, neu, [](const RecordSet &) { return true; });
}

bool BereinigeModelle(MigrationsLauf &lauf)
{
    const QString tabelle = u"Modelle"_s;
    const QStringList alt = lauf.spalten(tabelle);
    const QList<Spalte> neu = NeueSpalten(ModelleSpalten, tabelle, alt);
    if (!NeubauNoetig(neu, alt))
        return true;
    // The decoder flags exist only in the layout before this rebuild.
    const bool mitFunktionen = alt.contains(u"DigiFunktion1"_s, Qt::CaseInsensitive);
    const Funktionsnamen funktionen(lauf);
    if (mitFunktionen && !funktionen.gelesen()) {
        Debug::DBErrorDebug(&lauf.db());
        return false;
    }
    return BaueNeu(lauf, tabelle, neu, [&](const RecordSet &rs) {
        if (!mitFunktionen)
            return true;
        const QString id = rs.text(u"ID"_s);
        for (int n = 1; n <= Funktionsnamen::Anzahl; ++n) {
            const QString flag = u"DigiFunktion"_s + QString::number(n);
            if (!funktionen.SetzeFunktion(lauf, id, n, rs.fieldIndex(flag) >= 0 && rs.boolean(flag)))
                return false;
        }
        return true;
    });
}

} // namespace DBAktualisieren
