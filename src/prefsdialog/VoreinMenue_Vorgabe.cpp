// Page 5, "Default values": the eighteen kinds as a column of toggle
// buttons, one kind's values in the list, edited in place, inserted and
// deleted. A kind is written when the user turns to another and by OK.
#include "VoreinMenue.h"

#include "core/Resourcen.h"
#include "db/UniqueID.h"
#include "refdata/VorgabeDaten.h"
#include "refdata/VorgabeVerwalten.h"
#include "refdata/VorgabeVerwendung.h"
#include "refdata/WertListe.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The hidden cells of a row: the record ID and the twelve address columns.
constexpr int IdRolle = Qt::UserRole;
constexpr int ZusatzRolle = Qt::UserRole + 1;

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
        m_vorgabeliste->clear();
        for (const VorgabeDaten::Zeile &z : zeilen.value_or(QList<VorgabeDaten::Zeile>{})) {
            auto *eintrag = new QListWidgetItem(z.wert, m_vorgabeliste);
            eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
            eintrag->setData(IdRolle, z.id);
            eintrag->setData(ZusatzRolle, QStringList(z.zusatz.begin(), z.zusatz.end()));
        }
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
    QList<VorgabeDaten::Zeile> zeilen;
    for (int i = 0; i < m_vorgabeliste->count(); ++i) {
        const QListWidgetItem *eintrag = m_vorgabeliste->item(i);
        VorgabeDaten::Zeile z{eintrag->text(), eintrag->data(IdRolle).toString(), {}};
        const QStringList zusatz = eintrag->data(ZusatzRolle).toStringList();
        for (int k = 0; k < VorgabeDaten::ZusatzAnzahl; ++k)
            z.zusatz[k] = zusatz.value(k);
        zeilen.append(z);
    }
    return VorgabeDaten::Speichere(VorgabeNr2Name(m_letztVorgabeAktiv + 1), zeilen);
}

void VoreinMenue::DimVorgabeWerte()
{
    m_vorgabeLoeschen->setEnabled(m_vorgabeLesbar && !m_vorgabeliste->selectedItems().isEmpty());
}

void VoreinMenue::EinfuegeVorgabe()
{
    if (!m_vorgabeLesbar)
        return;
    auto *eintrag = new QListWidgetItem(Resourcen::ResNeuEintrag(), m_vorgabeliste);
    eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
    eintrag->setData(IdRolle, Hilfsroutinen::GetUniqueID());
    eintrag->setData(ZusatzRolle, QStringList(VorgabeDaten::ZusatzAnzahl));
    m_dirty.vorgabe = true;
    m_vorgabeliste->sortItems();
    m_vorgabeliste->setCurrentItem(eintrag);
    m_vorgabeliste->scrollToItem(eintrag);
    m_vorgabeliste->editItem(eintrag);
}

void VoreinMenue::LoescheVorgabe()
{
    const QList<QListWidgetItem *> gewaehlt = m_vorgabeliste->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    QListWidgetItem *eintrag = gewaehlt.first();
    if (VorgabeVerwendung::IstVerwendet(eintrag->data(IdRolle).toString())) {
        Meldung(Resourcen::ResVorgabeVorhanden());
        return;
    }
    delete eintrag;
    m_dirty.vorgabe = true;
    DimVorgabeWerte();
}
