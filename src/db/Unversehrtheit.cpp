#include "Unversehrtheit.h"

#include "core/Debug.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace Unversehrtheit {

namespace {

constexpr qint64 StandardGrenze = 100 * 1000 * 1000;
qint64 g_pruefGrenze = StandardGrenze;

// Empty when SQLite answers "ok", else its first complaint.
QString Befund(Connection &db)
{
    const std::unique_ptr<RecordSet> rs = db.select(u"PRAGMA quick_check"_s);
    // A failed query takes the connection's error message, and a result without a row gives the
    // empty text, which is then not "ok".
    const QString antwort = rs ? (rs->eof() ? QString() : rs->value(0).toString()) : db.errorMessage();
    const bool ok = rs && antwort.compare(u"ok"_s, Qt::CaseInsensitive) == 0;
    // An empty complaint becomes "?", because callers read empty as whole and must never take a
    // failed check for a passed one.
    return ok ? QString() : (antwort.isEmpty() ? u"?"_s : antwort);
}

// True for an empty answer; else the answer is logged and handed on.
bool Unversehrt(const QString &antwort, QString *befund)
{
    if (antwort.isEmpty())
        return true;
    Debug::SchreibeDebug(u"quick_check: "_s + antwort);
    if (befund)
        *befund = antwort;
    return false;
}

} // namespace

bool QuickCheck(Connection &db, QString *befund)
{
    return Unversehrt(Befund(db), befund);
}

QString DateiBefund(const QString &pfad)
{
    const auto db = Connection::createLocal(pfad);
    // A failed connect reports its error message, or "?" when there is none, so this result is
    // never empty on failure.
    if (!db->connect())
        return db->errorMessage().isEmpty() ? u"?"_s : db->errorMessage();
    const QString antwort = Befund(*db);
    db->close();
    return antwort;
}

bool DateiUnversehrt(const QString &pfad, QString *befund)
{
    return Unversehrt(DateiBefund(pfad), befund);
}

qint64 PruefGrenze()
{
    return g_pruefGrenze;
}

void SetzePruefGrenze(qint64 bytes)
{
    g_pruefGrenze = bytes < 0 ? StandardGrenze : bytes;
}

bool SchreibSperre(Connection &db, bool an)
{
    // Server kinds report success without running anything.
    return db.kind() > DbKind::Local || db.execute(an ? u"PRAGMA query_only = 1"_s : u"PRAGMA query_only = 0"_s);
}

bool DateiGekuerzt(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    // The SQLite header is the file's first 100 bytes, so a file too short to hold it counts as
    // cut off.
    const QByteArray kopf = datei.read(100);
    if (kopf.size() < 100)
        return true;
    const auto zahl16 = [&](int stelle) { return qFromBigEndian<quint16>(kopf.constData() + stelle); };
    const auto zahl32 = [&](int stelle) { return qFromBigEndian<quint32>(kopf.constData() + stelle); };
    // Offset 16 holds the page size, where the SQLite file format uses the value 1 for 65536.
    const qint64 seite = zahl16(16) == 1 ? 65536 : zahl16(16);
    // The page count of the header holds only when written by the same
    // change as the counter beside it.
    const bool gueltig = zahl32(92) == zahl32(24) && zahl32(28) > 0;
    // Example: 4096-byte pages and a page count of 50 need 204,800 bytes, so a file of 200,000
    // bytes counts as cut off. A file that cannot be opened counts as not cut off.
    return gueltig && datei.size() < seite * qint64(zahl32(28));
}

bool SitzungOffen(Connection &db)
{
    if (db.kind() > DbKind::Local)
        return false;
    const std::unique_ptr<RecordSet> rs = db.select(u"PRAGMA user_version"_s);
    // A mark that cannot be read counts as set: the file is checked.
    return !rs || rs->eof() || rs->value(0).toInt() != 0;
}

bool MarkiereSitzung(Connection &db, bool offen)
{
    if (db.kind() > DbKind::Local)
        return true;
    return db.execute(offen ? u"PRAGMA user_version = 1"_s : u"PRAGMA user_version = 0"_s) && db.commit();
}

void SchliesseSauber(Connection &db)
{
    // The user's pending work is committed before the mark is cleared. A crash between the two
    // leaves the mark set, and the next opening then checks the file.
    db.commit();
    MarkiereSitzung(db, false);
    db.close();
}

bool KopieUnterbrochen(Connection &db)
{
    const std::unique_ptr<RecordSet> rs =
        db.select(u"SELECT count(*) FROM Voreinstellung WHERE Feld = ?"_s, {QString::fromUtf16(KopieMarke)});
    // A failed query counts as no interrupted copy.
    return rs && !rs->eof() && rs->value(0).toInt() > 0;
}

QString ResBeschaedigt()
{
    return Lokalisiert("Unversehrtheit.ResBeschaedigt",
                       u"The database file ^1 is damaged: ^2\r\rIt was not changed. Please use a backup copy of "
                       "the database."_s);
}

QString ResKeineSammlung()
{
    return Lokalisiert("Unversehrtheit.ResKeineSammlung",
                       u"The file ^1 is no database or is damaged: ^2\r\rIt was not changed."_s);
}

QString ResKopieUnterbrochen()
{
    return Lokalisiert("Unversehrtheit.ResKopieUnterbrochen",
                       u"The database ^1 holds a copy that was interrupted and cannot be used.\r\rPlease copy "
                       "the data again."_s);
}

QString ResKopieBeschaedigt()
{
    return Lokalisiert("Unversehrtheit.ResKopieBeschaedigt",
                       u"The copy of the database file ^1 is damaged: ^2\r\r^3 was left as it was."_s);
}

} // namespace Unversehrtheit
