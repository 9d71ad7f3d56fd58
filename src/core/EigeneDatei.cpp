#include "EigeneDatei.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <deque>
#include <optional>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EigeneDatei {

namespace {

constexpr int HoechstensLinks = 32;
constexpr int HoechstensVersuche = 8;

bool GehoertVertrautem(const struct stat &st)
{
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

bool PrivateGruppeDesSystems(gid_t gid)
{
    const passwd *ich = ::getpwuid(::geteuid());
    if (!ich)
        return false;
    const QString name = QString::fromLocal8Bit(ich->pw_name);
    GruppenLage lage;
    lage.primaer = ich->pw_gid == gid;
    if (const group *gruppe = ::getgrgid(gid))
        for (char **mitglied = gruppe->gr_mem; mitglied && *mitglied; ++mitglied)
            lage.mitglieder << QString::fromLocal8Bit(*mitglied);
    ::setpwent();
    while (const passwd *benutzer = ::getpwent())
        if (benutzer->pw_gid == gid)
            lage.alsPrimaer << QString::fromLocal8Bit(benutzer->pw_name);
    ::endpwent();
    return IstPrivateGruppe(name, lage);
}

// Only the user (or root) can change it. "klebendErlaubt": a folder with the
// sticky bit, where others may add entries but not replace the user's.
bool NurDesBenutzers(const struct stat &st, bool klebendErlaubt)
{
    if (!GehoertVertrautem(st))
        return false;
    if (klebendErlaubt && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        return true;
    if (st.st_mode & S_IWOTH)
        return false;
    return !(st.st_mode & S_IWGRP) || PrivateGruppeDesSystems(st.st_gid);
}

QByteArray Verbinde(const QByteArray &ordner, const QByteArray &name)
{
    return ordner == "/" ? QByteArray('/' + name) : QByteArray(ordner + '/' + name);
}

QByteArray Elternordner(const QByteArray &pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt <= 0 ? QByteArray("/") : pfad.left(schnitt);
}

// The way the system takes to the file, name by name as the kernel walks it.
struct Weg {
    QList<QByteArray> ordner;      // every folder a name was looked up in
    QList<struct stat> links;      // every symbolic link passed
    QByteArray ziel;               // the file's real path
    std::optional<struct stat> st; // the file, when it exists
};

void LegeVorne(std::deque<QByteArray> &rest, const QByteArray &pfad)
{
    const QList<QByteArray> teile = pfad.split('/');
    for (auto it = teile.crbegin(); it != teile.crend(); ++it)
        if (!it->isEmpty() && *it != ".")
            rest.push_front(*it);
}

// Nothing when the way breaks off: a missing folder, a file where a folder
// should be, too many links, a name that ends in a folder.
std::optional<Weg> Gehe(const QByteArray &pfad)
{
    Weg weg;
    std::deque<QByteArray> rest;
    LegeVorne(rest, pfad);
    QByteArray ordner("/");
    int links = 0;
    while (!rest.empty()) {
        const QByteArray teil = rest.front();
        rest.pop_front();
        if (teil == "..") {
            ordner = Elternordner(ordner);
            continue;
        }
        if (!weg.ordner.contains(ordner))
            weg.ordner.append(ordner);
        const QByteArray eintrag = Verbinde(ordner, teil);
        struct stat st {};
        if (::lstat(eintrag.constData(), &st) != 0) {
            if (errno != ENOENT || !rest.empty())
                return std::nullopt;
            weg.ziel = eintrag;
            return weg;
        }
        if (S_ISLNK(st.st_mode)) {
            QByteArray text(PATH_MAX, '\0');
            const ssize_t laenge = ::readlink(eintrag.constData(), text.data(), text.size());
            if (++links > HoechstensLinks || laenge <= 0 || laenge >= text.size())
                return std::nullopt;
            text.truncate(laenge);
            weg.links.append(st);
            LegeVorne(rest, text);
            if (text.startsWith('/'))
                ordner = "/";
            continue;
        }
        if (rest.empty()) {
            weg.ziel = eintrag;
            weg.st = st;
            return weg;
        }
        if (!S_ISDIR(st.st_mode))
            return std::nullopt;
        ordner = eintrag;
    }
    return std::nullopt;
}

// Above the home folder the system's own folders are not judged; for a file
// outside it every folder is.
bool Vertraut(const Weg &weg)
{
    const QByteArray heim = [] {
        char *echt = ::realpath(QFile::encodeName(QDir::homePath()).constData(), nullptr);
        const QByteArray pfad = echt ? QByteArray(echt) : QByteArray();
        std::free(echt);
        return pfad;
    }();
    const bool imHeim = !heim.isEmpty() && weg.ziel.startsWith(QByteArray(heim + '/'));
    const QByteArray eigenerOrdner = Elternordner(weg.ziel);
    for (const QByteArray &ordner : weg.ordner) {
        if (imHeim && ordner != heim && (ordner == "/" || heim.startsWith(QByteArray(ordner + '/'))))
            continue;
        struct stat st {};
        if (::lstat(ordner.constData(), &st) != 0 || !NurDesBenutzers(st, ordner != eigenerOrdner))
            return false;
    }
    for (const struct stat &link : weg.links)
        if (!GehoertVertrautem(link))
            return false;
    return !weg.st || NurDesBenutzers(*weg.st, false);
}

// Reads the judged file through one descriptor: the one whose file is the
// judged one and passes the same judgement. Nothing when the name led to
// another file by then (an editor or another running program saving it
// anew): it is judged again.
std::optional<Ergebnis> LiesDurchBeschreiber(const Weg &weg, qint64 hoechstens)
{
    Ergebnis ergebnis{Urteil::NichtLesbar, QFile::decodeName(weg.ziel), {}};
    const int fd = ::open(weg.ziel.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd < 0)
        return ergebnis;
    QFile datei;
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ergebnis;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > hoechstens)
        return ergebnis;
    if (st.st_dev != weg.st->st_dev || st.st_ino != weg.st->st_ino)
        return std::nullopt;
    if (!NurDesBenutzers(st, false)) {
        ergebnis.urteil = Urteil::NichtVertraut;
        return ergebnis;
    }
    ergebnis.inhalt = datei.read(hoechstens + 1);
    if (datei.error() != QFileDevice::NoError || ergebnis.inhalt.size() > hoechstens)
        return ergebnis;
    ergebnis.urteil = Urteil::Gelesen;
    ergebnis.modus = st.st_mode & 07777;
    return ergebnis;
}

} // namespace

Ergebnis Lies(const QString &datei, qint64 hoechstens)
{
    const QByteArray name = QFile::encodeName(QDir::current().absoluteFilePath(datei));
    for (int versuch = 0;; ++versuch) {
        const std::optional<Weg> weg = Gehe(name);
        if (!weg)
            return {Urteil::NichtLesbar, datei, {}};
        if (!Vertraut(*weg))
            return {Urteil::NichtVertraut, QFile::decodeName(weg->ziel), {}};
        if (!weg->st)
            return {Urteil::Fehlt, QFile::decodeName(weg->ziel), {}};
        if (!S_ISREG(weg->st->st_mode))
            return {Urteil::NichtLesbar, QFile::decodeName(weg->ziel), {}};
        if (std::optional<Ergebnis> ergebnis = LiesDurchBeschreiber(*weg, hoechstens))
            return *ergebnis;
        if (versuch == HoechstensVersuche) // replaced again and again while it was judged
            return {Urteil::Veraendert, QFile::decodeName(weg->ziel), {}};
    }
}

bool IstPrivateGruppe(const QString &benutzer, const GruppenLage &lage)
{
    const auto nurDerBenutzer = [&benutzer](const QStringList &namen) {
        return std::all_of(namen.cbegin(), namen.cend(), [&benutzer](const QString &n) { return n == benutzer; });
    };
    return lage.primaer && nurDerBenutzer(lage.mitglieder) && nurDerBenutzer(lage.alsPrimaer);
}

} // namespace EigeneDatei
