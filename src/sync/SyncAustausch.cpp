// The Get and Set commands of the synchronised tables.
#include "SyncAustausch.h"

#include "SyncBilder.h"
#include "SyncFormat.h"
#include "SyncLauf.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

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

// The longest key taken from the companion.
constexpr qsizetype MaxIDLaenge = 255;

const QString Fehler = u"<Fehler>"_s;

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

// The value a received field stores; nothing when the column keeps its value
// (a field missing on update, a whole number that matches the stored fraction).
std::optional<QVariant> EmpfangsWert(const Feld &f, const ZeilenFelder &z, const RecordSet *alt)
{
    const bool da = z.vorhanden(f.tag);
    if (!da && alt)
        return std::nullopt;
    const QString text = da ? z.wert(f.tag) : QString();
    const QString spalte = Spalte(f.spalte);
    switch (f.kodierung) {
    case Kodierung::Text:
        return QVariant(text);
    case Kodierung::FreiText:
        return QVariant(StringUtils::ConvertFromXML(text));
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
        return QVariant(SQLKategorie2Kategorie(text));
    case Kodierung::Marke:
    case Kodierung::Bild:
        break;
    }
    return std::nullopt;
}

struct Empfang {
    const SyncTabelle &t;
    const ZeilenFelder &z;
    QString id;
    QDateTime zeit;
    QList<QImage> bilder; // decoded picture of each received picture field
};

// The fields of a received row into the columns of the row being written or built.
template<typename Setzen>
void SetzeSpalten(const Empfang &e, const RecordSet *alt, Setzen setzen)
{
    setzen(u"Eingearbeitet"_s, QVariant(e.zeit));
    setzen(u"Geaendert"_s, QVariant(Hilfsroutinen::GetDatumUngueltig()));
    for (const Feld &f : e.t.felder) {
        if (f.spalte == u"ID")
            continue;
        if (const std::optional<QVariant> wert = EmpfangsWert(f, e.z, alt))
            setzen(Spalte(f.spalte), *wert);
    }
    if (!e.t.styled.isEmpty())
        setzen(Spalte(e.t.styled), QVariant(QString(""_L1)));
    // A picture stored from the companion is as new as any other: no date in
    // either mark, so it does not bounce back either.
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    for (qsizetype i = 0; i < qsizetype(e.t.bilder.size()); ++i) {
        if (!alt || !e.bilder.at(i).isNull() || e.t.bildMarkenImmer) {
            setzen(Spalte(e.t.bilder[i].name) + "Eingearbeitet"_L1, keinDatum);
            setzen(Spalte(e.t.bilder[i].name) + "Geaendert"_L1, keinDatum);
        }
    }
}

// The statements of one Set command, their text made once.
struct Empfaenger {
    Connection &db;
    const SyncTabelle &t;
    QString alteZeile; // the key and the columns whose received value depends on the stored one
};

QString AlteZeileSql(const SyncTabelle &t)
{
    QStringList spalten{u"ID"_s};
    for (const Feld &f : t.felder)
        if (f.kodierung == Kodierung::GanzDouble)
            spalten.append(Spalte(f.spalte));
    // Table and columns come from our own descriptions.
    return "select "_L1 + spalten.join(u", "_s) + " from "_L1 + Spalte(t.name) + " where (ID = ?)"_L1;
}

// The pictures of a received row: a stored one into its columns with an
// empty path, a deleted one out of them (an existing row only). Only the
// picture columns of those slots are read.
bool SchreibeBilder(const Empfaenger &r, const Empfang &e, bool vorhanden)
{
    QStringList spalten{u"ID"_s};
    QList<qsizetype> slots;
    for (qsizetype i = 0; i < qsizetype(e.t.bilder.size()); ++i) {
        if (e.bilder.at(i).isNull() && !(vorhanden && IstLoeschMarke(e.z.wert(e.t.bilder[i].tag))))
            continue;
        const QString name = Spalte(e.t.bilder[i].name);
        spalten << name + "PICT"_L1 << name + "JPEG"_L1 << name + "Pfad"_L1;
        slots.append(i);
    }
    if (slots.isEmpty())
        return true;
    auto rs = r.db.select("select "_L1 + spalten.join(u", "_s) + " from "_L1 + Spalte(e.t.name) + " where (ID = ?)"_L1,
                          {e.id});
    if (!rs || rs->eof())
        return false;
    for (const qsizetype i : slots) {
        const QString name = Spalte(e.t.bilder[i].name);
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
bool Aktualisiere(const Empfaenger &r, const Empfang &e, const RecordSet &alt)
{
    QString sql = "update "_L1 + Spalte(e.t.name) + " set "_L1;
    QVariantList werte;
    SetzeSpalten(e, &alt, [&sql, &werte](const QString &spalte, const QVariant &wert) {
        if (!werte.isEmpty())
            sql += ", "_L1;
        sql += spalte + " = ?"_L1;
        werte.append(wert);
    });
    werte.append(e.id);
    return r.db.execute(sql + " where ID = ?"_L1, werte) && SchreibeBilder(r, e, true);
}

bool FuegeEin(const Empfaenger &r, const Empfang &e)
{
    DatabaseRecord neu;
    neu.setColumn(u"ID"_s, e.id);
    SetzeSpalten(e, nullptr, [&neu](const QString &spalte, const QVariant &wert) { neu.setColumn(spalte, wert); });
    for (const QStringView spalte : e.t.leerBeiNeu)
        neu.setColumn(Spalte(spalte), QString(""_L1));
    if (!r.db.insertRecord(Spalte(e.t.name), neu) || r.db.error())
        return false;
    return SchreibeBilder(r, e, false);
}

bool SetzeZeile(const Empfaenger &r, Empfang &e)
{
    for (const EmpfangsBild &bild : e.t.bilder) {
        const QString text = e.z.wert(bild.tag);
        e.bilder.append(IstLoeschMarke(text) ? QImage() : Text2Bild(text));
    }
    auto alt = r.db.select(r.alteZeile, {e.id});
    if (!alt)
        return false;
    return alt->eof() ? FuegeEin(r, e) : Aktualisiere(r, e, *alt);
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

QString Setze(const SyncTabelle &t, const QString &parameter)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return Fehler;
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    const QDateTime zeit(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second()));
    TransactionScope scope(db);
    const Empfaenger empfaenger{*db, t, AlteZeileSql(t)};
    ZeilenLeser leser(parameter);
    QStringView zeile;
    while (leser.naechste(zeile)) {
        const ZeilenFelder felder(zeile);
        Empfang e{t, felder, felder.wert(u"ID"), zeit, {}};
        if (e.id.isEmpty())
            continue;
        if (e.id.size() > MaxIDLaenge) {
            Debug::SchreibeDebug(u"Sync: a row of "_s + Spalte(t.name) + u" with an overlong ID was passed over"_s);
            continue;
        }
        const bool gespeichert = SetzeZeile(empfaenger, e);
        if (scope.check() || !gespeichert) {
            scope.setFailed();
            Debug::SchreibeDebug(u"Sync: storing the rows of "_s + Spalte(t.name) + u" failed; nothing was kept"_s);
            break;
        }
    }
    return scope.end() ? t.okAntwort.toString() : Fehler;
}

} // namespace SyncDirekt
