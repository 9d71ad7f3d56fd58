/*
 * The base dialog of the tabular imports. A list maps each import field to a source column, and a
 * preview holds the rows a subclass reads through LeseQuelle. TabellenImport::Teste checks that
 * preview, and OK imports it. Subclasses supply the source (LeseQuelle, NachLesen, BasisOrdner,
 * MindestSpalten) and their own stored settings, and add controls to Kopf in their constructors.
 * Oeffne restores the settings and builds the first preview. A changed mapping or source setting
 * marks the preview out of date until Update reads it again. m_buttonAenderung keeps the window's
 * own changes from marking it out of date or testing again.
 */
#include "ImportTabellenFenster.h"

#include "VorschauModell.h"

#include "ImportFenster.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "exchange/ImportFelder.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterAnzeige.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/ListenModell.h"
#include "widgets/PopUpZelle.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString SpaltenText(int spalte)
{
    // Column 0 means unmapped and shows one blank. For example, 3 gives "Column 3".
    return spalte > 0 ? ImportTabellenFenster::ResSpalte() + u' ' + QString::number(spalte) : u" "_s;
}

} // namespace

ImportTabellenFenster::ImportTabellenFenster(const QString &fensterKey, const QString &titel, QWidget *parent)
    : QDialog(parent)
    , ImportMenue(this)
    , m_key(fensterKey)
{
    // The frame is complete before the subclass constructor adds its controls to m_kopf.
    BaueFenster(titel);
}

ImportTabellenFenster::~ImportTabellenFenster() = default;

QString ImportTabellenFenster::ResSpalte()
{
    return Lokalisiert("Import.ResSpalte", u"Column"_s);
}

void ImportTabellenFenster::BaueListen()
{
    m_spalten = new ListenModell(this);
    // The column titles come from one localized tab-separated string.
    m_spalten->SetzeSpalten(Resourcen::ResSpaltenListe().split(u'\t'));
    m_spaltenListe = new QTableView(this);
    m_spaltenListe->setModel(m_spalten);
    m_spaltenListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_spaltenListe->setSelectionMode(QAbstractItemView::SingleSelection);
    m_spaltenListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_spaltenListe->verticalHeader()->hide();
    m_spaltenListe->setFixedSize(300, 263);
    m_spaltenListe->setColumnWidth(0, 180);
    m_spaltenListe->setAccessibleName(Resourcen::ResSpaltenListeTitelDP());
    // The source column is chosen from a menu: the cell looks like the pop-up it is.
    m_spaltenListe->setItemDelegateForColumn(1, new PopUpZelle(m_spaltenListe));
    DialogHilfsroutinen::InstalliereListSprung(m_spaltenListe);
    // A click on any cell of a row opens the column menu for that row's field.
    connect(m_spaltenListe, &QTableView::clicked, this, &ImportTabellenFenster::ZeigeSpaltenMenue);

    m_vorschau = new VorschauModell(this);
    m_hauptliste = new QTableView(this);
    m_hauptliste->setModel(m_vorschau);
    m_hauptliste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_hauptliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hauptliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hauptliste->setAccessibleName(Resourcen::ResVorschauDP());
    DialogHilfsroutinen::InstalliereListSprung(m_hauptliste);
    // Delete follows whether any preview row is selected.
    connect(m_hauptliste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_loeschen->setEnabled(m_hauptliste->selectionModel()->hasSelection()); });
    // The status bar shows the tooltip of the current preview cell.
    connect(m_hauptliste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ImportTabellenFenster::ZeigeMeldung);
}

