// The Get commands of the synchronised tables.
#include "SyncAustausch.h"

#include "SyncBilder.h"
#include "SyncFormat.h"
#include "SyncLauf.h"

#include "core/Hilfsroutinen_Kern.h"
#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// A name of the tables' descriptions, which are static text: no copy, and a
// record set finds a column by such a name without hashing it again.
QString Spalte(QStringView name)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(name.utf16()), name.size());
}

QString Ganz(double wert)
{
    if (std::isnan(wert))
        return u"0"_s;
    const double ganz = std::clamp(std::trunc(wert), double(std::numeric_limits<int>::min()),
                                   double(std::numeric_limits<int>::max()));
    return QString::number(qint64(ganz));
}

// The columns a Get reads: the key, the mark and each field's column; for
// the picture of a row its mark, whether it holds a picture at all, whether
// as data in the row, and its path (picture data is read apart).
QStringList GetSpalten(const SyncTabelle &t)
{
    QStringList spalten{u"ID"_s, u"Geaendert"_s};
    for (const Feld &f : t.felder) {
        if (f.kodierung == Kodierung::Bild) {
            const QString p = Spalte(f.spalte);
            const QString ohneDaten = p + "PICT is null and "_L1 + p + "JPEG is null"_L1;
            spalten << p + "Geaendert"_L1
                    << "case when "_L1 + ohneDaten + " and coalesce("_L1 + p + "Pfad, '') = '' then 0 else 1 end as "_L1
                           + p + "Da"_L1
                    << "case when "_L1 + ohneDaten + " then 0 else 1 end as "_L1 + p + "Daten"_L1 << p + "Pfad"_L1;
        } else if (!spalten.contains(Spalte(f.spalte))) {
            spalten.append(Spalte(f.spalte));
        }
    }
    return spalten;
}

// The current row of a Get, each date column read once: a row asks for its
// marks up to three times (whether it goes, their text, their year).
class GetZeile
{
public:
    explicit GetZeile(const RecordSet &rs) : rs(rs) {}
    // After the record set moved to another row.
    void neu() { m_daten.clear(); }

    // A date column in its stored text form "YYYY-MM-DD hh:mm:ss", which the
    // sent rows are made of without a time-zone lookup per value; empty for
    // any other form (and for no date), which goes the way of a date instead.
    QString gespeichertesDatum(const QString &spalte)
    {
        for (const auto &[name, text] : m_daten)
            if (name == spalte)
                return text;
        QString text = rs.text(spalte);
        const bool form = text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' '
            && text[13] == u':' && text[16] == u':';
        m_daten.append({spalte, form ? std::move(text) : QString()});
        return m_daten.back().second;
    }

    // The wire text of a date column, as Date2SQLDate writes it.
    QString datumsText(const QString &spalte)
    {
        const QString text = gespeichertesDatum(spalte);
        if (text.isEmpty())
            return Date2SQLDate(rs.date(spalte));
        return QStringView(text).left(4).toInt() > 1715 ? text + " +0000"_L1 : LeeresDatum.toString();
    }

    // The year of a date column; nothing without a date.
    std::optional<int> jahr(const QString &spalte)
    {
        const QString text = gespeichertesDatum(spalte);
        if (!text.isEmpty())
            return QStringView(text).left(4).toInt();
        const QDateTime datum = rs.date(spalte);
        return datum.isValid() ? std::optional<int>(datum.date().year()) : std::nullopt;
    }

    const RecordSet &rs;

private:
    QVarLengthArray<std::pair<QString, QString>, 4> m_daten; // column, stored text
};

// The columns of a row's picture, named once per command.
struct BildSpalten {
    explicit BildSpalten(QStringView bild)
        : name(bild.toString()), marke(name + "Geaendert"_L1), markenTag(marke.toLower()), da(name + "Da"_L1),
          daten(name + "Daten"_L1)
    {
    }
    QString name;
    QString marke; // its mark
    QString markenTag;
    QString da;    // whether the row holds a picture at all
    QString daten; // whether as data in the row (else by its path)
};

// Whether a row goes out, and with its picture.
bool ZeileGeht(GetZeile &z)
{
    return GlobalReset() || z.jahr(u"Geaendert"_s).value_or(0) > 1715;
}

bool BildGeht(GetZeile &z, const BildSpalten &b)
{
    if (GlobalReset())
        return true;
    const std::optional<int> jahr = z.jahr(b.marke);
    return jahr && *jahr != 1715;
}

