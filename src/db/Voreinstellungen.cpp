/*
 * Reads and writes the rows of table Voreinstellung through the open database, with a hash cache
 * in front of it. LadeFeld answers from the cache first and fills the cache after a database read.
 * SpeichereFeld writes and commits, and only then caches, so a failed write leaves the cache as it
 * was. Empty values are stored as the LeerEintrag marker. The window helpers build field names
 * from a prefix and the window key and pass them to these two methods.
 */
#include "Voreinstellungen.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/ZahlLesen.h"
#include "db/DBError.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

#include <algorithm>
#include <limits>

namespace GlobaleDaten {
std::unique_ptr<Voreinstellungen> VorEin;
} // namespace GlobaleDaten

namespace {

const QString AuswahlSql = QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = ? AND Nummer = ?");

QString pufferSchluessel(const QString &feld, int nummer)
{
    // The index is padded to three digits in front of the field name: index 7 with "WinX" gives
    // "007WinX".
    return QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0')) + feld;
}

QString gespeichert(const QString &wert)
{
    return wert.isEmpty() ? GlobaleDaten::LeerEintrag() : wert;
}

QString gelesen(const QString &wert)
{
    return wert.compare(GlobaleDaten::LeerEintrag(), Qt::CaseInsensitive) == 0 ? QString() : wert;
}

} // namespace

int FuehrendeZahl(const QString &text)
{
    const auto zahl = ZahlLesen::Ganzzahl(text);
    // Values beyond the int range are clamped to its limits. A text from which ZahlLesen::Ganzzahl
    // reads no number gives 0.
    return zahl ? int(std::clamp<qint64>(*zahl, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) : 0;
}

bool Voreinstellungen::pufferLese(const QString &feld, int nummer, QString &wert) const
{
    const auto it = m_puffer.constFind(pufferSchluessel(feld, nummer));
    if (it == m_puffer.constEnd())
        return false;
    wert = *it;
    return true;
}

void Voreinstellungen::pufferSchreibe(const QString &feld, int nummer, const QString &wert)
{
    // Wider indexes are not cached, because index 1000 with "X" and index 100 with "0X" would both
    // give the key "1000X".
    if (nummer <= 999)
        m_puffer.insert(pufferSchluessel(feld, nummer), wert);
}

void Voreinstellungen::ResetPuffer()
{
    m_puffer.clear();
}

bool Voreinstellungen::behalteEineZeile(const QString &feld, int nummer, const QString &wert)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    // Called only from LadeFeld after it has found a database. The delete and the insert share one
    // transaction scope, and a reported error stops before the next step.
    TransactionScope scope(db);
    db->execute(QStringLiteral("DELETE FROM Voreinstellung WHERE Feld = ? AND Nummer = ?"), {feld, nummer});
    if (scope.check())
        return false;
    DatabaseRecord zeile;
    zeile.setColumn(QStringLiteral("Feld"), feld);
    zeile.setColumn(QStringLiteral("Nummer"), nummer);
    zeile.setColumn(QStringLiteral("Wert"), wert);
    db->insertRecord(QStringLiteral("Voreinstellung"), zeile);
    if (scope.check())
        return false;
    return scope.end();
}

bool Voreinstellungen::LadeFeld(const QString &feld, int nummer, QString &wert)
{
    if (pufferLese(feld, nummer, wert))
        return true;
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    const auto zeilen = db->select(AuswahlSql, {feld, nummer});
    if (!zeilen || zeilen->recordCount() == 0)
        return false;
    // The raw stored text goes to behalteEineZeile, so the kept row keeps its stored form. Only
    // the decoded value goes into the cache.
    const QString roh = zeilen->text(QStringLiteral("Wert"));
    // A key and index written twice (by an older version): one row stays.
    if (zeilen->recordCount() > 1)
        behalteEineZeile(feld, nummer, roh);
    wert = gelesen(roh);
    pufferSchreibe(feld, nummer, wert);
    return true;
}

bool Voreinstellungen::SpeichereFeld(const QString &feld, int nummer, const QString &wert)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db) {
        // Without a database the value lives only in the cache, and the false return tells the
        // caller that it was not stored.
        pufferSchreibe(feld, nummer, wert);
        return false;
    }
    const auto zeilen = db->select(AuswahlSql, {feld, nummer});
    if (!zeilen)
        return false;
    // With no row, a new row is inserted; otherwise the update sets every row of that field and
    // index.
    if (zeilen->recordCount() == 0) {
        Debug::SchreibeDebug(QStringLiteral("Insert SpeichereFeld(") + feld + u')');
        DatabaseRecord zeile;
        zeile.setColumn(QStringLiteral("Feld"), feld);
        zeile.setColumn(QStringLiteral("Nummer"), nummer);
        zeile.setColumn(QStringLiteral("Wert"), gespeichert(wert));
        db->insertRecord(QStringLiteral("Voreinstellung"), zeile);
    } else {
        Debug::SchreibeDebug(QStringLiteral("Schreibe SpeichereFeld(") + feld + u')');
        db->execute(QStringLiteral("UPDATE Voreinstellung SET Wert = ? WHERE Feld = ? AND Nummer = ?"),
                    {gespeichert(wert), feld, nummer});
    }
    // A database error or a failed commit returns false before the cache is touched, so the next
    // read still goes to the database.
    if (Debug::DBErrorDebug(db))
        return false;
    if (!db->commit()) {
        Debug::DBErrorDebug(db);
        return false;
    }
    pufferSchreibe(feld, nummer, wert);
    return true;
}

void Voreinstellungen::SetFensterInfo(const QString &key, int left, int top, int width, int height)
{
    // Four integers joined by commas: left 10, top 20, width 300 and height 200 give
    // "10,20,300,200".
    SpeichereFeld(u"Win" + key, QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height));
}

bool Voreinstellungen::GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height)
{
    QString text;
    if (!LadeFeld(u"Win" + key, text))
        return false;
    const QStringList felder = text.split(u',');
    // A missing part reads as the empty text, because QStringList::value gives one for an index
    // out of range.
    left = FuehrendeZahl(felder.value(0));
    top = FuehrendeZahl(felder.value(1));
    width = FuehrendeZahl(felder.value(2));
    height = FuehrendeZahl(felder.value(3));
    return true;
}

void Voreinstellungen::SetOffen(const QString &key)
{
    SpeichereFeld(u"Offen" + key, QStringLiteral("1"));
}

void Voreinstellungen::ResetOffen(const QString &key)
{
    // Closing writes "0" instead of removing the row, and IstOffen accepts only exactly "1".
    SpeichereFeld(u"Offen" + key, QStringLiteral("0"));
}

bool Voreinstellungen::IstOffen(const QString &key)
{
    QString text;
    return LadeFeld(u"Offen" + key, text) && text == u"1";
}

void Voreinstellungen::SetFensterWert(const QString &key, int index, const QString &text)
{
    SpeichereFeld(u"Wert" + key, index, text);
}

void Voreinstellungen::SetFensterWert(const QString &key, int index, bool wert)
{
    SetFensterWert(key, index, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Voreinstellungen::GetFensterWert(const QString &key, int index, QString &text)
{
    if (LadeFeld(u"Wert" + key, index, text))
        return true;
    // Unlike LadeFeld, a miss here clears the text, so callers never see a value left over from
    // before.
    text.clear();
    return false;
}

bool Voreinstellungen::GetFensterWert(const QString &key, int index, bool standard)
{
    QString text;
    // Any stored text other than "1" gives false. Only a missing row falls back to standard.
    return GetFensterWert(key, index, text) ? text == u"1" : standard;
}
