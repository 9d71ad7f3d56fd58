#include "BenutzerEinstellungen.h"

#include "Debug.h"
#include "EigeneDatei.h"
#include "GlobaleDaten.h"
#include "Lokalisierung.h"
#include "StringUtils.h"

#include "IniDokument.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BenutzerEinstellungen {

namespace {

const QString Gruppe = QStringLiteral("Benutzer");

// Values kept for this run while no preferences folder is chosen.
QHash<QString, QString> &Laufwerte()
{
    static QHash<QString, QString> werte;
    return werte;
}

// Values a file refused, kept for this run: file -> key -> value.
QHash<QString, QHash<QString, QString>> &Abgelehnt()
{
    static QHash<QString, QHash<QString, QString>> werte;
    return werte;
}

// What a message is about: a file that keeps changing while it is read is
// said apart from the file's other troubles, so that neither uses up the other.
enum class Anlass { Datei, Veraendert };

QSet<std::pair<QString, int>> &Gemeldet()
{
    static QSet<std::pair<QString, int>> gesagt;
    return gesagt;
}

// The locks (by name) another program kept longer than a change takes, in this run.
QSet<QString> &Aufgehalten()
{
    static QSet<QString> sperren;
    return sperren;
}

Melder &AktuellerMelder()
{
    static Melder melder;
    return melder;
}

QStringList &Wartende()
{
    static QStringList texte;
    return texte;
}

int &AufschubTiefe()
{
    static int tiefe = 0;
    return tiefe;
}

// Messages wait while it lives: a message window shown while the file's
// lock is held would keep another running program waiting for the user.
// Made before the lock, so that it ends after it.
class Aufschub
{
public:
    Aufschub() { ++AufschubTiefe(); }
    ~Aufschub()
    {
        if (--AufschubTiefe() > 0)
            return;
        const QStringList texte = std::exchange(Wartende(), {});
        for (const QString &text : texte)
            if (AktuellerMelder())
                AktuellerMelder()(text);
    }
    Aufschub(const Aufschub &) = delete;
    Aufschub &operator=(const Aufschub &) = delete;
};

// Once per run, file and cause: a user who saves ten settings hears it once.
void MeldeEinmal(const QString &datei, const QString &text, Anlass anlass = Anlass::Datei)
{
    Debug::SchreibeDebug(text);
    const std::pair<QString, int> schluessel(datei, int(anlass));
    if (Gemeldet().contains(schluessel))
        return;
    Gemeldet().insert(schluessel);
    if (AufschubTiefe() > 0)
        Wartende().append(text);
    else if (AktuellerMelder())
        AktuellerMelder()(text);
}

constexpr qint64 HoechstGroesse = 1024 * 1024;
// A change takes milliseconds: a lock kept for seconds is another program's
// that keeps changing the file. Once one was, later changes of the run only
// try it, so that the window's thread does not wait seconds again for each.
constexpr int SperrFristMs = 5000;
constexpr int KurzeFristMs = 100;
// A lock file that names no owner is written by its program the moment it is
// made: one older than this was left by a program killed while taking it.
constexpr qint64 VerwaistNachMs = 1000;

// The file's lock, beside the real file: two running programs changing it
// at the same time take turns, so neither writes over the other's change.
// Compatible with QLockFile (and so with QSettings of earlier versions).
class Sperre
{
public:
    enum class Lage { Gehalten, Besetzt, KeineSperrdatei, Fehler };

