#include "LinkOeffner.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "widgets/DialogDienst.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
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
