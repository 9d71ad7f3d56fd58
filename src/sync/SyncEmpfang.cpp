// The Set commands: the rows the companion sends, stored in one transaction.
// A command carries thousands of rows of the same few shapes, so the stored
// rows are read a block at a time and each shape of update is prepared once.
#include "SyncAustausch.h"

#include "SyncBilder.h"
#include "SyncFormat.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// The longest key taken from the companion.
constexpr qsizetype MaxIDLaenge = 255;
// Received rows whose stored rows are read with one select: few enough that
// their pages are still in the cache when the rows are written (a model's
// row holds its pictures, and reading a column behind them walks them).
constexpr qsizetype BlockZeilen = 16;

const QString Fehler = u"<Fehler>"_s;

QString Spalte(QStringView name)
{
    return name.toString();
}

// The columns a received row may write, numbered: the row's two marks, the
// column of each field (the key's number stays unused), the styled text,
// and the two marks of each picture.
constexpr int NrEingearbeitet = 0;
constexpr int NrGeaendert = 1;

int NrFeld(qsizetype feld)
{
    return 2 + int(feld);
}

int NrStyled(const SyncTabelle &t)
{
    return NrFeld(qsizetype(t.felder.size()));
}

int NrBildEingearbeitet(const SyncTabelle &t, qsizetype bild)
{
    return NrStyled(t) + 1 + 2 * int(bild);
}

QStringList SchreibSpalten(const SyncTabelle &t)
{
    QStringList namen{u"Eingearbeitet"_s, u"Geaendert"_s};
    for (const Feld &f : t.felder)
        namen.append(Spalte(f.spalte));
    namen.append(Spalte(t.styled));
    for (const EmpfangsBild &b : t.bilder)
        namen << Spalte(b.name) + "Eingearbeitet"_L1 << Spalte(b.name) + "Geaendert"_L1;
    return namen;
}

// Which of the numbered columns an update writes: the key of its statement.
using SpaltenSatz = std::bitset<128>;

// The tags of a received row: each field's, then each picture's.
TagTabelle EmpfangsTags(const SyncTabelle &t)
{
    QList<QStringView> tags;
    for (const Feld &f : t.felder)
        tags.append(f.tag);
    for (const EmpfangsBild &b : t.bilder)
        tags.append(b.tag);
    return TagTabelle(std::move(tags));
}

int TagDesBildes(const SyncTabelle &t, qsizetype bild)
{
    return int(t.felder.size() + bild);
}

// The stored rows of a block of received keys, read with one select: the key
// and the columns whose received value depends on the stored one.
class AlteZeilen
{
public:
    AlteZeilen(Connection &db, const SyncTabelle &t) : m_db(db)
    {
        QStringList spalten{u"ID"_s};
        for (const Feld &f : t.felder)
            if (f.kodierung == Kodierung::GanzDouble)
                spalten.append(Spalte(f.spalte));
        // Table and columns come from our own descriptions; the keys are bound.
        m_select = "select "_L1 + spalten.join(u", "_s) + " from "_L1 + Spalte(t.name) + " where "_L1;
    }

    // Reads the stored rows of the keys; false when the select failed.
    bool lies(const QStringList &ids)
    {
        m_index.clear();
        m_gesehen.clear();
        m_block = m_db.select(m_select + "ID in ("_L1 + QStringList(ids.size(), u"?"_s).join(u',') + u')',
                              QVariantList(ids.cbegin(), ids.cend()));
        for (int i = 0; m_block && i < m_block->recordCount(); ++i) {
            m_block->moveTo(i);
            m_index.insert(m_block->text(u"ID"_s), i); // the first of a key decides
        }
        return m_block != nullptr;
    }

    // The stored row of a key from the block, or nullptr when there is none.
    // A key met again reads its row anew: the earlier row of it wrote there.
    // False when that select failed.
    bool zeile(const QString &id, RecordSet *&alt)
    {
        alt = nullptr;
        if (m_gesehen.contains(id)) {
            m_einzeln = m_db.select(m_select + "(ID = ?)"_L1, {id});
            if (m_einzeln && !m_einzeln->eof())
                alt = m_einzeln.get();
            return m_einzeln != nullptr;
        }
        m_gesehen.insert(id);
        if (const auto zeile = m_index.constFind(id); zeile != m_index.cend()) {
            m_block->moveTo(*zeile);
            alt = m_block.get();
        }
        return true;
    }

private:
    Connection &m_db;
    QString m_select;
    std::unique_ptr<RecordSet> m_block;
    std::unique_ptr<RecordSet> m_einzeln;
    QHash<QString, int> m_index;
    QSet<QString> m_gesehen;
};

// What a Set command keeps from row to row.
struct Empfaenger {
    Empfaenger(Connection &datenbank, const SyncTabelle &tabelle, const QDateTime &jetzt)
        : db(datenbank), t(tabelle), zeit(jetzt), tags(EmpfangsTags(tabelle)), namen(SchreibSpalten(tabelle)),
          alte(datenbank, tabelle)
    {
        const auto id = std::find_if(t.felder.begin(), t.felder.end(), [](const Feld &f) { return f.spalte == u"ID"; });
        schluessel = int(id - t.felder.begin());
        Q_ASSERT(namen.size() <= qsizetype(SpaltenSatz().size()));
    }

