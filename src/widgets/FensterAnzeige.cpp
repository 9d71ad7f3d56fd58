/*
 * Reports a long database run through the shared progress window and the program's dialogs. Start
 * opens or reuses the progress window and marks it open. StartAbbrechbar also adds a Cancel button
 * and an AbbrechbarerLauf that lets the button and the progress window through. Gestoppt yields
 * once per call and reports a cancel, and Ende drops the run and closes the window, so Start or
 * StartAbbrechbar comes first and Ende last.
 */
#include "FensterAnzeige.h"

#include "core/AbbrechbarerLauf.h"
#include "core/DoEvents.h"
#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "widgets/DialogDienst.h"
#include "widgets/Fortschritt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

FensterAnzeige::FensterAnzeige(QWidget *parent)
    : m_parent(parent)
{
}

FensterAnzeige::~FensterAnzeige() = default;

void FensterAnzeige::Start(const QString &hinweis, int maximum)
{
    Fortschritt::Fenster()->SetzeStart(hinweis, maximum);
    // Weiter and Ende use the window only while this is set, because Fortschritt::Fenster would
    // otherwise open a new one.
    m_offen = true;
}

void FensterAnzeige::Weiter()
{
    if (m_offen)
        Fortschritt::Fenster()->Weiter();
}

void FensterAnzeige::StartAbbrechbar(const QString &hinweis, int maximum)
{
    Start(hinweis, maximum);
    m_lauf = std::make_unique<AbbrechbarerLauf>();
    Fortschritt *fenster = Fortschritt::Fenster();
    QPushButton *abbrechen = fenster->ZeigeAbbrechen();
    m_lauf->LasseDurch(abbrechen);
    m_lauf->LasseDurch(fenster->windowHandle());
    // A click only sets the stop. Gestoppt reads it on its next call.
    QObject::connect(abbrechen, &QPushButton::clicked, m_lauf.get(), &AbbrechbarerLauf::Stoppe);
    // Drawn before the run's first step, not at its first yield after the
    // window system mapped the window: a few event-loop turns at the most.
    QElapsedTimer warten;
    warten.start();
    // Waits at most 100 ms, in turns of up to 5 ms, for the window to become exposed. User input
    // is held back meanwhile.
    while (!fenster->windowHandle()->isExposed() && warten.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    fenster->repaint();
}

bool FensterAnzeige::Gestoppt()
{
    // A run without Cancel only processes pending events and never reports a stop.
    if (!m_lauf) {
        DoEvents();
        return false;
    }
    m_lauf->Yield();
    return m_lauf->Abbruch();
}

void FensterAnzeige::Ende()
{
    // The run ends first, then the window closes. Without Start the window stays untouched.
    m_lauf.reset();
    if (m_offen)
        Fortschritt::Fenster()->close();
    m_offen = false;
}

void FensterAnzeige::Meldung(const QString &text)
{
    WidgetDienste::Dialoge()->Meldung(m_parent, QMessageBox::Warning, GlobaleDaten::ProgName(), text,
                                      QMessageBox::Ok);
}

QString FensterAnzeige::WaehleDatenbankDatei()
{
    return WidgetDienste::Dialoge()->DateiOeffnen(m_parent, QString(), QDir::homePath(),
                                                  FileTypes::NameFilters(u"Datenbank"_s).join(u";;"_s));
}

QString FensterAnzeige::WaehleOrdner(const QString &titel, const QString &prompt)
{
    return WidgetDienste::Dialoge()->OrdnerWaehlen(m_parent, titel + u" - "_s + prompt, QDir::homePath());
}