void ImportTabellenFenster::BaueFenster(const QString &titel)
{
    setWindowTitle(titel);
    setModal(true);
    setMinimumSize(655, 480);
    resize(655, 480);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    BaueListen();

    m_ueberschreiben = new QCheckBox(Resourcen::ResUeberschreiben(), this);
    m_ergaenzen = new QCheckBox(Resourcen::ResErgaenzen(), this);
    // Toggling a check box tests the current preview again without reading the source again. It
    // does not happen while settings are restored.
    for (QCheckBox *box : {m_ueberschreiben, m_ergaenzen})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_buttonAenderung)
                Teste();
        });

    // A child of the preview table, drawn over its rows when ZeigeVeraltet shows it.
    m_hinweis = new QLabel(Resourcen::ResBitteAktualisieren(), m_hauptliste);
    QFont gross = m_hinweis->font();
    gross.setPixelSize(30);
    m_hinweis->setFont(gross);
    m_hinweis->setStyleSheet(u"color: rgb(175, 0, 49); background: transparent;"_s);
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->hide();
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);

    m_aktualisieren = new QPushButton(Resourcen::ResAktualisieren(), this);
    m_loeschen = new QPushButton(Resourcen::ResLoeschen(), this);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_loeschen->setEnabled(false);
    connect(m_aktualisieren, &QPushButton::clicked, this, &ImportTabellenFenster::Aktualisiere);
    connect(m_loeschen, &QPushButton::clicked, this, &ImportTabellenFenster::LoescheAuswahl);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &ImportTabellenFenster::Importiere);

    auto *rechts = new QVBoxLayout;
    m_kopf = new QVBoxLayout;
    rechts->addLayout(m_kopf);
    rechts->addWidget(m_ueberschreiben);
    rechts->addWidget(m_ergaenzen);
    rechts->addStretch();
    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(Resourcen::ResSpaltenListeTitelDP(), this));
    links->addWidget(m_spaltenListe);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts, 1);
    auto *unten = new QHBoxLayout;
    unten->addWidget(m_aktualisieren);
    unten->addWidget(m_loeschen);
    unten->addStretch();
    unten->addWidget(m_abbrechen);
    unten->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(new QLabel(Resourcen::ResVorschauDP(), this));
    layout->addWidget(m_hauptliste, 1);
    layout->addLayout(unten);
    layout->addWidget(m_status);
    // The menu bar comes last, once the layout is set.
    BaueMenueLeiste();
}

void ImportTabellenFenster::BaueDateiZeile(const QString &filter)
{
    // Kept for WaehleDatei. Update stays disabled until a file is chosen.
    m_dateiFilter = filter;
    m_dateiKnopf = new QPushButton(u"..."_s, this);
    m_dateiKnopf->setAccessibleName(Resourcen::ResDateiDP());
    auto *datei = new QHBoxLayout;
    datei->addWidget(new QLabel(Resourcen::ResDateiDP(), this));
    datei->addWidget(m_dateiKnopf, 1);
    m_kopf->addLayout(datei);
    m_aktualisieren->setEnabled(false);
    connect(m_dateiKnopf, &QPushButton::clicked, this, &ImportTabellenFenster::WaehleDatei);
}

void ImportTabellenFenster::WaehleDatei()
{
    // Cancel passes an empty path, which SetzeDatei takes as no file.
    SetzeDatei(WidgetDienste::Dialoge()->DateiOeffnen(this, windowTitle(), QString(), m_dateiFilter));
}

void ImportTabellenFenster::SetzeDatei(const QString &pfad)
{
    // Set so that rebuilding the preview does not mark it out of date.
    m_buttonAenderung = true;
    m_datei = pfad;
    if (m_dateiKnopf)
        m_dateiKnopf->setText(pfad.isEmpty() ? u"..."_s : QFileInfo(pfad).fileName());
    m_aktualisieren->setEnabled(!pfad.isEmpty());
    FensterAnzeige anzeige(this);
    // The progress text starts only with a file, but Ende runs in both cases.
    if (!pfad.isEmpty())
        anzeige.Start(TabellenImport::ResVorschau(), 0);
    ErstelleVorschau();
    anzeige.Ende();
    m_buttonAenderung = false;
}

void ImportTabellenFenster::Oeffne()
{
    // Settings are restored under the flag, so check box toggles and subclass changes neither test
    // nor mark anything out of date.
    m_buttonAenderung = true;
    FensterRoutinen::LadeDialogInfo(this, m_key);
    LadeEigenes();
    // Column list widths are value 3. The preview widths (value 1) are set after ErstelleVorschau,
    // which otherwise overrides them with equal widths.
    FensterRoutinen::SetzeSpaltenWerte(m_key, 3, m_spaltenListe);
    if (GlobaleDaten::VorEin) {
        m_ueberschreiben->setChecked(GlobaleDaten::VorEin->GetFensterWert(m_key, 4, false));
        m_ergaenzen->setChecked(GlobaleDaten::VorEin->GetFensterWert(m_key, 5, false));
    }
    // The mapping has to exist before ErstelleVorschau reads it.
    ErstelleSpaltenListe();
    ErstelleVorschau();
    FensterRoutinen::SetzeSpaltenWerte(m_key, 1, m_hauptliste);
    m_buttonAenderung = false;
}