    // The update of these columns, prepared when first asked for. Rows of
    // many shapes (fractions kept in some columns, pictures in some slots)
    // would keep a statement each: a few dozen are kept at most.
    PreparedStatement *update(const SpaltenSatz &satz)
    {
        constexpr size_t MaxUpdates = 32;
        if (updates.size() >= MaxUpdates && !updates.contains(satz))
            updates.clear();
        std::unique_ptr<PreparedStatement> &statement = updates[satz];
        if (!statement) {
            QStringList zuweisungen;
            for (qsizetype nr = 0; nr < namen.size(); ++nr)
                if (satz.test(size_t(nr)))
                    zuweisungen.append(namen.at(nr) + " = ?"_L1);
            // Table and columns come from our own descriptions.
            statement = db.prepare("update "_L1 + Spalte(t.name) + " set "_L1 + zuweisungen.join(u", "_s)
                                   + " where ID = ?"_L1);
        }
        return statement.get();
    }

    Connection &db;
    const SyncTabelle &t;
    QDateTime zeit;
    TagTabelle tags;
    int schluessel = 0; // tag number of the key
    QStringList namen; // of the numbered columns
    AlteZeilen alte;
    std::unordered_map<SpaltenSatz, std::unique_ptr<PreparedStatement>> updates;
};

struct Empfang {
    const TabellenFelder &z;
    QString id;
    QList<QImage> bilder; // decoded picture of each received picture field
};

// The value a received field stores; nothing when the column keeps its value
// (a field missing on update, a whole number that matches the stored fraction).
std::optional<QVariant> EmpfangsWert(const Feld &f, const QString &spalte, QStringView text, bool da,
                                     const RecordSet *alt)
{
    if (!da && alt)
        return std::nullopt;
    switch (f.kodierung) {
    case Kodierung::Text:
        return QVariant(text.toString());
    case Kodierung::FreiText:
        return QVariant(StringUtils::ConvertFromXML(text.toString()));
    case Kodierung::Datum:
        return da ? QVariant(SQLDate2Date(text)) : QVariant(Hilfsroutinen::GetDatumUngueltig());
    case Kodierung::Ganzzahl:
        return QVariant(LeseGanzzahl(text));
    case Kodierung::Jahr:
        return QVariant(da ? LeseGanzzahl(text) : Hilfsroutinen::JahrUnbekannt);
    case Kodierung::Ebene:
        return QVariant(std::clamp(LeseGanzzahl(text), -32768, 32767));
    case Kodierung::GanzDouble: {
        const double zahl = LeseZahl(text);
        // A whole number sent for a stored fraction comes back unchanged: the fraction stays.
        if (alt && !alt->isNull(spalte) && std::trunc(alt->dbl(spalte)) == zahl)
            return std::nullopt;
        return QVariant(zahl);
    }
    case Kodierung::ZahlText:
        return QVariant(LeseZahl(text));
    case Kodierung::Boolean:
        return QVariant(Text2Boolean(text));
    case Kodierung::Kategorie:
        return QVariant(SQLKategorie2Kategorie(text.toString()));
    case Kodierung::Marke:
    case Kodierung::Bild:
        break;
    }
    return std::nullopt;
}

// The fields of a received row into the numbered columns of the row being
// written or built, in the order of their numbers.
template<typename Setzen>
void SetzeSpalten(const Empfaenger &r, const Empfang &e, const RecordSet *alt, Setzen setzen)
{
    const SyncTabelle &t = r.t;
    setzen(NrEingearbeitet, QVariant(r.zeit));
    setzen(NrGeaendert, QVariant(Hilfsroutinen::GetDatumUngueltig()));
    for (qsizetype i = 0; i < qsizetype(t.felder.size()); ++i) {
        if (i == r.schluessel)
            continue;
        const bool da = e.z.vorhanden(int(i));
        const QStringView text = da ? e.z.ansicht(int(i)) : QStringView();
        if (const std::optional<QVariant> wert = EmpfangsWert(t.felder[i], r.namen.at(NrFeld(i)), text, da, alt))
            setzen(NrFeld(i), *wert);
    }
    if (!t.styled.isEmpty())
        setzen(NrStyled(t), QVariant(QString(""_L1)));
    // A picture stored from the companion is as new as any other: no date in
    // either mark, so it does not bounce back either.
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    for (qsizetype i = 0; i < qsizetype(t.bilder.size()); ++i) {
        if (!alt || !e.bilder.at(i).isNull() || t.bildMarkenImmer) {
            setzen(NrBildEingearbeitet(t, i), keinDatum);
            setzen(NrBildEingearbeitet(t, i) + 1, keinDatum);
        }
    }
}

