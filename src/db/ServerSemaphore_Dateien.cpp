// Shared-file mode: the configuration file, the connection file's database
// path, the semaphore file and the copies of the database file.
#include "ServerSemaphore.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "core/VerifiedCopy.h"
#include "core/ZeitUtils.h"
#include "db/SharedFileHost.h"
#include "db/Unversehrtheit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ServerSemaphore {

namespace {

constexpr qint64 MaxTextDatei = 64 * 1024;
// The refresh copies only when the server's copy is newer by more than this.
constexpr double Toleranz = 20;

QStringList zeilenAus(const QByteArray &inhalt, int anzahl)
{
    QStringList zeilen = QString::fromUtf8(inhalt).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (zeilen.size() < anzahl)
        zeilen.append(QString());
    return zeilen.mid(0, anzahl);
}

QStringList leseZeilen(const QString &path, int anzahl, bool *ok)
{
    QFile file(path);
    *ok = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    return *ok ? zeilenAus(file.read(MaxTextDatei), anzahl) : QStringList();
}

// The same file, however the path is written.
bool selbeDatei(const QString &a, const QString &b)
{
    const auto form = [](const QString &path) {
        const QFileInfo info(path);
        return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    };
    return form(a) == form(b);
}

// Refuses a file that is not an SQLite database, naming it.
bool pruefeDatenbank(SharedFileHost &host, const QString &path)
{
    if (VerifiedCopy::isSqliteFile(path))
        return true;
    host.closeProgress();
    host.showMessage(StringUtils::ErsetzeText(ResKeineDatenbank(), path));
    return false;
}

// Copies the file to a name beside the target, reads the copy whole, and
// only then puts it in the target's place; a damaged copy is removed.
bool kopiereGeprueft(SharedFileHost &host, const QString &quelle, const QString &ziel, QString *fehler)
{
    const QString teil = ziel + QStringLiteral(".part");
    QFile::remove(teil); // left by a crash of ours
    if (!host.copyFile(quelle, teil, fehler))
        return false;
    QString befund;
    bool ok = Unversehrtheit::DateiUnversehrt(teil, &befund);
    if (ok && QFileInfo::exists(ziel)) // the target keeps its permissions
        QFile::setPermissions(teil, QFile::permissions(ziel));
    if (!ok)
        *fehler = StringUtils::ErsetzeText(Unversehrtheit::ResKopieBeschaedigt(), quelle, befund, ziel, {}, {});
    else if (::rename(QFile::encodeName(teil).constData(), QFile::encodeName(ziel).constData()) != 0) {
        ok = false;
        *fehler = QStringLiteral("cannot replace %1: %2").arg(ziel, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!ok)
        QFile::remove(teil);
    return ok;
}

// Copies one database file over the other, both checked to be databases and
// the copy read whole before it replaces anything; on failure the message,
// completed with the reason, is shown and the target is as it was.
bool kopiere(SharedFileHost &host, const QString &quelle, const QString &ziel, const QString &fehlerText)
{
    if (!pruefeDatenbank(host, quelle) || (QFileInfo::exists(ziel) && !pruefeDatenbank(host, ziel)))
        return false;
    QString fehler;
    const bool ok = kopiereGeprueft(host, quelle, ziel, &fehler);
    host.closeProgress();
    if (!ok) {
        Debug::SchreibeDebug(QStringLiteral("ServerSemaphore: ") + fehler);
        host.showMessage(StringUtils::ErsetzeText(fehlerText) + QStringLiteral("\n\n") + fehler);
    }
    return ok;
}

} // namespace

bool LeseSemaPref(const QString &applicationFolder, SemaPref &pref)
{
    const QString path = QDir(applicationFolder).filePath(SemaphoreDateiName());
    bool ok = false;
    const QStringList zeilen = leseZeilen(path, 5, &ok);
    if (!ok)
        return false;
    if (QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        Debug::SchreibeDebug(SemaphoreDateiName()
                             + QStringLiteral(" holds a password but other users may read it; "
                                              "make it readable by its owner only (chmod 600)."));
    pref = {zeilen[0], zeilen[1], zeilen[2], zeilen[3], zeilen[4]};
    return true;
}

QString PruefeSemaPref(const SemaPref &pref)
{
    const auto fehler = [](const QString &text) { return StringUtils::ErsetzeText(text, SemaphoreDateiName()); };
    const bool pfadeOk = QDir::isAbsolutePath(pref.semaphorePfad)
                         && (pref.dbPfad.isEmpty()
                             || (QDir::isAbsolutePath(pref.dbPfad)
                                 && QDir::cleanPath(pref.dbPfad) != QDir::cleanPath(pref.semaphorePfad)));
    if (!pfadeOk)
        return fehler(ResKonfigPfade());
    if (pref.serverAdresse.isEmpty())
        return {};
    const QUrl url(pref.serverAdresse, QUrl::StrictMode);
    static const QStringList schemes{QStringLiteral("smb"), QStringLiteral("afp"), QStringLiteral("sftp")};
    // Credentials come from lines 2 and 3 only, so none lands in an argument list.
    if (!url.isValid() || !schemes.contains(url.scheme()) || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return fehler(ResKonfigAdresse());
    return {};
}

QString GetDBItem(const QString &preferencesFolder)
{
    QFile file(QDir(preferencesFolder).filePath(GlobaleDaten::PrefDateiName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The database kind (4 bytes) comes first and is not needed here.
    const QByteArray kopf = file.read(5);
    if (kopf.size() < 5)
        return {};
    const auto laenge = static_cast<unsigned char>(kopf[4]);
    const QByteArray pfad = file.read(laenge);
    if (pfad.size() != laenge)
        return {};
    const QString text = QString::fromUtf8(pfad);
    return QDir::isAbsolutePath(text) ? QDir::cleanPath(text) : QString();
}

double GetDBZeit(const SharedFileHost &host)
{
    const QFileInfo info(GetDBItem(host.preferencesFolder()));
    if (!info.fileName().isEmpty() && info.isFile())
        return ZeitUtils::Sekunden1904(info.lastModified());
    return ZeitUtils::Sekunden1904(host.now());
}

std::optional<SemaphoreDaten> LeseDaten(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseDaten(file.read(MaxTextDatei));
}

SemaphoreDaten ParseDaten(const QByteArray &inhalt)
{
    const QStringList zeilen = zeilenAus(inhalt, 3);
    // Line 1 counts by its leading number; anything else reads as 0.
    static const QRegularExpression zahl(QStringLiteral("^[+-]?\\d+(\\.\\d+)?"));
    const auto treffer = zahl.match(zeilen[0]);
    return SemaphoreDaten{treffer.hasMatch() ? treffer.captured().toDouble() : 0.0, zeilen[1], zeilen[2] == u"1"};
}

QByteArray FormatiereDaten(double zeit, const QString &identity, bool inBenutzung)
{
    return QByteArray::number(static_cast<qint64>(zeit)) + '\n' + identity.toUtf8() + '\n'
           + (inBenutzung ? "1" : "0") + '\n';
}

bool SchreibeDaten(const QString &path, double zeit, const QString &identity, bool inBenutzung)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(FormatiereDaten(zeit, identity, inBenutzung));
    return file.commit();
}

Zustand Bewerte(const std::optional<SemaphoreDaten> &daten, const QString &identity, double lokaleZeit)
{
    if (!daten)
        return Zustand::Unlesbar;
    if (daten->besitzer.compare(identity, Qt::CaseInsensitive) == 0)
        return Zustand::Eigen;
    if (daten->inBenutzung)
        return Zustand::Belegt;
    return lokaleZeit + Toleranz < daten->zeit ? Zustand::Veraltet : Zustand::Freigegeben;
}

bool DBAktualisieren(SharedFileHost &host, const QString &dbPfad)
{
    if (dbPfad.isEmpty())
        return true;
    host.showProgress(ResAktualisiereDB());
    const QString lokal = GetDBItem(host.preferencesFolder());
    const QFileInfo server(dbPfad);
    if (!server.isFile() || lokal.isEmpty()) {
        host.closeProgress();
        host.showMessage(StringUtils::ErsetzeText(ResFehlerDBDateiNichtGefunden()));
        return false;
    }
    const QFileInfo lokalInfo(lokal);
    // A local file that is missing is taken from the server.
    const bool neuer = !lokalInfo.exists()
                       || ZeitUtils::Sekunden1904(lokalInfo.lastModified()) + Toleranz < ZeitUtils::Sekunden1904(server.lastModified());
    if (!neuer || selbeDatei(lokal, dbPfad)) {
        host.closeProgress();
        return true;
    }
    return kopiere(host, dbPfad, lokal, ResFehlerDBDateiNichtGefunden());
}

bool DBSichern(SharedFileHost &host, const QString &dbPfad, bool mitClaim)
{
    if (dbPfad.isEmpty())
        return true;
    host.showProgress(ResSichereDB());
    const QString lokal = GetDBItem(host.preferencesFolder());
    if (lokal.isEmpty() || !QFileInfo(lokal).isFile()) {
        // Nothing of ours to save, so nothing can be lost.
        host.closeProgress();
        host.showMessage(StringUtils::ErsetzeText(ResFehlerDBDateiNichtServer()));
        return true;
    }
    // Without our claim the server's copy may be newer than ours: only a
    // missing one is created from the local file.
    if (selbeDatei(lokal, dbPfad) || (!mitClaim && QFileInfo::exists(dbPfad))) {
        host.closeProgress();
        return true;
    }
    return kopiere(host, lokal, dbPfad, ResFehlerDBDateiNichtServer());
}

} // namespace ServerSemaphore
