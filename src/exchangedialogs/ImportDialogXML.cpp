/*
 * A dialog that loads an XML file into an XmlImport, runs its test pass and lists every fault. OK
 * is enabled only when the file loaded with no reason given and no fault row. SetzeDatei and
 * TesteDatei both go through LadeUndTeste. It builds a fresh XmlImport and keeps it only when the
 * user did not stop it. ImportiereDatei imports the kept document and hands the report to
 * ImportFenster::Beende. m_laeuft blocks new loads, imports and closing while one runs.
 */
#include "ImportDialogXML.h"

#include "ImportFenster.h"

#include "core/FileTypes.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlBloecke.h"
#include "sql/TransactionScope.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterAnzeige.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/ListenModell.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window key under which geometry, column widths and both check boxes are stored (values 1 to
// 3).
const QString Key = u"XMLImport"_s;

// The rows of the fault list after the test pass over the loaded file.
std::vector<ListenZeile> FehlerZeilen(XmlImport &import, bool ergaenzen, Arbeitsanzeige &anzeige)
{
    // Each fault becomes a row of line number, field and text.
    std::vector<ListenZeile> zeilen;
    {
        // Pick-list values the checks add are kept, whatever the user does next.
        TransactionScope scope(GlobaleDaten::Datenbank.get());
        DbNachschlagen nachschlagen(GlobaleDaten::Datenbank.get());
        for (const XmlFehler &f : import.Teste(nachschlagen, ergaenzen, anzeige))
            zeilen.push_back({{QString::number(f.zeile), f.feld, f.text}, {}});
        scope.end();
    }
    // When faults were cut off, a last row carries only the text ResWeitereFehler with ^1
    // replaced. For example, 120 gives "120 more faults".
    if (const qsizetype weitere = import.WeitereFehler()) {
        const QString text = StringUtils::ErsetzeText(ImportDialogXML::ResWeitereFehler(), QString::number(weitere));
        zeilen.push_back({{QString(), QString(), text}, {}});
    }
    return zeilen;
}

} // namespace

ImportDialogXML::ImportDialogXML(QWidget *parent)
    : QDialog(parent)
    , ImportMenue(this)
    , m_import(std::make_unique<XmlImport>())
{
    setWindowTitle(ResFensterTitel());
    setModal(true);
    // With no close button, the window is left through Cancel, OK or File > Close, which all reach
    // done.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedWidth(520);
    setMinimumHeight(250);
    resize(520, 280);

    m_dateiKnopf = new QPushButton(u"..."_s, this);
    m_dateiKnopf->setAccessibleName(Resourcen::ResDateiDP());
    m_ueberschreiben = new QCheckBox(Resourcen::ResUeberschreiben(), this);
    m_ergaenzen = new QCheckBox(Resourcen::ResErgaenzen(), this);
    m_fehler = new ListenModell(this);
    m_fehler->SetzeSpalten(ResHauptliste().split(u'\t'));
    m_hauptliste = new QTableView(this);
    m_hauptliste->setModel(m_fehler);
    m_hauptliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hauptliste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hauptliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hauptliste->verticalHeader()->hide();
    m_hauptliste->setWordWrap(false);
    m_hauptliste->horizontalHeader()->setStretchLastSection(true);
    m_hauptliste->setColumnWidth(0, 50);
    m_hauptliste->setColumnWidth(1, 130);
    m_hauptliste->setAccessibleName(ResListenTitelDP());
    DialogHilfsroutinen::InstalliereListSprung(m_hauptliste);
    m_aktualisieren = new QPushButton(Resourcen::ResAktualisieren(), this);
    // Update stays disabled until a file is chosen.
    m_aktualisieren->setEnabled(false);
    m_aktualisieren->setToolTip(
        u"Sie können die Importdatei bei geöffnetem Dialog mit einem anderen Programm korrigieren und wieder "
        "speichern. Um solche Änderungen in der Vorschau zu aktualisieren muss dieser Button gedrückt werden. "
        "Diese Funktionalität ist sehr hilfreich um einzelne Fehler in der Importdatei nacheinander zu eliminieren."_s);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    connect(m_dateiKnopf, &QPushButton::clicked, this, &ImportDialogXML::WaehleDatei);
    connect(m_aktualisieren, &QPushButton::clicked, this, &ImportDialogXML::TesteDatei);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &ImportDialogXML::ImportiereDatei);

    auto *datei = new QHBoxLayout;
    datei->addWidget(new QLabel(Resourcen::ResDateiDP(), this));
    datei->addWidget(m_dateiKnopf, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_aktualisieren);
    knoepfe->addStretch();
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(datei);
    layout->addWidget(m_ueberschreiben);
    layout->addWidget(m_ergaenzen);
    layout->addWidget(new QLabel(ResListenTitelDP(), this));
    layout->addWidget(m_hauptliste, 1);
    layout->addLayout(knoepfe);
    // The menu bar comes last, because BaueMenueLeiste needs the layout to be set.
    BaueMenueLeiste();
}

