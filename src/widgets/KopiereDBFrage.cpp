/*
 * Builds the two copy questions on the FrageDialog frame and runs the chosen copy when OK is
 * pressed. The base class lays out Cancel and OK and stores the copy's status. Each subclass picks
 * the window width, the texts and the direction of the copy in KopiereDB. Frage creates the right
 * subclass, runs it modally and returns the stored status.
 */
#include "KopiereDBFrage.h"

#include "core/Debug.h"
#include "core/QuitRequest.h"
#include "core/StringUtils.h"
#include "core/Resourcen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterAnzeige.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

KopiereDBFrage::KopiereDBFrage(QWidget *parent, int breite, const QString &titel, const QString &text)
    : FrageDialog(parent, {breite, 109}, titel, {61, 20, breite - 81, 40}, text, false)
{
    // Cancel's answer does nothing, so m_ergebnis stays empty and Ergebnis() reports no outcome;
    // SetzeAbbrechenKnopf routes Escape to this button.
    QPushButton *abbrechen = NeuerKnopf(Resourcen::ResAbbrechen(), breite - 220, 69, [] {});
    QPushButton *ok = NeuerKnopf(u"OK"_s, breite - 110, 69, [this] {
        // A copy that a quit request ends half way counts as failed.
        m_ergebnis = DatenbankKopie::Status::Fehlgeschlagen;
        FensterAnzeige fenster(this);
        // Progress goes to the display set by SetzeAnzeige if there is one, or else to a window
        // display made for this dialog.
        m_ergebnis = KopiereDB(m_anzeige ? *m_anzeige : fenster);
    });
    ok->setDefault(true);
    SetzeAbbrechenKnopf(abbrechen);
    setTabOrder(abbrechen, ok);
    DialogHilfsroutinen::DialogPrepare(this, ok, abbrechen);
}

std::optional<DatenbankKopie::Status> KopiereDBFrage::Frage(QWidget *parent, bool zumServer)
{
    std::unique_ptr<KopiereDBFrage> frage;
    if (zumServer)
        frage = std::make_unique<KopiereDBServer>(parent);
    else
        frage = std::make_unique<KopiereDBLokal>(parent);
    frage->exec();
    // This check runs after exec returns, so a quit requested during the dialog ends the caller
    // here, before any outcome is returned.
    Quit::ThrowIfRequested();
    return frage->Ergebnis();
}

KopiereDBServer::KopiereDBServer(QWidget *parent)
    : KopiereDBFrage(parent, 461, DatenbankKopie::ResServerFensterTitel(), DatenbankKopie::ResServerMeldung())
{
}

DatenbankKopie::Status KopiereDBServer::KopiereDB(Arbeitsanzeige &anzeige)
{
    // Only the upward copy is given the program version.
    return DatenbankKopie::KopiereLokalZumServer(anzeige, StringUtils::GetProgVersion());
}

KopiereDBLokal::KopiereDBLokal(QWidget *parent)
    : KopiereDBFrage(parent, 523, DatenbankKopie::ResLokalFensterTitel(), DatenbankKopie::ResLokalMeldung())
{
}

DatenbankKopie::Status KopiereDBLokal::KopiereDB(Arbeitsanzeige &anzeige)
{
    return DatenbankKopie::KopiereServerZuLokal(anzeige);
}
