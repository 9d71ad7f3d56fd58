#include "LinkOeffner.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "widgets/DialogDienst.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace LinkOeffner {

namespace {

Oeffner &Aktuell()
{
    static Oeffner oeffner;
    return oeffner;
}

DateiOeffner &AktuellerDateiOeffner()
{
    static DateiOeffner oeffner;
    return oeffner;
}

// How long a file's opening may keep the window from the user's input.
constexpr int XdgWarteMs = 3000;

// xdg-open says whether a program took the file: 0 when one did, another
// code when none is set up for it (3) or the one set up failed (4), which
// QDesktopServices cannot tell as it only starts xdg-open. On a desktop
// xdg-open does not know it stays while the program it started runs: after
// a short wait the file counts as opened and xdg-open is left to run. The
// window still repaints meanwhile. Without xdg-open, QDesktopServices.
bool OeffneMitXdg(const QString &pfad)
{
    auto *prozess = new QProcess;
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->setStandardInputFile(QProcess::nullDevice());
    QEventLoop schleife;
    QObject::connect(prozess, &QProcess::finished, &schleife, &QEventLoop::quit);
    prozess->start(QStringLiteral("xdg-open"), {pfad});
    if (!prozess->waitForStarted()) {
        delete prozess;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
    }
    QTimer::singleShot(XdgWarteMs, &schleife, &QEventLoop::quit);
    if (prozess->state() != QProcess::NotRunning)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    if (prozess->state() != QProcess::NotRunning) {
        QObject::disconnect(prozess, nullptr, &schleife, nullptr);
        QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
        return true; // still running: it started a program
    }
    const bool ok = prozess->exitStatus() == QProcess::NormalExit && prozess->exitCode() == 0;
    delete prozess;
    return ok;
}

bool Erlaubt(const QUrl &url)
{
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == u"http" || schema == u"https" || schema == u"mailto");
}

} // namespace

std::optional<QUrl> WebLink(const QString &text)
{
    const QString adresse = text.trimmed();
    if (adresse.isEmpty())
        return std::nullopt;
    const QUrl url(adresse.contains(u"://") ? adresse : QStringLiteral("http://") + adresse, QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != u"http" && schema != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl MailLink(const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    return url;
}

bool Oeffne(const QUrl &url)
{
    if (!Erlaubt(url))
        return false;
    if (const Oeffner &oeffner = Aktuell())
        return oeffner(url);
    return QDesktopServices::openUrl(url);
}

QString ResNichtGeoeffnet()
{
    return Lokalisiert("LinkOeffner.ResNichtGeoeffnet",
                       QStringLiteral("The address ^1 could not be opened.\r\r"
                                      "Please check that a web browser and a mail program are set up."));
}

bool OeffneOderMelde(const QUrl &url, QWidget *parent)
{
    if (Oeffne(url))
        return true;
    QString text = ResNichtGeoeffnet();
    text.replace(QStringLiteral("^1"), url.toDisplayString()).replace(u'\r', u'\n');
    WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(), text, QMessageBox::Ok);
    return false;
}

void SetzeOeffner(Oeffner opener)
{
    Aktuell() = std::move(opener);
}

QString DateiVerweigert(const QString &pfad)
{
    const QFileInfo datei(pfad);
    if (pfad.isEmpty() || !datei.exists())
        return Lokalisiert("app.ResDateiFehlt", QStringLiteral("The file \"%1\" does not exist.")).arg(pfad);
    // Links are followed: what counts is the file they lead to.
    const QFileInfo ziel(datei.canonicalFilePath());
    if (!ziel.isFile())
        return Lokalisiert("app.ResKeineDatei", QStringLiteral("\"%1\" is not a document file.")).arg(pfad);
    if (ziel.isExecutable() || ziel.suffix().compare(u"desktop", Qt::CaseInsensitive) == 0)
        return Lokalisiert("app.ResProgrammDatei",
                           QStringLiteral("\"%1\" is a program, not a document, and is not opened.")).arg(pfad);
    return {};
}

bool OeffneDatei(const QString &pfad, QWidget *parent)
{
    const QString grund = DateiVerweigert(pfad);
    if (!grund.isEmpty()) {
        WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(), grund,
                                          QMessageBox::Ok);
        return false;
    }
    if (const DateiOeffner &oeffner = AktuellerDateiOeffner())
        return oeffner(pfad);
    return OeffneMitXdg(pfad);
}

QString ResKeinProgramm()
{
    return Lokalisiert("LinkOeffner.ResKeinProgramm",
                       QStringLiteral("No program is set up to open \"^1\".\r\rThe file was saved in the "
                                      "folder \"^2\"."));
}

bool OeffneDateiOderMelde(const QString &pfad, QWidget *parent)
{
    const bool verweigert = !DateiVerweigert(pfad).isEmpty();
    if (OeffneDatei(pfad, parent))
        return true;
    if (verweigert)
        return false; // it had its own message
    // Placeholders filled in one pass: a name may hold "^2" itself.
    const QFileInfo datei(pfad);
    const QString text = ResKeinProgramm()
                             .replace(QStringLiteral("^1"), QStringLiteral("%1"))
                             .replace(QStringLiteral("^2"), QStringLiteral("%2"))
                             .replace(u'\r', u'\n')
                             .arg(datei.fileName(), QDir::toNativeSeparators(datei.absolutePath()));
    WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(), text, QMessageBox::Ok);
    return false;
}

void SetzeDateiOeffner(DateiOeffner opener)
{
    AktuellerDateiOeffner() = std::move(opener);
}

} // namespace LinkOeffner
