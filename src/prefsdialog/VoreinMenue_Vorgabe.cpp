// Page 5, "Default values": the eighteen kinds as a column of toggle
// buttons, one kind's values in the list, edited in place, inserted and
// deleted. A kind is written when the user turns to another and by OK.
#include "VoreinMenue.h"

#include "db/VorgabeDaten.h"
#include "refdata/VorgabeListe.h"
#include "refdata/VorgabeVerwalten.h"
#include "refdata/WertListe.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const char *const ArtNamen[] = {"Hersteller", "Haendler",   "Epoche",      "Gesellschaft",    "Tender",
                                "Achsfolge",  "Bewertung",  "Ort",         "Lackierung",      "Decoder",
                                "Gleissystem", "Lieferant", "Geschwindigkeit", "Stromsystem", "Aktion",
                                "Ersatzteil", "Funktion",   "Zugbildung"};

} // namespace

QString VoreinMenue::VorgabeNr2Name(int n)
{
    if (n < 1 || n > VorgabeArten)
        return {};
    return QString::fromLatin1(ArtNamen[n - 1]);
}

void VoreinMenue::SetVorgabeTab(int n)
{
    // A kind that could not be saved stays shown, with the user's edits.
    const int gezeigt = ErstelleVorgabeListe(n) ? n : m_letztVorgabeAktiv;
    for (int i = 0; i < VorgabeArten; ++i)
        if (m_vorgabeButton[size_t(i)]->isChecked() != (i == gezeigt))
            m_vorgabeButton[size_t(i)]->setChecked(i == gezeigt);
}

bool VoreinMenue::ErstelleVorgabeListe(int n)
{
    if (!SpeichereVorgabeListe()) {
        Meldung(VorgabeVerwalten::ResSpeicherFehler());
        return false;
    }
    const auto zeilen = VorgabeDaten::Lese(VorgabeNr2Name(n + 1));
    m_vorgabeLesbar = zeilen.has_value();
    {
        const QSignalBlocker sperre(m_vorgabeliste);
        VorgabeListe::Fuelle(m_vorgabeliste, zeilen.value_or(QList<VorgabeDaten::Zeile>{}), m_vorgabeLesbar);
    }
    m_vorgabeEinfuegen->setEnabled(m_vorgabeLesbar);
    m_dirty.vorgabe = false;
    m_letztVorgabeAktiv = n;
    DimVorgabeWerte();
    return true;
}

// The shown kind when it was changed: changed rows, new rows and tombstones
// for the rows taken out, in one transaction (joining OK's when it runs).
bool VoreinMenue::SpeichereVorgabeListe()
{
    m_vorgabeliste->BeendeBearbeitung();
    if (!m_dirty.vorgabe || !m_vorgabeLesbar)
        return true;
    return VorgabeDaten::Speichere(VorgabeNr2Name(m_letztVorgabeAktiv + 1), VorgabeListe::Zeilen(m_vorgabeliste));
}

void VoreinMenue::DimVorgabeWerte()
{
    m_vorgabeLoeschen->setEnabled(m_vorgabeLesbar && !m_vorgabeliste->selectedItems().isEmpty());
}

void VoreinMenue::EinfuegeVorgabe()
{
    if (!m_vorgabeLesbar)
        return;
    m_dirty.vorgabe = true;
    VorgabeListe::FuegeNeuEin(m_vorgabeliste);
}

void VoreinMenue::LoescheVorgabe()
{
    if (!VorgabeListe::LoescheGewaehlte(m_vorgabeliste, this))
        return;
    m_dirty.vorgabe = true;
    DimVorgabeWerte();
}
