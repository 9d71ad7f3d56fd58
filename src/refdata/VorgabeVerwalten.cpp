#include "VorgabeVerwalten.h"

#include "db/VorgabeDaten.h"
#include "db/VorgabeVerwendung.h"
#include "WertListe.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/UniqueID.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The hidden cells of a row: the record ID and the twelve address columns.
constexpr int IdRolle = Qt::UserRole;
constexpr int ZusatzRolle = Qt::UserRole + 1;

QString Zeilen(QString text)
{
    return text.replace(u'\r', u'\n');
}

} // namespace

VorgabeVerwalten::VorgabeVerwalten(QWidget *parent)
    : QDialog(parent)
    , m_hauptliste(new WertListe(this))
    , m_einfuegen(new QPushButton(Resourcen::ResEinfuegen(), this))
    , m_loeschen(new QPushButton(Resourcen::ResLoeschen(), this))
    , m_abbrechen(new QPushButton(Resourcen::ResAbbrechen(), this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setWindowTitle(ResFenstertitel());
    setFixedSize(425, 410);
    m_hauptliste->setGeometry(20, 20, 280, 370);
    m_einfuegen->setGeometry(315, 20, 90, 20);
    m_loeschen->setGeometry(315, 60, 90, 20);
    m_abbrechen->setGeometry(315, 302, 90, 20);
    m_ok->setGeometry(315, 342, 90, 20);
    m_ok->setDefault(true);
    m_einfuegen->setAutoDefault(false);
    m_loeschen->setAutoDefault(false);
    m_abbrechen->setAutoDefault(false);
    connect(m_einfuegen, &QPushButton::clicked, this, &VorgabeVerwalten::Einfuegen_Action);
    connect(m_loeschen, &QPushButton::clicked, this, &VorgabeVerwalten::Loeschen_Action);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &VorgabeVerwalten::OK_Action);
    connect(m_hauptliste, &QListWidget::itemSelectionChanged, this, &VorgabeVerwalten::DimTasten);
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
    m_aenderWert.clear();
    ErstelleListe();
}

QString VorgabeVerwalten::Lese() const
{
    return m_gespeichert ? m_aenderWert : QString();
}

void VorgabeVerwalten::ErstelleListe()
{
    m_hauptliste->clear();
    const auto zeilen = VorgabeDaten::Lese(m_vorgabefeldName);
    for (const VorgabeDaten::Zeile &z : zeilen.value_or(QList<VorgabeDaten::Zeile>{})) {
        auto *eintrag = new QListWidgetItem(z.wert, m_hauptliste);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
        eintrag->setData(IdRolle, z.id);
        eintrag->setData(ZusatzRolle, QStringList(z.zusatz.begin(), z.zusatz.end()));
    }
    DimTasten();
}

void VorgabeVerwalten::DimTasten()
{
    m_loeschen->setEnabled(!m_hauptliste->selectedItems().isEmpty());
}

void VorgabeVerwalten::Einfuegen_Action()
{
    auto *eintrag = new QListWidgetItem(Resourcen::ResNeuEintrag(), m_hauptliste);
    eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
    eintrag->setData(IdRolle, Hilfsroutinen::GetUniqueID());
    eintrag->setData(ZusatzRolle, QStringList(VorgabeDaten::ZusatzAnzahl));
    m_hauptliste->sortItems();
    m_hauptliste->scrollToItem(eintrag);
    m_hauptliste->editItem(eintrag);
}

void VorgabeVerwalten::Loeschen_Action()
{
    const QList<QListWidgetItem *> gewaehlt = m_hauptliste->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    QListWidgetItem *eintrag = gewaehlt.first();
    if (VorgabeVerwendung::IstVerwendet(eintrag->data(IdRolle).toString())) {
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          Zeilen(Resourcen::ResVorgabeVorhanden()), QMessageBox::Ok);
        return;
    }
    delete eintrag;
    DimTasten();
}

bool VorgabeVerwalten::SpeichereListe()
{
    QList<VorgabeDaten::Zeile> zeilen;
    for (int i = 0; i < m_hauptliste->count(); ++i) {
        const QListWidgetItem *eintrag = m_hauptliste->item(i);
        VorgabeDaten::Zeile z{eintrag->text(), eintrag->data(IdRolle).toString(), {}};
        const QStringList zusatz = eintrag->data(ZusatzRolle).toStringList();
        for (int k = 0; k < VorgabeDaten::ZusatzAnzahl; ++k)
            z.zusatz[k] = zusatz.value(k);
        zeilen.append(z);
    }
    return VorgabeDaten::Speichere(m_vorgabefeldName, zeilen);
}

void VorgabeVerwalten::OK_Action()
{
    m_hauptliste->BeendeBearbeitung();
    if (!SpeichereListe()) {
        // The dialog stays open with the user's list, so nothing typed is lost.
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Critical, GlobaleDaten::ProgName(),
                                          ResSpeicherFehler(), QMessageBox::Ok);
        return;
    }
    m_gespeichert = true;
    accept();
}