// The pictures of a received row: a stored one into its columns with an
// empty path, a deleted one out of them (an existing row only). Only the
// picture columns of those slots are read.
bool SchreibeBilder(const Empfaenger &r, const Empfang &e, bool vorhanden)
{
    const SyncTabelle &t = r.t;
    QStringList spalten{u"ID"_s};
    QList<qsizetype> slots;
    for (qsizetype i = 0; i < qsizetype(t.bilder.size()); ++i) {
        if (e.bilder.at(i).isNull() && !(vorhanden && IstLoeschMarke(e.z.ansicht(TagDesBildes(t, i)))))
            continue;
        const QString name = Spalte(t.bilder[i].name);
        spalten << name + "PICT"_L1 << name + "JPEG"_L1 << name + "Pfad"_L1;
        slots.append(i);
    }
    if (slots.isEmpty())
        return true;
    auto rs = r.db.select("select "_L1 + spalten.join(u", "_s) + " from "_L1 + Spalte(t.name) + " where (ID = ?)"_L1,
                          {e.id});
    if (!rs || rs->eof())
        return false;
    for (const qsizetype i : slots) {
        const QString name = Spalte(t.bilder[i].name);
        rs->moveFirst();
        if (e.bilder.at(i).isNull()) {
            if (!Hilfsroutinen::BildLoeschen(rs.get(), name, false))
                return false;
            continue;
        }
        rs->edit();
        if (!Hilfsroutinen::SchreibeBildSpalten(*rs, name, e.bilder.at(i)))
            return false;
        rs->setField(name + "Pfad"_L1, QString(""_L1));
        if (!rs->update())
            return false;
    }
    return true;
}

// An existing row: one update of the received columns, then its pictures.
bool Aktualisiere(Empfaenger &r, const Empfang &e, const RecordSet &alt)
{
    SpaltenSatz satz;
    QVariantList werte;
    werte.reserve(r.namen.size() + 1);
    SetzeSpalten(r, e, &alt, [&satz, &werte](int nr, const QVariant &wert) {
        satz.set(size_t(nr));
        werte.append(wert);
    });
    werte.append(e.id);
    PreparedStatement *update = r.update(satz);
    return update && update->execute(werte) && SchreibeBilder(r, e, true);
}

bool FuegeEin(const Empfaenger &r, const Empfang &e)
{
    DatabaseRecord neu;
    neu.setColumn(u"ID"_s, e.id);
    SetzeSpalten(r, e, nullptr, [&r, &neu](int nr, const QVariant &wert) { neu.setColumn(r.namen.at(nr), wert); });
    for (const QStringView spalte : r.t.leerBeiNeu)
        neu.setColumn(Spalte(spalte), QString(""_L1));
    if (!r.db.insertRecord(Spalte(r.t.name), neu) || r.db.error())
        return false;
    return SchreibeBilder(r, e, false);
}

bool SetzeZeile(Empfaenger &r, Empfang &e)
{
    for (qsizetype i = 0; i < qsizetype(r.t.bilder.size()); ++i) {
        const QStringView text = e.z.ansicht(TagDesBildes(r.t, i));
        e.bilder.append(IstLoeschMarke(text) ? QImage() : Text2Bild(text));
    }
    RecordSet *alt = nullptr;
    if (!r.alte.zeile(e.id, alt))
        return false;
    return alt ? Aktualisiere(r, e, *alt) : FuegeEin(r, e);
}

// Stores a block of received rows; false when one failed (the scope then fails).
bool SetzeBlock(Empfaenger &r, const std::vector<TabellenFelder> &block, TransactionScope &scope)
{
    QStringList ids;
    for (const TabellenFelder &felder : block)
        if (const QString id = felder.wert(r.schluessel); !id.isEmpty() && id.size() <= MaxIDLaenge)
            ids.append(id);
    const bool gelesen = ids.isEmpty() || r.alte.lies(ids);
    for (const TabellenFelder &felder : block) {
        Empfang e{felder, felder.wert(r.schluessel), {}};
        if (e.id.isEmpty())
            continue;
        if (e.id.size() > MaxIDLaenge) {
            Debug::SchreibeDebug(u"Sync: a row of "_s + Spalte(r.t.name) + u" with an overlong ID was passed over"_s);
            continue;
        }
        const bool gespeichert = gelesen && SetzeZeile(r, e);
        if (scope.check() || !gespeichert) {
            scope.setFailed();
            Debug::SchreibeDebug(u"Sync: storing the rows of "_s + Spalte(r.t.name) + u" failed; nothing was kept"_s);
            return false;
        }
    }
    return true;
}

} // namespace

QString Setze(const SyncTabelle &t, const QString &parameter)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return Fehler;
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    const QDateTime zeit(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second()));
    TransactionScope scope(db);
    Empfaenger empfaenger(*db, t, zeit);
    ZeilenLeser leser(parameter);
    std::vector<TabellenFelder> block;
    block.reserve(size_t(BlockZeilen));
    for (bool weiter = true; weiter;) {
        block.clear();
        QStringView zeile;
        while (qsizetype(block.size()) < BlockZeilen && leser.naechste(zeile))
            block.emplace_back(zeile, empfaenger.tags);
        weiter = !block.empty() && SetzeBlock(empfaenger, block, scope);
    }
    return scope.end() ? t.okAntwort.toString() : Fehler;
}

} // namespace SyncDirekt
