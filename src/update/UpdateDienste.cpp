/*
 * Holds the update's shared settings in file-local variables, each with a getter and a setter, so
 * tests can put in their own program folder, quit action and time limits. The getters fall back to
 * the real folder and to fixed defaults, and the network access is created once, on first use.
 */
#include "UpdateDienste.h"

#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "widgets/DialogDienst.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace UpdateDienste {

namespace {

QString g_programmOrdner;
std::function<void(bool)> g_beenden;
int g_zeitLimit = 60000;
int g_frist = 8000;

} // namespace

QNetworkAccessManager &Netz()
{
    // Created again if the application object has already deleted it.
    static QPointer<QNetworkAccessManager> netz;
    if (!netz)
        netz = new QNetworkAccessManager(QCoreApplication::instance());
    return *netz;
}

QString ProgrammOrdner()
{
    // An empty setting means none was set, so the folder of the running program is used.
    return g_programmOrdner.isEmpty() ? QCoreApplication::applicationDirPath() : g_programmOrdner;
}

void SetzeProgrammOrdner(const QString &ordner)
{
    g_programmOrdner = ordner;
}

void Beenden(bool ohneSchliessen)
{
    // A set quit action replaces the real one entirely; ForceQuit is then never touched.
    if (g_beenden) {
        g_beenden(ohneSchliessen);
        return;
    }
    if (ohneSchliessen)
        GlobaleDaten::ForceQuit = true;
    Quit::Request();
}

void SetzeBeenden(std::function<void(bool)> beenden)
{
    g_beenden = std::move(beenden);
}

int ZeitLimit()
{
    return g_zeitLimit;
}

void SetzeZeitLimit(int millisekunden)
{
    g_zeitLimit = millisekunden;
}

int Frist()
{
    return g_frist;
}

void SetzeFrist(int millisekunden)
{
    g_frist = millisekunden;
}

void Meldung(const QString &text)
{
    QString zeilen = text;
    // "\r\n" is replaced first so that a pair becomes one line break: "a\r\nb\rc" gives "a\nb\nc".
    zeilen.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    WidgetDienste::Dialoge()->Meldung(QApplication::activeWindow(), QMessageBox::Information,
                                      GlobaleDaten::ProgName(), zeilen, QMessageBox::Ok);
}

} // namespace UpdateDienste