// The pictures of the rows a Get sends, read a few rows at a time: no select
// per row, and no more than one block's pictures in memory.
class BildLeser
{
public:
    BildLeser(Connection &db, const SyncTabelle &t, QString bild, QStringList ids)
        : m_db(db), m_tabelle(Spalte(t.name)), m_name(std::move(bild)), m_ids(std::move(ids))
    {
    }

    // The picture of the row; rows are asked for in the order of the list.
    QImage bild(const QString &id)
    {
        auto zeile = m_zeilen.constFind(id);
        if (zeile == m_zeilen.cend()) {
            lade(id);
            zeile = m_zeilen.constFind(id);
            if (zeile == m_zeilen.cend())
                return {};
        }
        m_block->moveTo(*zeile);
        return Hilfsroutinen::BildLaden(*m_block, m_name, false);
    }

private:
    static constexpr qsizetype Block = 16;

    void lade(const QString &id)
    {
        m_zeilen.clear();
        m_block.reset();
        while (m_ab < m_ids.size() && m_ids.at(m_ab) != id)
            ++m_ab;
        const QStringList teil = m_ids.mid(m_ab, Block);
        if (teil.isEmpty())
            return;
        m_ab += teil.size();
        // Table and columns come from our own descriptions; the keys are bound.
        m_block = m_db.select("select ID, "_L1 + m_name + "PICT, "_L1 + m_name + "JPEG, "_L1 + m_name + "Pfad from "_L1
                                  + m_tabelle + " where ID in ("_L1 + QStringList(teil.size(), u"?"_s).join(u',')
                                  + u')',
                              QVariantList(teil.cbegin(), teil.cend()));
        for (int i = 0; m_block && i < m_block->recordCount(); ++i) {
            m_block->moveTo(i);
            m_zeilen.insert(m_block->text(u"ID"_s), i);
        }
    }

    Connection &m_db;
    QString m_tabelle;
    QString m_name;
    QStringList m_ids;
    qsizetype m_ab = 0;
    std::unique_ptr<RecordSet> m_block;
    QHash<QString, int> m_zeilen;
};

// The picture field and mark of a row whose picture counts as changed. A
// picture kept by its path alone is read through the row as it stands; one
// held as data comes from the picture reader.
void SchreibeZeilenBild(QString &zeilen, const SyncTabelle &t, const BildSpalten &b, GetZeile &z, const QString &id,
                        BildLeser *bilder)
{
    // Under the global reset every row carries its picture mark, the empty
    // date where the mark holds none.
    if (!BildGeht(z, b))
        return;
    if (bilder && z.rs.integer(b.da) != 0) {
        const QImage bild =
            z.rs.integer(b.daten) != 0 ? bilder->bild(id) : Hilfsroutinen::BildLaden(z.rs, b.name, false);
        SchreibeBild(zeilen, b.name, bild, LebenBildBreite, LebenBildHoehe);
    }
    SchreibeZeile(zeilen, b.markenTag, z.datumsText(b.marke));
    if (const std::optional<int> jahr = z.jahr(b.marke); jahr && *jahr != 1715)
        Protokoll().merkeMarke(t.name, b.marke, id, z.rs.date(b.marke));
}

// The picture reader of a Get over the rows it will send with picture data.
std::unique_ptr<BildLeser> BilderDerZeilen(Connection &db, const SyncTabelle &t, const BildSpalten &b, RecordSet &rs)
{
    QStringList ids;
    GetZeile z(rs);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        z.neu();
        if (ZeileGeht(z) && BildGeht(z, b) && rs.integer(b.da) != 0 && rs.integer(b.daten) != 0)
            ids.append(rs.text(u"ID"_s));
    }
    rs.moveFirst();
    return std::make_unique<BildLeser>(db, t, b.name, std::move(ids));
}

// A column of the sent rows: its name, and its position in the record set,
// found once per command.
struct LeseSpalte {
    QString name;
    int index = -1;
};

// What every row of a Get is written with.
struct GetLauf {
    const SyncTabelle &t;
    const BildSpalten *bild; // the table's picture, if it has one
    BildLeser *bilder;
};