QString ImportDialogXML::ResFensterTitel() { return Lokalisiert("ImportDialogXML.ResFensterTitel", u"Import from XML-File"_s); }
QString ImportDialogXML::ResHauptliste() { return Lokalisiert("ImportDialogXML.ResHauptliste", u"Line\tField\tError"_s); }
QString ImportDialogXML::ResListenTitelDP() { return Lokalisiert("ImportDialogXML.ResListenTitelDP", u"Error list:"_s); }
QString ImportDialogXML::ResWeitereFehler() { return Lokalisiert("ImportDialogXML.ResWeitereFehler", u"^1 more faults"_s); }

void ImportDialogXML::Oeffne()
{
    FensterRoutinen::LadeDialogInfo(this, Key);
    QString breiten;
    // Stored column widths are applied only when a value exists under value 1. breiten only serves
    // as the probe.
    if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetFensterWert(Key, 1, breiten))
        FensterRoutinen::SetzeSpaltenWerte(Key, 1, m_hauptliste);
    if (GlobaleDaten::VorEin) {
        // Defaults: overwrite on, supplement off.
        m_ueberschreiben->setChecked(GlobaleDaten::VorEin->GetFensterWert(Key, 2, true));
        m_ergaenzen->setChecked(GlobaleDaten::VorEin->GetFensterWert(Key, 3, false));
    }
}

void ImportDialogXML::WaehleDatei()
{
    const QString filter = FileTypes::NameFilters(u"XML-Datei"_s).join(u";;"_s);
    // A cancelled dialog passes an empty path, which clears the file and the list.
    SetzeDatei(WidgetDienste::Dialoge()->DateiOeffnen(this, ResFensterTitel(), QString(), filter));
}

void ImportDialogXML::SetzeDatei(const QString &pfad)
{
    // Ignored while a load or an import runs.
    if (m_laeuft)
        return;
    // Stopped while reading: the window as before this choice, with the
    // file chosen and tested before, if any.
    const QString vorher = std::exchange(m_datei, pfad);
    if (!LadeUndTeste())
        m_datei = vorher;
    // The button shows the full path of the file.
    m_dateiKnopf->setText(m_datei.isEmpty() ? u"..."_s : m_datei);
    m_aktualisieren->setEnabled(!m_datei.isEmpty());
}

void ImportDialogXML::TesteDatei()
{
    if (!m_laeuft)
        LadeUndTeste();
}

bool ImportDialogXML::LadeUndTeste()
{
    // No file: a fresh empty import, an empty list and a disabled OK. This counts as not stopped.
    if (m_datei.isEmpty()) {
        m_import = std::make_unique<XmlImport>();
        m_dateiOK = false;
        m_ok->setEnabled(false);
        m_fehler->SetzeZeilen({});
        ImportFenster::SetzeListenSchrift(m_hauptliste);
        return true;
    }
    m_laeuft = true;
    // The whole window is disabled, and m_laeuft makes done ignore closing until the pass ends.
    setEnabled(false);
    auto import = std::make_unique<XmlImport>();
    std::vector<ListenZeile> zeilen;
    QString grund;
    {
        FensterAnzeige anzeige(this);
        // The test pass runs only when Lade succeeds. Otherwise grund may hold the reason.
        if (import->Lade(m_datei, grund, anzeige))
            zeilen = FehlerZeilen(*import, m_ergaenzen->isChecked(), anzeige);
    }
    setEnabled(true);
    m_laeuft = false;
    // Stopped: the new import is dropped, and the previous m_import, fault list and OK state stay.
    if (import->Abgebrochen())
        return false;
    m_import = std::move(import);
    // OK needs no reason, no fault row and a loaded document.
    m_dateiOK = grund.isEmpty() && zeilen.empty() && m_import->Geladen();
    m_fehler->SetzeZeilen(std::move(zeilen));
    ImportFenster::SetzeListenSchrift(m_hauptliste);
    m_ok->setEnabled(m_dateiOK);
    // A file that loaded nothing without giving a reason gets the general XML error text.
    if (grund.isEmpty() && !m_import->Geladen())
        grund = XmlBloecke::ResXMLFehler();
    if (!grund.isEmpty())
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), grund, QMessageBox::Ok);
    return true;
}

void ImportDialogXML::ImportiereDatei()
{
    // Checks the same conditions as OK's enabled state, so a direct call cannot import an untested
    // or faulty file.
    if (m_laeuft || !m_dateiOK || !m_import->Geladen())
        return;
    m_laeuft = true;
    setEnabled(false);
    FensterAnzeige anzeige(this);
    // The report is kept so that Bericht can give it after the window closes.
    m_bericht = m_import->Importiere(m_ueberschreiben->isChecked(), anzeige);
    setEnabled(true);
    m_laeuft = false;
    ImportFenster::Beende(this, m_bericht, m_nachImport);
}

void ImportDialogXML::done(int r)
{
    // Closing is ignored while a load or an import runs.
    if (m_laeuft)
        return;
    // Geometry, column widths and both check boxes are saved on every close, Cancel included.
    FensterRoutinen::SpeichereFensterInfo(this, Key);
    FensterRoutinen::SpeichereSpaltenWerte(Key, 1, m_hauptliste);
    if (GlobaleDaten::VorEin) {
        GlobaleDaten::VorEin->SetFensterWert(Key, 2, m_ueberschreiben->isChecked());
        GlobaleDaten::VorEin->SetFensterWert(Key, 3, m_ergaenzen->isChecked());
    }
    QDialog::done(r);
}
