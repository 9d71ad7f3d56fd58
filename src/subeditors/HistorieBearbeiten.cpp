/*
 * Builds the history-entry editor and wires its spare-part list. The constructor lays out action,
 * date, title and styled text above a CopyListe with four buttons, a busy indicator and a
 * wait-cursor timer. Lese, Fuelle, Unterschied and Spalten move the entry's columns, while Gueltig
 * and FaerbeFelder rest on the date alone. VorEinfuegen, NachLaden and Aktualisiere rebuild the
 * list. On closing, column settings are saved and the spare-part editor is closed. For a new entry
 * that never reached the database, its spare parts are then deleted. While open, the list is
 * registered under ErsatzListe as a copy target.
 */
#include "HistorieBearbeiten.h"

#include "EditorFelder.h"
#include "ErsatzteilBearbeiten.h"
#include "SubEditorDienste.h"

#include "core/Debug.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Datenbank.h"
#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "sql/TransactionScope.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/StyleContainer.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

const EditorArt HistorieBearbeiten::Beschreibung = {
    .name = u"Historie",
    .tabelle = u"Historie",
    .elternSpalte = u"ModellID",
    .titelName = "HistorieBearbeiten.ResFensterTitel",
    .titel = u"History",
    .aendernTitelName = "HistorieBearbeiten.ResAendernTitel",
    .aendernTitel = u"Change History",
    .logEinfuegen = u"Insert Historie bearbeiten",
    .logAendern = u"Modify Historie bearbeiten",
    .logAktualisiere = u"Aktualisiere Historie bearbeiten",
    .aenderungsMarken = true,
    .groesseLaden = true,
    .schritteFolgenOK = true,
    .okStandard = false,
    .unterFenster = true,
    .groesse = {591, 428},
    .minHoehe = 420,
};

QString HistorieBearbeiten::ResFensterTitel() { return Lokalisiert(Beschreibung.titelName, QString::fromUtf16(Beschreibung.titel)); }
QString HistorieBearbeiten::ResAendernTitel()
{
    return Lokalisiert(Beschreibung.aendernTitelName, QString::fromUtf16(Beschreibung.aendernTitel));
}
QString HistorieBearbeiten::ResDatumDP() { return Lokalisiert("HistorieBearbeiten.ResDatumDP", u"Date:"_s); }
QString HistorieBearbeiten::HlpHauptListe()
{
    return Lokalisiert("HistorieBearbeiten.HlpHauptListe", u"This list shows all spare parts"_s);
}

HistorieBearbeiten *HistorieBearbeiten::Instanz()
{
    return DatensatzEditor::Instanz<HistorieBearbeiten>(Beschreibung);
}

HistorieBearbeiten *HistorieBearbeiten::Offen()
{
    return static_cast<HistorieBearbeiten *>(DatensatzEditor::Offen(Beschreibung));
}