void SchreibeFeld(QString &zeilen, const GetLauf &lauf, const Feld &f, const LeseSpalte &spalte, GetZeile &z,
                  const QString &id)
{
    const RecordSet &rs = z.rs;
    switch (f.kodierung) {
    case Kodierung::Text:
    case Kodierung::FreiText:
        return SchreibeZeile(zeilen, f.tag, rs.text(spalte.index));
    case Kodierung::Datum:
    case Kodierung::Marke:
        return SchreibeZeile(zeilen, f.tag, z.datumsText(spalte.name));
    case Kodierung::Ganzzahl:
    case Kodierung::Jahr:
    case Kodierung::Ebene:
        return SchreibeZeile(zeilen, f.tag, QString::number(rs.value(spalte.index).toInt()));
    case Kodierung::GanzDouble:
        return SchreibeZeile(zeilen, f.tag, Ganz(rs.value(spalte.index).toDouble()));
    case Kodierung::ZahlText: {
        const QVariant zahl = rs.value(spalte.index);
        return SchreibeZeile(zeilen, f.tag, zahl.isNull() ? QString() : QString::number(zahl.toDouble(), 'g', 15));
    }
    case Kodierung::Boolean:
        return SchreibeZeile(zeilen, f.tag, Boolean2Text(rs.boolean(spalte.name)));
    case Kodierung::Kategorie:
        return SchreibeZeile(zeilen, f.tag, Kategorie2SQLKategorie(rs.text(spalte.index)));
    case Kodierung::Bild:
        if (lauf.bild)
            SchreibeZeilenBild(zeilen, lauf.t, *lauf.bild, z, id, lauf.bilder);
        return;
    }
}

// Room for the rest of a long reply at once, by the size of its first row
// and half as much again (rows differ; running short copies the megabytes
// once more, and growing by doubling would take as much room): growing step
// by step copies them again and again. A row with a picture is no measure.
void ReserviereAntwort(QString &zeilen, qsizetype ersteZeile, qsizetype restZeilen)
{
    constexpr qsizetype OhneBild = 4096; // characters; a row with a picture is longer
    if (ersteZeile <= OhneBild && restZeilen > 0)
        zeilen.reserve(zeilen.size() + restZeilen * (ersteZeile + ersteZeile / 2) + 16);
}

// The picture columns of a table that has a picture.
std::optional<BildSpalten> BildDerTabelle(const SyncTabelle &t)
{
    const auto feld = std::find_if(t.felder.begin(), t.felder.end(),
                                   [](const Feld &f) { return f.kodierung == Kodierung::Bild; });
    return feld == t.felder.end() ? std::nullopt : std::optional<BildSpalten>(std::in_place, feld->spalte);
}

} // namespace

QString Hole(const SyncTabelle &t)
{
    QString zeilen = u"<KVX>"_s;
    Connection *db = GlobaleDaten::Datenbank.get();
    // Table and columns come from our own descriptions.
    QString sql = "select "_L1 + GetSpalten(t).join(u", "_s) + " from "_L1 + Spalte(t.name);
    if (!t.sortierung.isEmpty())
        sql += " order by "_L1 + Spalte(t.sortierung);
    const auto rs = db ? db->select(sql) : nullptr;
    if (!rs)
        return zeilen + "</KVX>"_L1;
    const std::optional<BildSpalten> bild = BildDerTabelle(t);
    const std::unique_ptr<BildLeser> bilder = bild ? BilderDerZeilen(*db, t, *bild, *rs) : nullptr;
    const GetLauf lauf{t, bild ? &*bild : nullptr, bilder.get()};
    QList<LeseSpalte> spalten;
    for (const Feld &f : t.felder)
        spalten.append({Spalte(f.spalte), rs->fieldIndex(Spalte(f.spalte))});
    const QString marke = u"Geaendert"_s;
    const QString schluessel = u"ID"_s;
    GetZeile z(*rs);
    bool reserviert = false;
    for (int zeile = 0; zeile < rs->recordCount(); ++zeile) {
        rs->moveTo(zeile);
        z.neu();
        if (!ZeileGeht(z))
            continue;
        const qsizetype anfang = zeilen.size();
        const bool gesetzt = z.jahr(marke).value_or(0) > 1715;
        const QString id = rs->text(schluessel);
        if (gesetzt)
            Protokoll().merkeMarke(t.name, u"Geaendert", id, rs->date(marke));
        zeilen += "<Zeile>"_L1;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            SchreibeFeld(zeilen, lauf, t.felder[i], spalten.at(i), z, id);
        zeilen += "</Zeile>"_L1;
        if (!std::exchange(reserviert, true)) // by the first row sent
            ReserviereAntwort(zeilen, zeilen.size() - anfang, rs->recordCount() - zeile - 1);
    }
    // Appended in place: the reply may run to megabytes.
    zeilen += "</KVX>"_L1;
    return zeilen;
}

} // namespace SyncDirekt
