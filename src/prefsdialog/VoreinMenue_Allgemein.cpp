// Page 1, "General": amounts, date and units; the backup; the update,
// auto-save, serial-number and phone-sync switches with address and port.
#include "VoreinMenue.h"

#include "NetzAdresse.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/CMRoutinen.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/PopMenues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields that refuse OK while they hold what cannot be stored.
const char *const GeprueftFelder[] = {"KommaTrenn", "TausenderTrenn", "MaxBackup", "IPPort", "HTMLVorschauHoehe"};

} // namespace

// Every page-1 control is wired so that any edit sets m_dirty.allgemein. The separator and
// decimal-place fields also run their checks. The backup-folder and sync switches also enable or
// disable their dependent controls.
void VoreinMenue::VerbindeAllgemein()
{
    auto geaendert = [this] { m_dirty.allgemein = true; };
    for (const char *name : {"Vorkomma", "Nachkomma", "MaxBackup", "IPPort"})
        connect(Feld(QString::fromLatin1(name)), &QLineEdit::textChanged, this, geaendert);
    // Either separator reruns the thousands check, because the rule compares the two fields. For
    // example, typing "," into KommaTrenn while TausenderTrenn holds "," clears TausenderTrenn.
    for (const char *name : {"KommaTrenn", "TausenderTrenn"})
        connect(Feld(QString::fromLatin1(name)), &QLineEdit::textChanged, this, [this] {
            TesteTausenderTrenn();
            m_dirty.allgemein = true;
        });
    connect(Feld(u"NachkommaStellen"_s), &QLineEdit::textChanged, this, [this] {
        TesteNachkommaStellen();
        m_dirty.allgemein = true;
    });
    for (const char *name : {"LaengeModell", "LaengeOrg", "Leistung", "Gewicht", "Anzug", "Geschwindigkeit",
                             "Datumformat", "Backup"})
        connect(Pop(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, this, geaendert);
    for (const char *name : {"UpdateCheck", "AutoSpeichern", "AutoSeriennummer"})
        connect(Check(QString::fromLatin1(name)), &QCheckBox::toggled, this, geaendert);
    connect(Check(u"OrdnerCheck"_s), &QCheckBox::toggled, this, [this] {
        m_dirty.allgemein = true;
        DimBackup();
    });
    connect(Check(u"iOSSyncCheckDirekt"_s), &QCheckBox::toggled, this, [this](bool an) {
        m_dirty.allgemein = true;
        EnableIPAdresse(an);
    });
    connect(qobject_cast<QPushButton *>(Element(u"BackupOrdnerButton"_s)), &QPushButton::clicked, this,
            &VoreinMenue::BackupOrdnerButton_Action);
    // Qt calls slots in the order they were connected, so for the separator fields the check above
    // has already adjusted the text before PruefeEingaben judges it.
    for (const char *name : GeprueftFelder)
        connect(Feld(QString::fromLatin1(name)), &QLineEdit::textChanged, this, &VoreinMenue::PruefeEingaben);
    // The editing menu of the fields (the port's is the dialog form).
    for (QLineEdit *feld : centralWidget()->findChildren<QLineEdit *>(Qt::FindChildrenRecursively)) {
        // Only fields whose policy is Qt::CustomContextMenu get this menu; all other fields keep
        // their own behaviour.
        if (feld->contextMenuPolicy() != Qt::CustomContextMenu)
            continue;
        const bool dialog = feld->objectName() == "IPPort"_L1;
        connect(feld, &QWidget::customContextMenuRequested, this, [feld, dialog](const QPoint &ort) {
            if (dialog)
                CMRoutinen::CMEditDialog(feld, feld->mapToGlobal(ort));
            else
                CMRoutinen::CMEditModal(feld, feld->mapToGlobal(ort));
        });
    }
}

void VoreinMenue::LadeAllgemein()
{
    Voreinstellungen &v = *GlobaleDaten::VorEin;
    // The decimal separator loads before the thousands separator, so the
    // rule between the two applies to what is stored.
    Feld(u"Vorkomma"_s)->setText(v.GetWaehrungVor());
    Feld(u"KommaTrenn"_s)->setText(v.GetWaehrungTrenn());
    Feld(u"Nachkomma"_s)->setText(v.GetWaehrungNach());
    Feld(u"NachkommaStellen"_s)->setText(v.GetWaehrungNachstellenText());
    PopMenues::ErstellePopLaengenEinheiten(Pop(u"LaengeModell"_s), v.GetLaengeModellEinheit());
    PopMenues::ErstellePopLaengenEinheiten(Pop(u"LaengeOrg"_s), v.GetLaengeOriginalEinheit());
    PopMenues::ErstellePopLeistungEinheiten(Pop(u"Leistung"_s), v.GetLeistungEinheit());
    PopMenues::ErstellePopGewichtEinheiten(Pop(u"Gewicht"_s), v.GetGewichtEinheit());
    PopMenues::ErstellePopAnzugEinheitenKN(Pop(u"Anzug"_s), v.GetAnzugEinheit());
    PopMenues::ErstellePopGeschwEinheiten(Pop(u"Geschwindigkeit"_s), v.GetGeschwindigkeitEinheit());
    Feld(u"TausenderTrenn"_s)->setText(v.GetWaehrungTausender());
    Pop(u"Datumformat"_s)->setCurrentIndex(v.GetDatumFormat());

    // A backup exists only for a local collection file.
    Element(u"BackUpBox"_s)->setEnabled(GlobaleDaten::DatenbankTyp < 4);
    Pop(u"Backup"_s)->setCurrentIndex(v.GetDatensicherung());
    Check(u"OrdnerCheck"_s)->setChecked(v.GetBackupOrdner());
    // Called directly because setChecked emits toggled only when the state actually changes.
    // Without this call, a stored "on" that matches the current state would leave the folder
    // controls wrongly disabled.
    DimBackup();
    LadeBackupOrdner();
    Feld(u"MaxBackup"_s)->setText(QString::number(v.GetMaxBackup()));

    // The update switch loads with the other switches of the user (LadeBenutzer).
    Check(u"AutoSpeichern"_s)->setChecked(v.GetAutoSpeichern());
    Check(u"AutoSeriennummer"_s)->setChecked(v.GetAutoSeriennummer());
    // No sync request may reach the collection while the pages edit it.
    SyncRestart(false);
    // The sync switch loads with the other switches of the user (LadeBenutzer).
    EnableIPAdresse(Check(u"iOSSyncCheckDirekt"_s)->isChecked());
    const QString adresse = NetzAdresse::EigeneIPv4();
    // An empty own address shows the ResFehler text instead of a blank label.
    Text(u"IPAdresse"_s)->setText(adresse.isEmpty() ? Resourcen::ResFehler() : adresse);
    Feld(u"IPPort"_s)->setText(v.GetPort());
}

// The thousands separator is cleared when it is "." or equals the decimal separator (ignoring
// case). For example, with KommaTrenn "," and TausenderTrenn ",", TausenderTrenn is emptied. The
// empty-text guard stops an empty field from being cleared again when the clear's own textChanged
// reruns this check.
void VoreinMenue::TesteTausenderTrenn()
{
    QLineEdit *tausender = Feld(u"TausenderTrenn"_s);
    const QString text = tausender->text();
    if (text == u"." || text.compare(Feld(u"KommaTrenn"_s)->text(), Qt::CaseInsensitive) == 0)
        if (!text.isEmpty())
            tausender->clear();
}

void VoreinMenue::TesteNachkommaStellen()
{
    QLineEdit *stellen = Feld(u"NachkommaStellen"_s);
    // Any value above 2 is replaced by "2". The setText fires textChanged again, so this check
    // runs once more on the new text.
    if (FuehrendeZahl(stellen->text()) > 2)
        stellen->setText(u"2"_s);
}

// The folder button and the MaxBackup controls are enabled only while the folder switch is on.
// PruefeEingaben must follow, because a disabled MaxBackup no longer counts against OK.
void VoreinMenue::DimBackup()
{
    const bool an = Check(u"OrdnerCheck"_s)->isChecked();
    for (const char *name : {"BackupOrdnerButton", "MaxBackupVorText", "MaxBackup", "MaxBackupNachText"})
        Element(QString::fromLatin1(name))->setEnabled(an);
    PruefeEingaben();
}

// The stored path is kept only if it names an existing directory; otherwise it is dropped and the
// button shows "...". The label is the folder's last part, or the whole path when that part is
// empty, as for a root path.
void VoreinMenue::LadeBackupOrdner()
{
    auto *knopf = qobject_cast<QPushButton *>(Element(u"BackupOrdnerButton"_s));
    m_backupOrdnerPfad = GlobaleDaten::VorEin->GetBackupOrdnerPfad();
    const QFileInfo ordner(m_backupOrdnerPfad);
    if (!m_backupOrdnerPfad.isEmpty() && ordner.isDir()) {
        knopf->setText(ordner.fileName().isEmpty() ? m_backupOrdnerPfad : ordner.fileName());
        return;
    }
    m_backupOrdnerPfad.clear();
    knopf->setText(u"..."_s);
}

void VoreinMenue::BackupOrdnerButton_Action()
{
    m_dirty.allgemein = true; // a cancelled choice drops the folder: a change too
    auto *knopf = qobject_cast<QPushButton *>(Element(u"BackupOrdnerButton"_s));
    // An empty result is treated as a cancelled choice.
    const QString gewaehlt = WidgetDienste::Dialoge()->OrdnerWaehlen(this, QString(), m_backupOrdnerPfad);
    if (gewaehlt.isEmpty()) {
        m_backupOrdnerPfad.clear();
        knopf->setText(u"..."_s);
        return;
    }
    // The stored path is made absolute, shell-decoded and NFC-normalised. The button label,
    // however, takes its name from the undecoded absolute path.
    const QString pfad = QDir(gewaehlt).absolutePath();
    m_backupOrdnerPfad = StringUtils::ShellPathDecode(pfad).normalized(QString::NormalizationForm_C);
    const QString name = QFileInfo(pfad).fileName();
    knopf->setText(name.isEmpty() ? m_backupOrdnerPfad : name);
}

// PruefeEingaben must follow, because enabling IPPort can make its current text block OK.
void VoreinMenue::EnableIPAdresse(bool an)
{
    for (const char *name : {"IPAdresseText", "IPAdresse", "IPPortText", "IPPort"})
        Element(QString::fromLatin1(name))->setEnabled(an);
    PruefeEingaben();
}

// An enabled field that holds what cannot be stored turns light red, and
// no OK can be pressed until it is mended.
void VoreinMenue::PruefeEingaben()
{
    if (!m_ok[0])
        return; // still building
    bool alleGut = true;
    for (const char *name : GeprueftFelder) {
        QLineEdit *feld = Feld(QString::fromLatin1(name));
        // A disabled field always passes. For example, an invalid port does not block OK while
        // sync is off.
        const bool gut = !feld->isEnabled() || feld->hasAcceptableInput();
        DialogHilfsroutinen::SetzeTextFehler(feld, gut);
        alleGut = alleGut && gut;
    }
    // All six OK buttons are enabled or disabled together, so no page can save while any page
    // holds an invalid field.
    for (QPushButton *ok : m_ok)
        ok->setEnabled(alleGut);
}
