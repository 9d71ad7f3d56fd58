/*
 * Shows and edits one kind of default value. The caller creates the dialog, calls Setze to set the
 * title and kind and read the list, runs exec, then calls Lese. Insert and Delete change only the
 * shown list. OK ends any open edit and writes the whole list. Only a successful write sets
 * m_gespeichert, so Lese returns the last edited text only after a successful write. After Cancel,
 * or when the list could not be read or saved, Lese returns an empty string.
 */
#include "VorgabeVerwalten.h"

#include "db/VorgabeDaten.h"
#include "db/VorgabeVerwendung.h"

#include "refdata/VorgabeListe.h"
#include "WertListe.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

VorgabeVerwalten::VorgabeVerwalten(QWidget *parent)
    : QDialog(parent)
    , m_hauptliste(new WertListe(this))
    , m_einfuegen(new QPushButton(Resourcen::ResEinfuegen(), this))
    , m_loeschen(new QPushButton(Resourcen::ResLoeschen(), this))
    , m_abbrechen(new QPushButton(Resourcen::ResAbbrechen(), this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    // The title still holds its placeholder here; Setze fills it in with the display name.
    setWindowTitle(ResFenstertitel());
    setFixedSize(425, 410);
    m_hauptliste->setGeometry(20, 20, 280, 370);
    m_einfuegen->setGeometry(315, 20, 90, 20);
    m_loeschen->setGeometry(315, 60, 90, 20);
    m_abbrechen->setGeometry(315, 302, 90, 20);
    m_ok->setGeometry(315, 342, 90, 20);
    // Only OK is a default button. The other buttons have auto-default turned off, so Return
    // activates OK rather than a button that had the focus.
    m_ok->setDefault(true);
    m_einfuegen->setAutoDefault(false);
    m_loeschen->setAutoDefault(false);
    m_abbrechen->setAutoDefault(false);
    connect(m_einfuegen, &QPushButton::clicked, this, &VorgabeVerwalten::Einfuegen_Action);
    connect(m_loeschen, &QPushButton::clicked, this, &VorgabeVerwalten::Loeschen_Action);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &VorgabeVerwalten::OK_Action);
    connect(m_hauptliste, &QListWidget::itemSelectionChanged, this, &VorgabeVerwalten::DimTasten);
    // Every finished edit records its text for Lese and re-sorts the list, so a renamed value
    // moves into order.
    connect(m_hauptliste, &WertListe::BearbeitungBeendet, this, [this](QListWidgetItem *eintrag) {
        m_aenderWert = eintrag->text();
        m_hauptliste->sortItems();
    });
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
}

QString VorgabeVerwalten::ResFenstertitel()
{
    return Lokalisiert("VorgabeVerwalten.ResFenstertitel", u"Administer default values (^1)"_s);
}

QString VorgabeVerwalten::ResSpeicherFehler()
{
    return Lokalisiert("VorgabeVerwalten.ResSpeicherFehler",
                       u"The default values could not be saved. Nothing has been changed."_s);
}

void VorgabeVerwalten::Setze(const QString &displayName, const QString &art)
{
    setWindowTitle(StringUtils::ErsetzeText(ResFenstertitel(), displayName));
    m_vorgabefeldName = art;
    // Clears any text kept from a previous edit before the list is read.
    m_aenderWert.clear();
    ErstelleListe();
}

QString VorgabeVerwalten::Lese() const
{
    return m_gespeichert ? m_aenderWert : QString();
}

void VorgabeVerwalten::ErstelleListe()
{
    const auto zeilen = VorgabeDaten::Lese(m_vorgabefeldName);
    // A list that could not be read is shown empty and never saved: it would
    // replace values the user never saw.
    m_lesbar = zeilen.has_value();
    VorgabeListe::Fuelle(m_hauptliste, zeilen.value_or(QList<VorgabeDaten::Zeile>{}), m_lesbar);
    m_einfuegen->setEnabled(m_lesbar);
    DimTasten();
}

void VorgabeVerwalten::DimTasten()
{
    // A list that could not be read has no rows, so a selection alone decides whether Delete is
    // enabled.
    m_loeschen->setEnabled(!m_hauptliste->selectedItems().isEmpty());
}

void VorgabeVerwalten::Einfuegen_Action()
{
    VorgabeListe::FuegeNeuEin(m_hauptliste);
}

void VorgabeVerwalten::Loeschen_Action()
{
    if (VorgabeListe::LoescheGewaehlte(m_hauptliste, this))
        DimTasten();
}

bool VorgabeVerwalten::SpeichereListe()
{
    // The && stops here for an unreadable list: it is never written and counts as a failed save,
    // so OK keeps the dialog open.
    return m_lesbar && VorgabeDaten::Speichere(m_vorgabefeldName, VorgabeListe::Zeilen(m_hauptliste));
}

void VorgabeVerwalten::OK_Action()
{
    // Commits a still-open editor first, so Zeilen sees the typed text and m_aenderWert receives
    // it through BearbeitungBeendet.
    m_hauptliste->BeendeBearbeitung();
    if (!SpeichereListe()) {
        // The dialog stays open with the user's list, so nothing typed is lost.
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Critical, GlobaleDaten::ProgName(),
                                          ResSpeicherFehler(), QMessageBox::Ok);
        return;
    }
    // Set only after a successful write; Lese depends on it.
    m_gespeichert = true;
    accept();
}