    explicit Sperre(const QString &echterPfad) : m_name(echterPfad + QStringLiteral(".lock")), m_datei(m_name) {}
    Lage hole()
    {
        const bool aufgehalten = Aufgehalten().contains(m_name);
        QElapsedTimer uhr;
        uhr.start();
        while (!m_datei.tryLock(0)) {
            if (m_datei.error() != QLockFile::LockFailedError)
                return Lage::Fehler;
            struct stat st {};
            if (::lstat(QFile::encodeName(m_name).constData(), &st) == 0 && !S_ISREG(st.st_mode))
                return Lage::KeineSperrdatei; // a folder, a link: no program's lock
            if (RaeumeVerwaiste())
                continue;
            if (uhr.hasExpired(aufgehalten ? KurzeFristMs : SperrFristMs)) {
                Aufgehalten().insert(m_name);
                return Lage::Besetzt;
            }
            QThread::msleep(5);
        }
        Aufgehalten().remove(m_name);
        return Lage::Gehalten;
    }
    QString name() const { return m_name; }

private:
    bool Verwaist()
    {
        qint64 pid = 0;
        QString rechner, programm;
        const QFileInfo info(m_name);
        return info.isFile() && !info.isSymLink() && !m_datei.getLockInfo(&pid, &rechner, &programm)
               && std::abs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > VerwaistNachMs;
    }
    // Removes a lock file that names no owner and is older than any program
    // takes to write one. Under the same ".rmlock" QLockFile uses to remove a
    // stale lock, so that no two programs remove it and one a new lock.
    bool RaeumeVerwaiste()
    {
        if (!Verwaist())
            return false;
        QLockFile raeumer(m_name + QStringLiteral(".rmlock"));
        raeumer.setStaleLockTime(std::chrono::milliseconds(VerwaistNachMs)); // held a moment only
        return raeumer.tryLock(0) && Verwaist() && QFile::remove(m_name);
    }

    QString m_name;
    QLockFile m_datei;
};

// The settings of the bytes that were judged, read in memory: what is read
// and what is written back are the same parse.
struct Stand {
    QString echterPfad;
    IniDokument werte;
};

// Names the file, where it was kept and the line that made it unreadable
// (shortened to fit a message).
QString BeiseiteMeldung(const QString &pfad, const QString &ziel, const IniDokument &werte)
{
    QString zeile = werte.zeilenText(werte.unlesbareZeile()).simplified();
    if (zeile.size() > 60)
        zeile = zeile.left(60) + QChar(0x2026);
    return StringUtils::ErsetzeTextEinmal(ResBeiseite(), {QDir::toNativeSeparators(pfad),
                                                          QDir::toNativeSeparators(ziel),
                                                          QString::number(werte.unlesbareZeile()), zeile});
}

// Keeps the unreadable file under a name of its own beside the real file
// (a link to it stays), with the time it was put aside, starts a new one of
// the same mode in its place, and says so naming the line. False when it
// could not be renamed; true also when another run put it aside first.
bool StelleBeiseite(const QString &datei, const EigeneDatei::Ergebnis &gelesen, const IniDokument &werte,
                    bool gesperrt)
{
    const QString pfad = gelesen.echterPfad;
    const Aufschub aufschub;
    std::optional<Sperre> sperre;
    if (!gesperrt && sperre.emplace(pfad).hole() != Sperre::Lage::Gehalten)
        return false;
    const EigeneDatei::Ergebnis jetzt = EigeneDatei::Lies(pfad, HoechstGroesse);
    if (jetzt.urteil != EigeneDatei::Urteil::Gelesen || jetzt.inhalt != gelesen.inhalt)
        return jetzt.urteil == EigeneDatei::Urteil::Fehlt || jetzt.urteil == EigeneDatei::Urteil::Gelesen;
    const QString stamm = pfad + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 20; ++n) {
        const QString ziel = n == 1 ? stamm : stamm + u'-' + QString::number(n);
        if (QFile::exists(ziel) || !QFile::rename(pfad, ziel))
            continue;
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::fchmod(fd, mode_t(gelesen.modus));
            ::close(fd);
        }
        MeldeEinmal(datei, BeiseiteMeldung(pfad, ziel, werte));
        return true;
    }
    return false;
}

bool Brauchbar(const EigeneDatei::Ergebnis &ergebnis)
{
    return ergebnis.urteil == EigeneDatei::Urteil::Gelesen || ergebnis.urteil == EigeneDatei::Urteil::Fehlt;
}

