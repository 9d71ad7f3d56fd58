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
#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

QString Spalte(QStringView name)
{
    return name.toString();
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
// the picture of a row its mark and whether it holds a picture at all (the
// picture itself is read apart).
QStringList GetSpalten(const SyncTabelle &t)
{
    QStringList spalten{u"ID"_s, u"Geaendert"_s};
    for (const Feld &f : t.felder) {
        if (f.kodierung == Kodierung::Bild) {
            const QString p = Spalte(f.spalte);
            spalten << p + "Geaendert"_L1
                    << "case when "_L1 + p + "PICT is null and "_L1 + p + "JPEG is null and coalesce("_L1 + p
                           + "Pfad, '') = '' then 0 else 1 end as "_L1 + p + "Da"_L1;
        } else if (!spalten.contains(Spalte(f.spalte))) {
            spalten.append(Spalte(f.spalte));
        }
    }
    return spalten;
}

// A date column in its stored text form "YYYY-MM-DD hh:mm:ss", which the
// sent rows are made of without a time-zone lookup per value; empty for any
// other form (and for no date), which goes the way of a date instead.
QString GespeichertesDatum(const RecordSet &rs, const QString &spalte)
{
    QString text = rs.text(spalte);
    const bool form = text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':'
        && text[16] == u':';
    return form ? text : QString();
}

// The wire text of a date column, as Date2SQLDate writes it.
QString DatumsText(const RecordSet &rs, const QString &spalte)
{
    const QString text = GespeichertesDatum(rs, spalte);
    if (text.isEmpty())
        return Date2SQLDate(rs.date(spalte));
    return QStringView(text).left(4).toInt() > 1715 ? text + " +0000"_L1 : LeeresDatum.toString();
}

// The year of a date column; nothing without a date.
std::optional<int> Jahr(const RecordSet &rs, const QString &spalte)
{
    const QString text = GespeichertesDatum(rs, spalte);
    if (!text.isEmpty())
        return QStringView(text).left(4).toInt();
    const QDateTime datum = rs.date(spalte);
    return datum.isValid() ? std::optional<int>(datum.date().year()) : std::nullopt;
}

// Whether a row goes out, and with its picture.
bool ZeileGeht(const RecordSet &rs)
{
    return GlobalReset() || Jahr(rs, u"Geaendert"_s).value_or(0) > 1715;
}

bool BildGeht(const RecordSet &rs, const Feld &f)
{
    const std::optional<int> jahr = Jahr(rs, Spalte(f.spalte) + "Geaendert"_L1);
    return GlobalReset() || (jahr && *jahr != 1715);
}

// The pictures of the rows a Get sends, read a few rows at a time: no select
// per row, and no more than one block's pictures in memory.
class BildLeser
{
public:
    BildLeser(Connection &db, const SyncTabelle &t, const Feld &f, QStringList ids)
        : m_db(db), m_tabelle(Spalte(t.name)), m_name(Spalte(f.spalte)), m_ids(std::move(ids))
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

// The picture field and mark of a row whose picture counts as changed.
void SchreibeZeilenBild(QString &zeilen, const SyncTabelle &t, const Feld &f, const RecordSet &rs, const QString &id,
                        BildLeser *bilder)
{
    // Under the global reset every row carries its picture mark, the empty
    // date where the mark holds none.
    if (!BildGeht(rs, f))
        return;
    const QString markenSpalte = Spalte(f.spalte) + "Geaendert"_L1;
    if (bilder && rs.integer(Spalte(f.spalte) + "Da"_L1) != 0)
        SchreibeBild(zeilen, f.spalte, bilder->bild(id), LebenBildBreite, LebenBildHoehe);
    SchreibeZeile(zeilen, markenSpalte, DatumsText(rs, markenSpalte));
    if (const std::optional<int> jahr = Jahr(rs, markenSpalte); jahr && *jahr != 1715)
        Protokoll().merkeMarke(t.name, markenSpalte, id, rs.date(markenSpalte));
}

// The picture reader of a Get over the rows it will send, when the table has pictures.
std::unique_ptr<BildLeser> BilderDerZeilen(Connection &db, const SyncTabelle &t, RecordSet &rs)
{
    const auto feld = std::find_if(t.felder.begin(), t.felder.end(),
                                   [](const Feld &f) { return f.kodierung == Kodierung::Bild; });
    if (feld == t.felder.end())
        return nullptr;
    QStringList ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (ZeileGeht(rs) && BildGeht(rs, *feld) && rs.integer(Spalte(feld->spalte) + "Da"_L1) != 0)
            ids.append(rs.text(u"ID"_s));
    rs.moveFirst();
    return std::make_unique<BildLeser>(db, t, *feld, std::move(ids));
}

// A column of the sent rows: its name, and its position in the record set,
// found once per command.
struct LeseSpalte {
    QString name;
    int index = -1;
};

void SchreibeFeld(QString &zeilen, const SyncTabelle &t, const Feld &f, const LeseSpalte &spalte, const RecordSet &rs,
                  const QString &id, BildLeser *bilder)
{
    switch (f.kodierung) {
    case Kodierung::Text:
    case Kodierung::FreiText:
        return SchreibeZeile(zeilen, f.tag, rs.value(spalte.index).toString());
    case Kodierung::Datum:
    case Kodierung::Marke:
        return SchreibeZeile(zeilen, f.tag, DatumsText(rs, spalte.name));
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
        return SchreibeZeile(zeilen, f.tag, Kategorie2SQLKategorie(rs.value(spalte.index).toString()));
    case Kodierung::Bild:
        return SchreibeZeilenBild(zeilen, t, f, rs, id, bilder);
    }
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
    auto rs = db ? db->select(sql) : nullptr;
    const std::unique_ptr<BildLeser> bilder = rs ? BilderDerZeilen(*db, t, *rs) : nullptr;
    QList<LeseSpalte> spalten;
    for (const Feld &f : t.felder)
        spalten.append({Spalte(f.spalte), rs ? rs->fieldIndex(Spalte(f.spalte)) : -1});
    const QString marke = u"Geaendert"_s;
    const QString schluessel = u"ID"_s;
    for (; rs && !rs->eof(); rs->moveNext()) {
        if (!ZeileGeht(*rs))
            continue;
        const bool gesetzt = Jahr(*rs, marke).value_or(0) > 1715;
        const QString id = rs->text(schluessel);
        if (gesetzt)
            Protokoll().merkeMarke(t.name, u"Geaendert", id, rs->date(marke));
        zeilen += "<Zeile>"_L1;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            SchreibeFeld(zeilen, t, t.felder[i], spalten.at(i), *rs, id, bilder.get());
        zeilen += "</Zeile>"_L1;
    }
    return zeilen + "</KVX>"_L1;
}

} // namespace SyncDirekt