HistorieBearbeiten::HistorieBearbeiten() : DatensatzEditor(Beschreibung, SubEditoren::ElternImModell(SubEditoren::ModellListe::Historie))
{
    QWidget *inhalt = Inhalt();
    auto etikett = [&](const QString &text, const QRect &ort) { Platz(new QLabel(text, inhalt), ort); };
    etikett(Resourcen::ResAktionDP(), {20, 12, 60, 20});
    m_aktion = std::make_unique<VorgabeWahl>(inhalt, u"Aktion"_s, VorgabeArt::Aktion, false);
    Platz(m_aktion->Pop(), {85, 10, 200, 22});
    etikett(ResDatumDP(), {300, 12, 45, 20});
    m_datum = new DatumFeld(inhalt, u"Datum"_s, [this] { return EingabeTesten(); }, [this] { DimOK(); });
    Platz(m_datum->Feld(), {350, 10, 100, 22});
    Platz(m_datum->Kalender(), {455, 10, 22, 22});
    // A new entry starts with today's date; Fuelle overwrites it when a record is loaded.
    m_datum->Feld()->setText(StringUtils::Date2Text(QDate::currentDate()));
    etikett(Resourcen::ResTitelDP(), {20, 40, 60, 20});
    m_titel = NeuesTextfeld(inhalt, u"Titel"_s, 250, true);
    Platz(m_titel, {85, 38, 486, 22});
    m_text = new StilText(inhalt, 2000);
    Platz(m_text->Stile(), {20, 66, 551, 20});
    etikett(Resourcen::ResTextDP(), {20, 90, 60, 18});
    Platz(m_text->Bereich(), {20, 108, 551, 100});

    m_liste = new CopyListe(inhalt);
    m_liste->setObjectName(u"Hauptliste"_s);
    m_liste->setToolTip(HlpHauptListe());
    m_liste->setAccessibleName(HlpHauptListe());
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->Modell()->SetzeSpalten(Resourcen::ResErsatzteileListe().split(u'\t'),
                                    {SpaltenArt::Text, SpaltenArt::Text, SpaltenArt::ZahlLeerNull, SpaltenArt::Text,
                                     SpaltenArt::BetragLeerNull, SpaltenArt::Text},
                                     {3, 4});
    Platz(m_liste, {20, 216, 551, 152}, Links | Oben | Rechts | Unten);
    // The three arrays run in step: index i gives button i its caption, object name and slot. The
    // accessors rely on this order (0 insert, 1 change, 2 delete, 3 copy), and the double-click
    // and delete-menu handlers check indexes 1 and 2.
    const QString titel[] = {Resourcen::ResEinfuegen(), Resourcen::ResAendern(), Resourcen::ResLoeschen(),
                             Resourcen::ResKopieren()};
    const char16_t *namen[] = {u"ErsatzEinfuegen", u"ErsatzAendern", u"ErsatzLoeschen", u"ErsatzKopieren"};
    void (HistorieBearbeiten::*aktion[])() = {&HistorieBearbeiten::Einfuege, &HistorieBearbeiten::Aendere,
                                               &HistorieBearbeiten::Loesche, &HistorieBearbeiten::Kopiere};
    for (int i = 0; i < 4; ++i) {
        m_ersatz[i] = new QPushButton(titel[i], inhalt);
        m_ersatz[i]->setObjectName(QString::fromUtf16(namen[i]));
        m_ersatz[i]->setAutoDefault(false);
        // Buttons sit 96 pixels apart from x=20, so the fourth starts at 308. They stay pinned to
        // the bottom-left when the window resizes.
        Platz(m_ersatz[i], {20 + 96 * i, 374, 90, 22}, Links | Unten);
        connect(m_ersatz[i], &QPushButton::clicked, this, aktion[i]);
    }
    m_inArbeit = new QProgressBar(inhalt);
    m_inArbeit->setObjectName(u"InArbeit"_s);
    // A 0..0 range turns the bar into an indeterminate busy indicator; it stays hidden until
    // shown.
    m_inArbeit->setRange(0, 0);
    m_inArbeit->setTextVisible(false);
    m_inArbeit->hide();
    Platz(m_inArbeit, {410, 377, 16, 16}, Links | Unten);
    // Every 200 ms while the timer runs, the list's cursor is set to whatever WarteCursorNext
    // returns.
    m_warteCursorTimer.setInterval(200);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext()); });
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &HistorieBearbeiten::DimButtons);
    // A double-click edits only when the change button is enabled, so it obeys the same rules as
    // the button.
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_ersatz[1]->isEnabled())
            Aendere();
    });
    connect(m_liste, &QWidget::customContextMenuRequested, this, &HistorieBearbeiten::ZeigeKontextMenue);

    for (QWidget *feld : {static_cast<QWidget *>(m_datum->Feld()), static_cast<QWidget *>(m_titel),
                          static_cast<QWidget *>(m_text->Bereich()), static_cast<QWidget *>(m_liste)})
        Blaettern(feld);
    setTabOrder(m_aktion->Pop(), m_datum->Feld());
    setTabOrder(m_datum->Feld(), m_titel);
    setTabOrder(m_titel, m_text->Bereich());
}

// Unregisters the ErsatzListe copy target that BeimOeffnen registered, so no callback into this
// destroyed editor remains.
HistorieBearbeiten::~HistorieBearbeiten()
{
    CopyListe::EntferneKopieren(u"ErsatzListe"_s);
}

void HistorieBearbeiten::BeimOeffnen()
{
    m_liste->SetzeName(u"ErsatzListe"_s);
    // Copy requests addressed to ErsatzListe arrive in Kopiere(ids), which copies those parts into
    // this entry.
    CopyListe::RegistriereKopieren(u"ErsatzListe"_s, [this](const QStringList &ids) { Kopiere(ids); });
    m_text->Binde();
}

DBInterface::Auswahl HistorieBearbeiten::Lese(const QString &id)
{
    return DBInterface::DBSelHistorieID(id);
}

