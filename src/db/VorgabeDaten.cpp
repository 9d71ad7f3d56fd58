/*
 * Reads and writes the rows of table Vorgabewerte for one kind (Art), and one value's address
 * columns, through the connection in GlobaleDaten::Datenbank. Lese turns a DBInterface select into
 * Zeile values. Speichere reads the stored rows again inside its own transaction, compares them
 * with the new list by ID, and deletes, inserts or updates only the differences; it clears
 * VorgabePuffer after the commit. LeseZusatz and SpeichereZusatz work on a single row by ID and
 * take their column names from ZusatzSpalten, whose order is the index order of Zeile::zusatz.
 */
#include "VorgabeDaten.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/DBError.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/TransactionScope.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace VorgabeDaten {

namespace {

// Eingearbeitet of a newly inserted row: the no-date value at midnight.
QDateTime KeinDatum()
{
    return QDateTime(Hilfsroutinen::GetDatumUngueltig(), QTime(0, 0));
}

void FuegeEin(Connection &db, const QString &art, const Zeile &z, const QDateTime &jetzt);
void Aendere(Connection &db, const QString &art, const Zeile &z, const QDateTime &jetzt);

} // namespace

const std::array<QString, ZusatzAnzahl> &ZusatzSpalten()
{
    // Built once on first use; index i of every zusatz array belongs to column i here, e.g. index
    // 11 is ZusatzNotiz.
    static const std::array<QString, ZusatzAnzahl> spalten{
        u"ZusatzName"_s, u"ZusatzZusatz"_s, u"ZusatzStrasse"_s, u"ZusatzPLZ"_s,
        u"ZusatzOrt"_s,  u"ZusatzLand"_s,   u"ZusatzTelefon"_s, u"ZusatzMobil"_s,
        u"ZusatzFax"_s,  u"ZusatzMail"_s,   u"ZusatzWeb"_s,     u"ZusatzNotiz"_s};
    return spalten;
}

std::optional<QList<Zeile>> Lese(const QString &art)
{
    const auto auswahl = DBInterface::DBSelVorgabewerteArt(art);
    // A failed select gives nullopt, unlike a kind with no rows, which gives an empty list.
    if (!auswahl)
        return std::nullopt;
    QList<Zeile> zeilen;
    zeilen.reserve(auswahl->recordCount());
    for (; !auswahl->eof(); auswahl->moveNext()) {
        Zeile z{auswahl->text(u"Wert"_s), auswahl->text(u"ID"_s), {}};
        for (int i = 0; i < ZusatzAnzahl; ++i)
            z.zusatz[i] = auswahl->text(ZusatzSpalten()[i]);
        zeilen.append(z);
    }
    return zeilen;
}

bool Speichere(const QString &art, const QList<Zeile> &zeilen)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    TransactionScope scope(db);
    // What is stored now, read inside the transaction: a list that was never
    // read whole must not replace it.
    const auto vorher = Lese(art);
    // An unreadable current state marks the transaction failed, so nothing of this save is kept.
    if (!vorher) {
        scope.check();
        scope.setFailed();
        return false;
    }
    // Stored rows by ID, to tell new rows from changed ones below.
    QHash<QString, Zeile> gespeichert;
    for (const Zeile &z : *vorher)
        gespeichert.insert(z.id, z);
    QSet<QString> bleibende;
    for (const Zeile &z : zeilen)
        bleibende.insert(z.id);
    // Only values really removed leave a tombstone for the companion.
    for (const Zeile &z : *vorher) {
        if (bleibende.contains(z.id))
            continue;
        // The tombstone is written before the delete; if it fails, the row stays and the save
        // stops.
        if (!DBInterface::SetDelTable(u"Vorgabewerte"_s, z.id)) {
            scope.setFailed();
            return false;
        }
        db->execute(u"Delete From Vorgabewerte where (ID = ?) and (Art = ?)"_s, {z.id, art});
        if (scope.check())
            return false;
    }
    // New values are inserted, changed ones updated; unchanged rows keep
    // their marks, so the next sync does not send them again.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Example: stored A and B, new list B with a changed text plus C. A was deleted above, B is
    // updated, and C is inserted.
    for (const Zeile &z : zeilen) {
        const auto alt = gespeichert.constFind(z.id);
        if (alt == gespeichert.cend())
            FuegeEin(*db, art, z, jetzt);
        else if (alt->wert != z.wert || alt->zusatz != z.zusatz)
            Aendere(*db, art, z, jetzt);
        else
            continue;
        if (scope.check())
            return false;
    }
    if (!scope.end())
        return false;
    // Renamed or removed values must not come back from the text cache.
    GlobaleDaten::VorgabePuffer.clear();
    return true;
}