// Judged at every use, so that a file mended while the program runs is used
// again. A file others can change (or replace, through a folder) names the
// programs printing runs and the server updates come from: it is not read.
// A file that cannot be read as settings is kept aside and a new one
// started. Nothing when the user's values cannot be used; said once.
// "ergebnis" is the file as just read; "gesperrt" whether its lock is held.
std::optional<Stand> Lade(const QString &datei, EigeneDatei::Ergebnis ergebnis, bool gesperrt)
{
    for (int versuch = 0; ergebnis.urteil == EigeneDatei::Urteil::Gelesen && versuch < 2; ++versuch) {
        IniDokument werte(ergebnis.inhalt);
        if (werte.unlesbareZeile() == 0)
            return Stand{ergebnis.echterPfad, std::move(werte)};
        if (!StelleBeiseite(datei, ergebnis, werte, gesperrt))
            break;
        ergebnis = EigeneDatei::Lies(datei, HoechstGroesse);
    }
    if (ergebnis.urteil == EigeneDatei::Urteil::Fehlt)
        return Stand{ergebnis.echterPfad, IniDokument()};
    if (ergebnis.urteil == EigeneDatei::Urteil::Veraendert)
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResVeraendert(), QDir::toNativeSeparators(ergebnis.echterPfad)),
                    Anlass::Veraendert);
    else if (ergebnis.urteil == EigeneDatei::Urteil::NichtVertraut)
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtVertraut(),
                                                    QDir::toNativeSeparators(ergebnis.echterPfad)));
    else
        MeldeEinmal(datei, StringUtils::ErsetzeText(ResNichtLesbar(), QDir::toNativeSeparators(datei)));
    return std::nullopt;
}

std::optional<Stand> Lade(const QString &datei)
{
    return Lade(datei, EigeneDatei::Lies(datei, HoechstGroesse), false);
}

// Replaces the judged file at once with the settings as changed: its mode
// stays, and no reader sees half a file.
bool Ersetze(const Stand &stand)
{
    const QByteArray text = stand.werte.text();
    QSaveFile ziel(stand.echterPfad);
    return ziel.open(QIODevice::WriteOnly) && ziel.write(text) == text.size() && ziel.commit();
}

// A key as the file names it: "group/key".
QString Pfad(const QString &gruppe, const QString &key)
{
    return gruppe + u'/' + key;
}

// Whether the text as changed reads back with the key's new value and every
// other value as it was: only then is the change stored.
bool LiestAlsGeaendert(const IniDokument &geaendert, QHash<QString, std::optional<QString>> erwartet,
                       const QString &pfad, const QString &wert)
{
    erwartet.insert(pfad, wert);
    return IniDokument(geaendert.text()).alleWerte() == erwartet;
}

// Keeps the value for this run when the file cannot take it; says so once.
// "^1" in the reason is the file, "^2" the lock's name.
bool NurFuerDiesenLauf(const QString &datei, const QString &pfad, const QString &wert, const QString &grund,
                       const QString &sperre = {})
{
    Abgelehnt()[datei].insert(pfad, wert);
    MeldeEinmal(datei, StringUtils::ErsetzeTextEinmal(grund, {QDir::toNativeSeparators(datei),
                                                              QDir::toNativeSeparators(sperre)}));
    return false;
}

QString SperrGrund(Sperre::Lage lage)
{
    switch (lage) {
    case Sperre::Lage::Besetzt:
        return ResBesetzt();
    case Sperre::Lage::KeineSperrdatei:
        return ResKeineSperrdatei();
    default:
        return ResNichtGespeichert();
    }
}

} // namespace

QString Datei()
{
    if (GlobaleDaten::PrefOrdner.isEmpty())
        return {};
    return QDir(GlobaleDaten::PrefOrdner).filePath(QStringLiteral("Mac-Quil.conf"));
}

std::optional<QString> Lese(const QString &key)
{
    return Lese(Gruppe, key);
}

bool Schreibe(const QString &key, const QString &wert)
{
    return Schreibe(Gruppe, key, wert);
}

std::optional<QString> Lese(const QString &gruppe, const QString &key)
{
    const QString datei = Datei();
    const QHash<QString, QString> &lauf = datei.isEmpty() ? Laufwerte() : Abgelehnt()[datei];
    if (const auto it = lauf.constFind(Pfad(gruppe, key)); it != lauf.cend())
        return *it;
    const std::optional<Stand> stand = datei.isEmpty() ? std::nullopt : Lade(datei);
    return stand ? stand->werte.wert(gruppe, key) : std::nullopt;
}

