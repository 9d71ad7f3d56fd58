#include "Hilfe.h"

#include "HilfeFenster.h"
#include "HilfeOrdner.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Plattform.h"
#include "core/Resourcen.h"
#include "widgets/Fortschritt.h"

#include <QApplication>
#include "widgets/LinkOeffner.h"
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace Hilfe {

namespace {

std::unique_ptr<HilfeOrdner> g_ordner; // the help engine: unpacked once per run
QPointer<HilfeFenster> g_fenster;
QString g_programmOrdner;

// The file beside the program or in the installed data folder, where the
// start-up found it.
QString ProgrammDatei(const QString &name)
{
    if (g_programmOrdner.isEmpty())
        return Hilfsroutinen::FindeDatei(name);
    return QDir(g_programmOrdner).filePath(name);
}

} // namespace

void Starten()
{
    if (GlobaleDaten::HelpAvailable) {
        if (!g_ordner) {
            Fortschritt *fortschritt = Fortschritt::Fenster();
            fortschritt->show();
            fortschritt->SetzeStart(Lokalisiert("app.ResInitialisiereHilfe", QStringLiteral("Initilize Help...")), 0);
            g_ordner = HilfeOrdner::Entpacke(ProgrammDatei(Resourcen::ResHelpDatei()));
            fortschritt->close();
        }
        HilfeStarten(QStringLiteral("001-Einleitung.html"));
        return;
    }
    if (GlobaleDaten::DokuAvailable) {
        const QString doku = ProgrammDatei(GlobaleDaten::DokuDatei());
        if (!QFileInfo(doku).isFile())
            return;
        LinkOeffner::OeffneDatei(doku);
    }
}

void HilfeStarten(const QString &datei)
{
    if (g_fenster)
        g_fenster->close();
    // A missing or damaged help file opens no window; the item stays usable.
    if (!g_ordner || !g_ordner->LeseVerzeichnisse())
        return;
    g_fenster = new HilfeFenster(*g_ordner, datei);
    g_fenster->show();
}

HilfeFenster *Fenster()
{
    return g_fenster;
}

void LoescheHilfeDateien()
{
    delete g_fenster;
    g_ordner.reset(); // the temporary folder goes with it
}

void SetzeProgrammOrdner(const QString &folder)
{
    g_programmOrdner = folder;
}

} // namespace Hilfe