void HistorieBearbeiten::Fuelle(const RecordSet &zeile)
{
    m_aktion->Zeige(zeile.text(u"Aktion"_s));
    m_datum->Feld()->setText(StringUtils::Date2Text(zeile.date(u"Datum"_s).date()));
    m_titel->setText(zeile.text(u"Titel"_s));
    m_text->Lade(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
    // Tests the loaded date at once, so its state matches the new text before validity and colours
    // are read.
    m_datum->Teste();
}

bool HistorieBearbeiten::Unterschied(const RecordSet &zeile)
{
    // Stops at the first difference. The title comparison ignores case, so an edit that changes
    // only case is not seen as a change.
    return m_aktion->Geaendert(zeile.text(u"Aktion"_s))
           || DialogHilfsroutinen::IsGeaendertDatum(zeile, u"Datum"_s, m_datum->Feld())
           || zeile.text(u"Titel"_s).compare(m_titel->text(), Qt::CaseInsensitive) != 0
           || m_text->Geaendert(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
}

void HistorieBearbeiten::Spalten(const SetzeSpalte &setze)
{
    setze(u"Aktion"_s, m_aktion->Wert());
    setze(u"Datum"_s, StringUtils::Text2Date(m_datum->Feld()->text()));
    setze(u"Titel"_s, m_titel->text());
    setze(u"Textfeld"_s, m_text->Plain());
    setze(u"TextStyled"_s, m_text->Rtf());
}

bool HistorieBearbeiten::Gueltig() const
{
    return m_datum->OK();
}

void HistorieBearbeiten::FaerbeFelder()
{
    m_datum->Faerbe();
    SetzeHinweis(m_datum->Fehler());
}

void HistorieBearbeiten::VorEinfuegen()
{
    // Restores the list's column settings stored under this window's key before filling the list;
    // NachLaden does the same.
    FensterRoutinen::SetzeSpaltenWerte(FensterSchluessel(), 1, m_liste);
    ErstelleListe();
}

void HistorieBearbeiten::NachLaden()
{
    FensterRoutinen::SetzeSpaltenWerte(FensterSchluessel(), 1, m_liste);
    ErstelleListe();
}

void HistorieBearbeiten::VorVerlassen()
{
    SchliesseUnterfenster();
}

void HistorieBearbeiten::VerwerfeEinfuegen()
{
    // Only an entry opened for insert and never stored loses its spare
    // parts; a select that failed proves nothing and deletes nothing.
    if (Aendern() || DatensatzID().isEmpty())
        return;
    auto eintrag = DBInterface::DBSelHistorieID(DatensatzID());
    if (!eintrag || eintrag->recordCount() > 0)
        return;
    TransactionScope scope(GlobaleDaten::Datenbank.get());
    if (!DBInterface::DBDelErsatzteilHistorieID(DatensatzID()))
        scope.setFailed();
    scope.end();
}

void HistorieBearbeiten::BeimSchliessen()
{
    // Column settings are saved only when the window has a key; with an empty key nothing is
    // written.
    if (!FensterSchluessel().isEmpty())
        FensterRoutinen::SpeichereSpaltenWerte(FensterSchluessel(), 1, m_liste);
    // A spare-part editor must not outlive its entry.
    SchliesseUnterfenster();
    // Runs last, so the spare-part editor is already closed when the entry's parts may be deleted.
    VerwerfeEinfuegen();
}

void HistorieBearbeiten::Aktualisiere()
{
    Debug::SchreibeDebug(u"Aktualisiere HistorieBearbeiten"_s);
    // Re-tests the date before DimButtons and DimOK, so enable states reflect the current field.
    // The list is rebuilt afterwards and update repaints.
    m_datum->Teste();
    DimButtons();
    DimOK();
    ErstelleListe();
    update();
    Debug::SchreibeDebug(u"Aktualisiere HistorieBearbeiten Ende"_s);
}

void HistorieBearbeiten::changeEvent(QEvent *event)
{
    DatensatzEditor::changeEvent(event);
    // Button states are refreshed each time this window becomes the active one; losing activation
    // changes nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        DimButtons();
}

bool HistorieBearbeiten::MenueBefehl(const QString &name, int index)
{
    // Copy and paste go to the list only while it has focus; otherwise they fall through to the
    // base editor.
    if (focusWidget() == m_liste && (name == "EditCopy"_L1 || name == "EditPaste"_L1))
        return name == "EditCopy"_L1 ? m_liste->EditCopyAction() : m_liste->EditPasteAction();
    if (name == "EditLoeschen"_L1) {
        // EditLoeschen is consumed even when the delete button is disabled, so the base editor
        // never sees it here. EditAlles likewise always selects everything in the list.
        if (m_ersatz[2]->isEnabled())
            Loesche();
        return true;
    }
    if (name == "EditAlles"_L1) {
        DialogHilfsroutinen::AllesSelektieren(m_liste);
        return true;
    }
    return DatensatzEditor::MenueBefehl(name, index);
}

void HistorieBearbeiten::MenueAktivieren(HauptMenue &menu)
{
    // The menu's delete item mirrors the delete button; a menu without that item is skipped.
    if (QAction *loeschen = menu.Punkt(u"EditLoeschen"_s))
        loeschen->setEnabled(m_ersatz[2]->isEnabled());
    DatensatzEditor::MenueAktivieren(menu);
}