void ImportTabellenFenster::ErstelleSpaltenListe()
{
    ImportFenster::SetzeListenSchrift(m_spaltenListe);
    // One row for each import field. Their number is the number of tab-separated main-list titles.
    const int anzahl = int(Resourcen::ResImportHauptListe().split(u'\t').size());
    m_zuordnung.clear();
    std::vector<ListenZeile> zeilen;
    for (int n = 1; n <= anzahl; ++n) {
        QString gespeichert;
        int spalte = 0;
        // Field n's column is stored under window value 10 + n. A missing value gives 0, and a
        // negative one is raised to 0. For example, "-2" gives 0.
        if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetFensterWert(m_key, 10 + n, gespeichert))
            spalte = std::max(0, gespeichert.toInt());
        m_zuordnung.append(spalte);
        zeilen.push_back({{StringUtils::KategorienNamenErsetzung(ImportFelder::Titel(n)), SpaltenText(spalte)}, {}});
    }
    m_spalten->SetzeZeilen(std::move(zeilen));
}

void ImportTabellenFenster::SpeichereSpaltenListe()
{
    if (!GlobaleDaten::VorEin)
        return;
    // Written under the same values that ErstelleSpaltenListe reads.
    for (int n = 1; n <= int(m_zuordnung.size()); ++n)
        GlobaleDaten::VorEin->SetFensterWert(m_key, 10 + n, QString::number(Zuordnung(n)));
}

int ImportTabellenFenster::Zuordnung(int feld) const
{
    // Fields count from 1. value() gives 0, meaning unmapped, for a field out of range.
    return m_zuordnung.value(feld - 1);
}

void ImportTabellenFenster::SetzeZuordnung(int feld, int spalte)
{
    // A field out of range or an unchanged column is ignored, so it marks nothing out of date.
    if (feld < 1 || feld > int(m_zuordnung.size()) || m_zuordnung[feld - 1] == spalte)
        return;
    m_zuordnung[feld - 1] = spalte;
    ListenZeile zeile = m_spalten->Zeile(feld - 1);
    zeile.zellen[1] = SpaltenText(spalte);
    m_spalten->SetzeZeile(feld - 1, std::move(zeile));
    // The preview was read with the old mapping: OK waits for Update.
    if (!m_buttonAenderung && HatQuelle())
        ZeigeVeraltet();
}

void ImportTabellenFenster::ZeigeSpaltenMenue(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    QMenu menue(this);
    // The blank first entry carries 0 and unmaps the field.
    menue.addAction(QString())->setData(0);
    // The menu offers column numbers from 1 up to the number of fields.
    for (int i = 1; i <= int(m_zuordnung.size()); ++i)
        menue.addAction(SpaltenText(i))->setData(i);
    // A dismissed menu returns null and changes nothing.
    if (const QAction *wahl = menue.exec(QCursor::pos()))
        SetzeZuordnung(index.row() + 1, wahl->data().toInt());
}

void ImportTabellenFenster::ErstelleVorschau()
{
    ::Vorschau v;
    // Mapped fields are gathered in field order with their columns. For example, field 2 to column
    // 4 and field 5 to column 1 give spaltenNummer {2, 5} and spaltenZuordnung {4, 1}.
    for (int n = 1; n <= int(m_zuordnung.size()); ++n)
        if (const int s = Zuordnung(n); s > 0) {
            v.spaltenNummer.append(n);
            v.spaltenZuordnung.append(s);
        }
    QList<std::pair<int, QStringList>> saetze;
    // The source is read only when at least MindestSpalten fields are mapped, and always at least
    // one. Otherwise the preview becomes empty.
    if (int(v.spaltenNummer.size()) >= std::max(1, MindestSpalten()) && LeseQuelle(v.spaltenZuordnung, saetze)) {
        v.Fuelle(saetze);
        NachLesen(v);
    }
    // An empty preview also replaces the old one.
    m_vorschau->Neu(std::move(v));
    ImportFenster::SetzeListenSchrift(m_hauptliste);
    if (const int c = m_vorschau->columnCount(); c > 0) {
        // The viewport width minus 15 is shared evenly, with at least 20 pixels per column. For
        // example, 600 pixels and 4 columns give 146.
        const int w = std::max(20, (m_hauptliste->viewport()->width() - 15) / c);
        for (int i = 0; i < c; ++i)
            m_hauptliste->setColumnWidth(i, w);
    }
    // A fresh preview is current again, so the notice goes and the test reruns.
    m_hinweis->hide();
    m_hauptliste->setAccessibleDescription({});
    m_veraltet = false;
    Teste();
}

