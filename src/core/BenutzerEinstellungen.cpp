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
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QThread>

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

QSet<QString> &Gemeldet()
{
    static QSet<QString> dateien;
    return dateien;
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

// Once per run and file: a user who saves ten settings hears it once.
void MeldeEinmal(const QString &datei, const QString &text)
{
    Debug::SchreibeDebug(text);
    if (Gemeldet().contains(datei))
        return;
    Gemeldet().insert(datei);
    if (AufschubTiefe() > 0)
        Wartende().append(text);
    else if (AktuellerMelder())
        AktuellerMelder()(text);
}

constexpr qint64 HoechstGroesse = 1024 * 1024;
constexpr int SperrFristMs = 5000;

// The file's lock, beside the real file: two running programs changing it
// at the same time take turns, so neither writes over the other's change.
class Sperre
{
public:
    explicit Sperre(const QString &echterPfad) : m_datei(echterPfad + QStringLiteral(".lock")) {}
    // False when another holds it longer than a change takes, or it cannot be made.
    bool hole()
    {
        QElapsedTimer uhr;
        uhr.start();
        while (!m_datei.tryLock(0)) {
            if (m_datei.error() != QLockFile::LockFailedError || uhr.hasExpired(SperrFristMs))
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    // Whether it failed as another program held it.
    bool besetzt() const { return m_datei.error() == QLockFile::LockFailedError; }

private:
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
    if (!gesperrt && !sperre.emplace(pfad).hole())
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
    if (ergebnis.urteil == EigeneDatei::Urteil::NichtVertraut)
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

// Keeps the value for this run when the file cannot take it; says so once.
bool NurFuerDiesenLauf(const QString &datei, const QString &key, const QString &wert, const QString &grund)
{
    Abgelehnt()[datei].insert(key, wert);
    MeldeEinmal(datei, StringUtils::ErsetzeText(grund, QDir::toNativeSeparators(datei)));
    return false;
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
    const QString datei = Datei();
    const QHash<QString, QString> &lauf = datei.isEmpty() ? Laufwerte() : Abgelehnt()[datei];
    if (const auto it = lauf.constFind(key); it != lauf.cend())
        return *it;
    const std::optional<Stand> stand = datei.isEmpty() ? std::nullopt : Lade(datei);
    return stand ? stand->werte.wert(Gruppe, key) : std::nullopt;
}

bool Schreibe(const QString &key, const QString &wert)
{
    const QString datei = Datei();
    if (datei.isEmpty()) {
        Laufwerte().insert(key, wert);
        return true;
    }
    const EigeneDatei::Ergebnis vorher = EigeneDatei::Lies(datei, HoechstGroesse);
    if (!Brauchbar(vorher)) {
        Lade(datei, vorher, false); // says why
        Abgelehnt()[datei].insert(key, wert); // nothing is written through it
        return false;
    }
    const Aufschub aufschub;
    Sperre sperre(vorher.echterPfad);
    if (!sperre.hole())
        return NurFuerDiesenLauf(datei, key, wert, sperre.besetzt() ? ResBesetzt() : ResNichtGespeichert());
    std::optional<Stand> stand = Lade(datei, EigeneDatei::Lies(datei, HoechstGroesse), true);
    if (!stand) {
        Abgelehnt()[datei].insert(key, wert);
        return false;
    }
    if (stand->echterPfad != vorher.echterPfad) // its link was changed meanwhile: another file's lock
        return NurFuerDiesenLauf(datei, key, wert, ResNichtGespeichert());
    if (stand->werte.setze(Gruppe, key, wert) && !Ersetze(*stand))
        return NurFuerDiesenLauf(datei, key, wert, ResNichtGespeichert());
    Abgelehnt()[datei].remove(key);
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
                                      "was started: the print-spooler and update settings you chose before need "
                                      "to be chosen again."));
}

QString ResNichtGespeichert()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtGespeichert",
                       QStringLiteral("Your settings cannot be stored in \"^1\": the file cannot be read or "
                                      "written. The print-spooler and update settings you change hold until "
                                      "^P quits."));
}

QString ResBesetzt()
{
    return Lokalisiert("BenutzerEinstellungen.ResBesetzt",
                       QStringLiteral("Your settings cannot be stored in \"^1\" now: another running ^P keeps "
                                      "changing it. The print-spooler and update settings you change hold until "
                                      "^P quits."));
}

QString ResNichtLesbar()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtLesbar",
                       QStringLiteral("Your settings file \"^1\" cannot be read. Until it can, ^P uses its built-in "
                                      "print-spooler and update settings and checks for updates only when you "
                                      "ask; the settings you change hold until ^P quits."));
}

QString ResNichtVertraut()
{
    return Lokalisiert("BenutzerEinstellungen.ResNichtVertraut",
                       QStringLiteral("Your settings file \"^1\" is not used: it or its folder belongs to someone "
                                      "else or can be changed by other users of this computer. Until only you can "
                                      "change it, ^P uses its built-in print-spooler and update settings and "
                                      "checks for updates only when you ask; the settings you change hold until "
                                      "^P quits."));
}

void VergissLaufwerte()
{
    Laufwerte().clear();
    Abgelehnt().clear();
    Gemeldet().clear();
}

} // namespace BenutzerEinstellungen