bool Schreibe(const QString &gruppe, const QString &key, const QString &wert)
{
    const QString datei = Datei();
    const QString pfad = Pfad(gruppe, key);
    if (datei.isEmpty()) {
        Laufwerte().insert(pfad, wert);
        return true;
    }
    const EigeneDatei::Ergebnis gelesen = EigeneDatei::Lies(datei, HoechstGroesse);
    if (!Brauchbar(gelesen)) {
        Lade(datei, gelesen, false); // says why
        Abgelehnt()[datei].insert(pfad, wert); // nothing is written through it
        return false;
    }
    const Aufschub aufschub;
    Sperre sperre(gelesen.echterPfad);
    if (const Sperre::Lage lage = sperre.hole(); lage != Sperre::Lage::Gehalten)
        return NurFuerDiesenLauf(datei, pfad, wert, SperrGrund(lage), sperre.name());
    std::optional<Stand> stand = Lade(datei, EigeneDatei::Lies(datei, HoechstGroesse), true);
    if (!stand) {
        Abgelehnt()[datei].insert(pfad, wert);
        return false;
    }
    if (stand->echterPfad != gelesen.echterPfad) // its link was changed meanwhile: another file's lock
        return NurFuerDiesenLauf(datei, pfad, wert, ResNichtGespeichert());
    const auto vorher = stand->werte.alleWerte();
    if (stand->werte.setze(gruppe, key, wert)
        && (!LiestAlsGeaendert(stand->werte, vorher, pfad, wert) || !Ersetze(*stand)))
        return NurFuerDiesenLauf(datei, pfad, wert, ResNichtGespeichert());
    Abgelehnt()[datei].remove(pfad);
    return true;
}

bool Verwendbar()
{
    const QString datei = Datei();
    return datei.isEmpty() || Lade(datei).has_value();
}

void SetzeMelder(Melder melder)
{
    AktuellerMelder() = std::move(melder);
}

QString ResBeiseite()
{
    return Lokalisiert("BenutzerEinstellungen.ResBeiseite",
                       QStringLiteral("Your settings file \"^1\" could not be read: its line ^3 (\"^4\") is neither "
                                      "a [group], a key=value nor a comment. It was kept as \"^2\", and a new one "
                                      "was started: the print-spooler, update and phone-sync settings you chose "
                                      "before need to be chosen again."));
}

QString ResNichtGespeichert()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtGespeichert",
                       QStringLiteral("Your settings cannot be stored in \"^1\": the file cannot be read or written. "
                                      "The print-spooler, update and phone-sync settings you change hold until ^P "
                                      "quits."));
}

QString ResBesetzt()
{
    return Lokalisiert("BenutzerEinstellungen.ResBesetzt",
                       QStringLiteral("Your settings cannot be stored in \"^1\" now: another running ^P keeps "
                                      "changing it. The print-spooler, update and phone-sync settings you change "
                                      "hold until ^P quits."));
}

QString ResKeineSperrdatei()
{
    return Lokalisiert("BenutzerEinstellungen.ResKeineSperrdatei",
                       QStringLiteral("Your settings cannot be stored in \"^1\": \"^2\", where ^P keeps the file's "
                                      "lock while it changes it, is not a lock file (a folder or a link, say). Once "
                                      "it is removed, your settings are stored again; until then the print-spooler, "
                                      "update and phone-sync settings you change hold until ^P quits."));
}

QString ResVeraendert()
{
    return Lokalisiert("BenutzerEinstellungen.ResVeraendert",
                       QStringLiteral("Your settings file \"^1\" was saved anew again and again while ^P read it (by "
                                      "another program, or another running ^P), so it could not be read this time: "
                                      "^P used its built-in print-spooler, update and phone-sync settings instead, "
                                      "and a setting changed then holds until ^P quits."));
}

QString ResNichtLesbar()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtLesbar",
                       QStringLiteral("Your settings file \"^1\" cannot be read. Until it can, ^P uses its built-in "
                                      "print-spooler, update and phone-sync settings: it checks for updates only "
                                      "when you ask and starts no phone sync. The settings you change hold until ^P "
                                      "quits."));
}

QString ResNichtVertraut()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtVertraut",
                       QStringLiteral("Your settings file \"^1\" is not used: it or its folder belongs to someone "
                                      "else or can be changed by other users of this computer. Until only you can "
                                      "change it, ^P uses its built-in print-spooler, update and phone-sync "
                                      "settings: it checks for updates only when you ask and starts no phone sync. "
                                      "The settings you change hold until ^P quits."));
}

void VergissLaufwerte()
{
    Laufwerte().clear();
    Abgelehnt().clear();
    Gemeldet().clear();
    Aufgehalten().clear();
}

} // namespace BenutzerEinstellungen
