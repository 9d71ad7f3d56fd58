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

#include <QList>

#include <cmath>
#include <limits>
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

// The columns a Get reads: the key, the mark and each field's column.
QStringList GetSpalten(const SyncTabelle &t)
{
    QStringList spalten{u"ID"_s, u"Geaendert"_s};
    for (const Feld &f : t.felder) {
        const QString spalte = f.kodierung == Kodierung::Bild ? Spalte(f.spalte) + "Geaendert"_L1 : Spalte(f.spalte);
        if (!spalten.contains(spalte))
            spalten.append(spalte);
    }
    return spalten;
}

// The picture field and mark of a row whose picture counts as changed.
void SchreibeZeilenBild(QString &zeilen, const SyncTabelle &t, const Feld &f, const RecordSet &rs, const QString &id)
{
    const QString markenSpalte = Spalte(f.spalte) + "Geaendert"_L1;
    const QDateTime marke = rs.date(markenSpalte);
    // Under the global reset every row carries its picture mark, the empty
    // date where the mark holds none.
    if (!GlobalReset() && !BildMarkeGesetzt(marke))
        return;
    // The picture is read only for the rows that send it.
    if (auto bildZeile = GlobaleDaten::Datenbank->select(
            "select * from "_L1 + Spalte(t.name) + " where (ID = ?)"_L1, {id});
        bildZeile && !bildZeile->eof())
        SchreibeBild(zeilen, f.spalte, Hilfsroutinen::BildLaden(*bildZeile, Spalte(f.spalte), false),
                     LebenBildBreite, LebenBildHoehe);
    SchreibeZeile(zeilen, markenSpalte, Date2SQLDate(marke));
    if (BildMarkeGesetzt(marke))
        Protokoll().merkeMarke(t.name, markenSpalte, id, marke);
}

// A column of the sent rows: its name, and its position in the record set,
// found once per command.
struct LeseSpalte {
    QString name;
    int index = -1;
};

void SchreibeFeld(QString &zeilen, const SyncTabelle &t, const Feld &f, const LeseSpalte &spalte, const RecordSet &rs,
                  const QString &id)
{
    switch (f.kodierung) {
    case Kodierung::Text:
    case Kodierung::FreiText:
        return SchreibeZeile(zeilen, f.tag, rs.value(spalte.index).toString());
    case Kodierung::Datum:
    case Kodierung::Marke:
        return SchreibeZeile(zeilen, f.tag, Date2SQLDate(rs.date(spalte.name)));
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
        return SchreibeZeilenBild(zeilen, t, f, rs, id);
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

// The fields of a received row into the columns of the row being edited or built.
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
}

// The received pictures into the row being edited: their columns without
// marks of the desktop, then the command's marks.
bool SetzeBilder(const Empfang &e, RecordSet &zeile)
{
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    for (qsizetype i = 0; i < e.t.bilder.size(); ++i) {
        const QString name = Spalte(e.t.bilder[i].name);
        const bool gespeichert = !e.bilder.at(i).isNull();
        if (gespeichert) {
            if (!Hilfsroutinen::SchreibeBildSpalten(zeile, name, e.bilder.at(i)))
                return false;
            zeile.setField(name + "Pfad"_L1, QString(""_L1));
        }
        // A picture stored from the companion is as new as any other: no
        // date in either mark, so it does not bounce back either.
        if (gespeichert || e.t.bildMarkenImmer) {
            zeile.setField(name + "Eingearbeitet"_L1, keinDatum);
            zeile.setField(name + "Geaendert"_L1, keinDatum);
        }
    }
    return true;
}

std::unique_ptr<RecordSet> WaehleZeile(Connection &db, const SyncTabelle &t, const QString &id)
{
    return db.select("select * from "_L1 + Spalte(t.name) + " where (ID = ?)"_L1, {id});
}

bool Aktualisiere(Connection &db, const Empfang &e, std::unique_ptr<RecordSet> rs)
{
    bool geloescht = false;
    for (qsizetype i = 0; i < e.t.bilder.size(); ++i) {
        if (!IstLoeschMarke(e.z.wert(e.t.bilder[i].tag)))
            continue;
        rs->moveFirst();
        if (!Hilfsroutinen::BildLoeschen(rs.get(), Spalte(e.t.bilder[i].name), false))
            return false;
        geloescht = true;
    }
    if (geloescht && !(rs = WaehleZeile(db, e.t, e.id)))
        return false;
    rs->moveFirst();
    rs->edit();
    SetzeSpalten(e, rs.get(), [&rs](const QString &spalte, const QVariant &wert) { rs->setField(spalte, wert); });
    return SetzeBilder(e, *rs) && rs->update();
}

bool FuegeEin(Connection &db, const Empfang &e)
{
    DatabaseRecord neu;
    neu.setColumn(u"ID"_s, e.id);
    SetzeSpalten(e, nullptr, [&neu](const QString &spalte, const QVariant &wert) { neu.setColumn(spalte, wert); });
    for (const QStringView spalte : e.t.leerBeiNeu)
        neu.setColumn(Spalte(spalte), QString(""_L1));
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    bool mitBild = false;
    for (qsizetype i = 0; i < e.t.bilder.size(); ++i) {
        neu.setColumn(Spalte(e.t.bilder[i].name) + "Eingearbeitet"_L1, keinDatum);
        neu.setColumn(Spalte(e.t.bilder[i].name) + "Geaendert"_L1, keinDatum);
        mitBild = mitBild || !e.bilder.at(i).isNull();
    }
    if (!db.insertRecord(Spalte(e.t.name), neu) || db.error())
        return false;
    if (!mitBild)
        return true;
    auto rs = WaehleZeile(db, e.t, e.id);
    if (!rs || rs->eof())
        return false;
    rs->edit();
    return SetzeBilder(e, *rs) && rs->update();
}

bool SetzeZeile(Connection &db, Empfang &e)
{
    for (const EmpfangsBild &bild : e.t.bilder) {
        const QString text = e.z.wert(bild.tag);
        e.bilder.append(IstLoeschMarke(text) ? QImage() : Text2Bild(text));
    }
    auto rs = WaehleZeile(db, e.t, e.id);
    if (!rs)
        return false;
    return rs->eof() ? FuegeEin(db, e) : Aktualisiere(db, e, std::move(rs));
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
    QList<LeseSpalte> spalten;
    for (const Feld &f : t.felder)
        spalten.append({Spalte(f.spalte), rs ? rs->fieldIndex(Spalte(f.spalte)) : -1});
    const QString marke = u"Geaendert"_s;
    const QString schluessel = u"ID"_s;
    for (; rs && !rs->eof(); rs->moveNext()) {
        const QDateTime wert = rs->date(marke);
        const bool gesetzt = MarkeGesetzt(wert);
        if (!gesetzt && !GlobalReset())
            continue;
        const QString id = rs->text(schluessel);
        if (gesetzt)
            Protokoll().merkeMarke(t.name, u"Geaendert", id, wert);
        zeilen += "<Zeile>"_L1;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            SchreibeFeld(zeilen, t, t.felder[i], spalten.at(i), *rs, id);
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
        const bool gespeichert = SetzeZeile(*db, e);
        if (scope.check() || !gespeichert) {
            scope.setFailed();
            Debug::SchreibeDebug(u"Sync: storing the rows of "_s + Spalte(t.name) + u" failed; nothing was kept"_s);
            break;
        }
    }
    return scope.end() ? t.okAntwort.toString() : Fehler;
}

} // namespace SyncDirekt