void ImportTabellenFenster::ZeigeVeraltet()
{
    // The notice is fitted to the table each time it is shown, so it follows any resize.
    m_hinweis->setGeometry(m_hauptliste->rect());
    m_hinweis->show();
    // The notice is painted over the rows, which screen readers do not see.
    m_hauptliste->setAccessibleDescription(m_hinweis->text());
    m_veraltet = true;
    DimButtons();
}

void ImportTabellenFenster::Teste()
{
    // Without a source or rows, the test counts as failed.
    m_testOk = false;
    if (HatQuelle() && m_vorschau->rowCount() > 0) {
        m_testOk = TabellenImport::Teste(m_vorschau->Daten(), m_ueberschreiben->isChecked(),
                                         m_ergaenzen->isChecked(), BasisOrdner());
        m_vorschau->Geaendert();
    }
    // The status message and the buttons follow the new test result.
    ZeigeMeldung();
    DimButtons();
}

void ImportTabellenFenster::ZeigeMeldung()
{
    const QString meldung = m_hauptliste->currentIndex().data(Qt::ToolTipRole).toString();
    if (meldung.isEmpty())
        m_status->clearMessage();
    else
        m_status->showMessage(meldung);
    // The message is painted, not a child: screen readers take it from the name.
    m_status->setAccessibleName(meldung);
}

void ImportTabellenFenster::DimButtons()
{
    // OK needs: no import running, a current preview, a passed test and at least one row.
    m_ok->setEnabled(!m_laeuft && !m_veraltet && m_testOk && m_vorschau->rowCount() > 0);
    m_loeschen->setEnabled(m_hauptliste->selectionModel()->hasSelection());
}

void ImportTabellenFenster::Aktualisiere()
{
    m_buttonAenderung = true;
    FensterAnzeige anzeige(this);
    anzeige.Start(TabellenImport::ResVorschau(), 0);
    ErstelleVorschau();
    anzeige.Ende();
    m_buttonAenderung = false;
}

void ImportTabellenFenster::LoescheAuswahl()
{
    QList<int> zeilen;
    for (const QModelIndex &i : m_hauptliste->selectionModel()->selectedRows())
        zeilen.append(i.row());
    // Deleted rows go only from the preview, and the test reruns on what remains. Update reads
    // them back from the source.
    m_vorschau->Entferne(zeilen);
    Teste();
}

void ImportTabellenFenster::Importiere()
{
    // OK's enabled state carries every condition DimButtons set.
    if (m_laeuft || !m_ok->isEnabled())
        return;
    m_laeuft = true;
    // The window is disabled and m_laeuft is set, so done refuses to close during the import.
    setEnabled(false);
    FensterAnzeige anzeige(this);
    // The preview's data is imported, so deleted rows are left out.
    m_bericht = TabellenImport::Importiere(m_vorschau->Daten(), m_ueberschreiben->isChecked(), BasisOrdner(), anzeige);
    setEnabled(true);
    m_laeuft = false;
    ImportFenster::Beende(this, m_bericht, m_nachImport);
}

void ImportTabellenFenster::done(int r)
{
    if (m_laeuft)
        return;
    m_buttonAenderung = false;
    // Geometry, widths, the subclass's value, the check boxes (values 4 and 5) and the mapping are
    // saved under m_key on every close.
    FensterRoutinen::SpeichereFensterInfo(this, m_key);
    FensterRoutinen::SpeichereSpaltenWerte(m_key, 1, m_hauptliste);
    SpeichereEigenes();
    FensterRoutinen::SpeichereSpaltenWerte(m_key, 3, m_spaltenListe);
    if (GlobaleDaten::VorEin) {
        GlobaleDaten::VorEin->SetFensterWert(m_key, 4, m_ueberschreiben->isChecked());
        GlobaleDaten::VorEin->SetFensterWert(m_key, 5, m_ergaenzen->isChecked());
    }
    SpeichereSpaltenListe();
    QDialog::done(r);
}
