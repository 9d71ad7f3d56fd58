#include "LinkOeffner.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "widgets/DialogDienst.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPointer>
#include <QWidget>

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

// What became of a file handed to the opener.
enum class Ausgang { Geoeffnet, KeinProgramm, ProgrammGescheitert };

// xdg-open's answer (see XdgLauf): a crash and codes other than 0 and 4
// count as no program for the file.
Ausgang XdgAusgang(int code, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit)
        return Ausgang::KeinProgramm;
    return code == 0 ? Ausgang::Geoeffnet : code == 4 ? Ausgang::ProgrammGescheitert : Ausgang::KeinProgramm;
}

// One run of xdg-open, which says whether a program took the file: 0 when
// one did, another code when none is set up for it (3) or the one set up
// failed (4), which QDesktopServices cannot tell as it only starts xdg-open.
// It runs without holding the window: on a desktop it may stay as long as the
// program it started, and on a busy machine its answer may come late. The run
// belongs to the application, as it may outlive the window that started it,
// and is gone when xdg-open ends; on quit an xdg-open still waiting for its
// program is ended without a word. Without xdg-open, QDesktopServices.
class XdgLauf : public QObject
{
public:
    XdgLauf(const QString &pfad, std::function<void(Ausgang)> scheitert)
        : QObject(QCoreApplication::instance()), m_prozess(new QProcess(this)), m_scheitert(std::move(scheitert))
    {
        m_prozess->setProcessChannelMode(QProcess::ForwardedChannels);
        m_prozess->setStandardInputFile(QProcess::nullDevice());
        connect(m_prozess, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            Ende(XdgAusgang(code, status));
        });
        connect(m_prozess, &QProcess::errorOccurred, this, [this, pfad](QProcess::ProcessError fehler) {
            if (fehler == QProcess::FailedToStart)
                Ende(QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)) ? Ausgang::Geoeffnet
                                                                           : Ausgang::KeinProgramm);
        });
        m_prozess->start(QStringLiteral("xdg-open"), {pfad});
    }
    ~XdgLauf() override
    {
        m_prozess->disconnect(this);
        if (m_prozess->state() != QProcess::NotRunning) {
            m_prozess->kill();
            m_prozess->waitForFinished();
        }
    }

private:
    void Ende(Ausgang ausgang)
    {
        m_prozess->disconnect(this);
        deleteLater();
        const std::function<void(Ausgang)> scheitert = std::move(m_scheitert);
        if (ausgang != Ausgang::Geoeffnet && scheitert)
            scheitert(ausgang);
    }

    QProcess *m_prozess;
    std::function<void(Ausgang)> m_scheitert;
};

// Hands the file to the opener. False when it failed at once; scheitert is
// called with the reason when it fails later on.
bool Starte(const QString &pfad, std::function<void(Ausgang)> scheitert)
{
    if (const DateiOeffner &oeffner = AktuellerDateiOeffner())
        return oeffner(pfad);
    new XdgLauf(pfad, std::move(scheitert));
    return true;
}

// Says why the file is not opened; false then.
bool DateiErlaubt(const QString &pfad, QWidget *parent)
{
    const QString grund = DateiVerweigert(pfad);
    if (grund.isEmpty())
        return true;
    WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(), grund, QMessageBox::Ok);
    return false;
}

// Why the file was not opened, on the window that asked if it is still
// shown, else on none.
void MeldeNichtGeoeffnet(const QString &pfad, QWidget *fenster, Ausgang ausgang)
{
    if (fenster && !fenster->window()->isVisible())
        fenster = nullptr;
    // Filled in one pass: a name may hold "^2" itself.
    const QFileInfo datei(pfad);
    const QString vorlage =
        (ausgang == Ausgang::ProgrammGescheitert ? ResProgrammGescheitert() : ResKeinProgramm()).replace(u'\r', u'\n');
    const QString text =
        StringUtils::ErsetzeTextEinmal(vorlage, {datei.fileName(), QDir::toNativeSeparators(datei.absolutePath())});
    WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, GlobaleDaten::ProgName(), text, QMessageBox::Ok);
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
    return DateiErlaubt(pfad, parent) && Starte(pfad, {});
}

QString ResKeinProgramm()
{
    return Lokalisiert("LinkOeffner.ResKeinProgramm",
                       QStringLiteral("No program is set up to open \"^1\".\r\rThe file was saved in the "
                                      "folder \"^2\"."));
}

QString ResProgrammGescheitert()
{
    return Lokalisiert("LinkOeffner.ResProgrammGescheitert",
                       QStringLiteral("The program set up to open \"^1\" could not open it.\r\rThe file was saved "
                                      "in the folder \"^2\"."));
}

bool OeffneDateiOderMelde(const QString &pfad, QWidget *parent)
{
    if (!DateiErlaubt(pfad, parent))
        return false;
    auto melde = [pfad, fenster = QPointer<QWidget>(parent)](Ausgang ausgang) {
        MeldeNichtGeoeffnet(pfad, fenster, ausgang);
    };
    if (Starte(pfad, melde))
        return true;
    melde(Ausgang::KeinProgramm);
    return false;
}

void SetzeDateiOeffner(DateiOeffner opener)
{
    AktuellerDateiOeffner() = std::move(opener);
}

} // namespace LinkOeffner