std::optional<std::array<QString, ZusatzAnzahl>> LeseZusatz(const QString &id)
{
    const auto auswahl = DBInterface::DBSelVorgabewerteID(id);
    if (!auswahl || auswahl->eof())
        return std::nullopt;
    std::array<QString, ZusatzAnzahl> zusatz;
    for (int i = 0; i < ZusatzAnzahl; ++i)
        zusatz[i] = auswahl->text(ZusatzSpalten()[i]);
    return zusatz;
}

bool SpeichereZusatz(const QString &id, const std::array<QString, ZusatzAnzahl> &zusatz, bool nurNotiz)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    // A value deleted meanwhile has no row to write to: that is a failure too.
    if (!db || !LeseZusatz(id))
        return false;
    // The note-only card leaves the address columns as they are.
    QStringList zuweisungen;
    QVariantList werte;
    // With nurNotiz the loop starts at the last index, ZusatzNotiz, so only the note and Geaendert
    // are set; otherwise all twelve columns are set.
    for (int i = nurNotiz ? ZusatzAnzahl - 1 : 0; i < ZusatzAnzahl; ++i) {
        zuweisungen.append(ZusatzSpalten()[i] + u" = ?"_s);
        werte.append(zusatz[i]);
    }
    zuweisungen.append(u"Geaendert = ?"_s);
    werte.append(QDateTime::currentDateTime());
    // The ID comes last, matching the placeholder of the where clause.
    werte.append(id);
    TransactionScope scope(db);
    db->execute(u"update Vorgabewerte set "_s + zuweisungen.join(u", "_s) + u" where (ID = ?)"_s, werte);
    if (scope.check())
        return false;
    return scope.end();
}

namespace {

void FuegeEin(Connection &db, const QString &art, const Zeile &z, const QDateTime &jetzt)
{
    DatabaseRecord satz;
    satz.setColumn(u"ID"_s, z.id);
    satz.setColumn(u"Art"_s, art);
    satz.setColumn(u"Wert"_s, z.wert);
    satz.setColumn(u"Eingearbeitet"_s, KeinDatum());
    satz.setColumn(u"Geaendert"_s, jetzt);
    for (int i = 0; i < ZusatzAnzahl; ++i)
        satz.setColumn(ZusatzSpalten()[i], z.zusatz[i]);
    db.insertRecord(u"Vorgabewerte"_s, satz);
}

void Aendere(Connection &db, const QString &art, const Zeile &z, const QDateTime &jetzt)
{
    QStringList zuweisungen{u"Wert = ?"_s};
    QVariantList werte{z.wert};
    for (int i = 0; i < ZusatzAnzahl; ++i) {
        zuweisungen.append(ZusatzSpalten()[i] + u" = ?"_s);
        werte.append(z.zusatz[i]);
    }
    zuweisungen.append(u"Geaendert = ?"_s);
    // Placeholder order: Wert, the twelve address columns, Geaendert, then ID and Art for the
    // where clause, sixteen values in all.
    werte << jetzt << z.id << art;
    db.execute(u"update Vorgabewerte set "_s + zuweisungen.join(u", "_s) + u" where (ID = ?) and (Art = ?)"_s, werte);
}

} // namespace

} // namespace VorgabeDaten
