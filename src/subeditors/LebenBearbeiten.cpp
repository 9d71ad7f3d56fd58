/*
 * Builds the life-cycle editor, a DatensatzEditor described by Beschreibung that edits one row of
 * the Lebenslauf table under a model. The constructor places every field at fixed coordinates and
 * connects the picture canvas. The overrides are the hooks the base class calls to read, show,
 * compare, validate and write the record. The picture is kept apart from the other columns:
 * m_bildDirty and m_bildPfad record whether it was taken in, replaced or deleted, and from which
 * file. The operations that change the picture do so through NimmBild or BildLoesche, and
 * Zusatzgeaendert reports that flag to the base.
 */
#include "LebenBearbeiten.h"

#include "EditorFelder.h"
#include "LebenBild.h"
#include "SubEditorDienste.h"

#include "core/FileTypes.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "menus/CMRoutinen.h"
#include "menus/HauptMenue.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/EinzelFenster.h"
#include "widgets/StyleContainer.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The editor's kind: the Lebenslauf table with ModellID as parent column, localisation keys with
// English fallbacks for both titles, the log texts, and a default size of 591 by 340 with a
// minimum height of 280.
const EditorArt LebenBearbeiten::Beschreibung = {
    .name = u"Leben",
    .tabelle = u"Lebenslauf",
    .elternSpalte = u"ModellID",
    .titelName = "LebenBearbeiten.ResFensterTitel",
    .titel = u"Life Cycle",
    .aendernTitelName = "LebenBearbeiten.ResAendernTitel",
    .aendernTitel = u"Change Life Cycle",
    .logEinfuegen = u"Insert Lebenslauf bearbeiten",
    .logAendern = u"Modify Lebenslauf bearbeiten",
    .logAktualisiere = u"Aktualisiere Lebenslauf bearbeiten",
    .aenderungsMarken = true,
    .groesseLaden = true,
    .schritteFolgenOK = true,
    .okStandard = true,
    .unterFenster = true,
    .groesse = {591, 340},
    .minHoehe = 280,
};

QString LebenBearbeiten::ResFensterTitel()
{
    // Both titles read key and fallback from Beschreibung, so the two never have to be written
    // twice.
    return Lokalisiert(Beschreibung.titelName, QString::fromUtf16(Beschreibung.titel));
}
QString LebenBearbeiten::ResAendernTitel()
{
    return Lokalisiert(Beschreibung.aendernTitelName, QString::fromUtf16(Beschreibung.aendernTitel));
}
QString LebenBearbeiten::ResVonDP() { return Lokalisiert("LebenBearbeiten.ResVonDP", u"From:"_s); }
QString LebenBearbeiten::ResBisDP() { return Lokalisiert("LebenBearbeiten.ResBisDP", u"Till:"_s); }
QString LebenBearbeiten::ResEinsatzDP() { return Lokalisiert("LebenBearbeiten.ResEinsatzDP", u"Usage:"_s); }
QString LebenBearbeiten::ResUmbautenDP() { return Lokalisiert("LebenBearbeiten.ResUmbautenDP", u"Changes:"_s); }
QString LebenBearbeiten::ResKeinBild()
{
    // The ^1 is replaced with the file name by ErsetzeText in BildImportiere.
    return Lokalisiert("LebenBearbeiten.ResKeinBild", u"The file ^1 holds no picture."_s);
}

LebenBearbeiten *LebenBearbeiten::Instanz()
{
    return DatensatzEditor::Instanz<LebenBearbeiten>(Beschreibung);
}

LebenBearbeiten *LebenBearbeiten::Offen()
{
    return static_cast<LebenBearbeiten *>(DatensatzEditor::Offen(Beschreibung));
}

// The lambdas keep the layout short: etikett places a label, feld creates a text field and hooks
// it into Blaettern, and datum creates a date field whose validity callback is EingabeTesten and
// whose change callback is DimOK.
LebenBearbeiten::LebenBearbeiten()
    : DatensatzEditor(Beschreibung, SubEditoren::ElternImModell(SubEditoren::ModellListe::Leben))
{
    QWidget *inhalt = Inhalt();
    auto etikett = [&](const QString &text, const QRect &ort) { Platz(new QLabel(text, inhalt), ort); };
    auto feld = [&](const QString &name, const QRect &ort) {
        QLineEdit *f = NeuesTextfeld(inhalt, name, 250, false);
        Platz(f, ort);
        Blaettern(f);
        return f;
    };
    auto datum = [&](const QString &name, int links) {
        auto *d = new DatumFeld(inhalt, name, [this] { return EingabeTesten(); }, [this] { DimOK(); });
        // A date field is 78 pixels wide with its calendar button 82 pixels to the right, both on
        // row 38; Von at 95 puts its button at 177, and Bis at 244 puts its button at 326.
        Platz(d->Feld(), {links, 38, 78, 22});
        Platz(d->Kalender(), {links + 82, 38, 22, 22});
        Blaettern(d->Feld());
        return d;
    };
    etikett(Resourcen::ResDienststelleDP(), {20, 12, 72, 20});
    m_dienststelle = feld(u"Dienststelle"_s, {95, 10, 265, 22});
    m_bild = new LebenBild(inhalt);
    Platz(m_bild, {373, 10, 198, 78});
    etikett(ResVonDP(), {20, 40, 72, 20});
    m_von = datum(u"Von"_s, 95);
    etikett(ResBisDP(), {205, 40, 36, 20});
    m_bis = datum(u"Bis"_s, 244);
    etikett(Resourcen::ResLackierungDP(), {20, 68, 72, 20});
    // The paint choice is held through a unique_ptr, not as a child widget; only its Pop() is
    // placed in the layout.
    m_lackierung = std::make_unique<VorgabeWahl>(inhalt, u"Lackierung"_s, VorgabeArt::Lackierung, true);
    Platz(m_lackierung->Pop(), {95, 66, 265, 22});
    etikett(ResEinsatzDP(), {20, 96, 72, 20});
    m_einsatz = feld(u"Einsatz"_s, {95, 94, 476, 22});
    etikett(ResUmbautenDP(), {20, 124, 72, 20});
    m_umbauten = feld(u"Umbauten"_s, {95, 122, 476, 22});
    m_text = new StilText(inhalt, 2000);
    Platz(m_text->Stile(), {20, 150, 551, 20});
    etikett(Resourcen::ResTextDP(), {20, 174, 60, 18});
    // Only the text area is placed with all four edge flags; every other Platz call uses the
    // default.
    Platz(m_text->Bereich(), {20, 192, 551, 112}, Links | Oben | Rechts | Unten);
    Blaettern(m_text->Bereich());
    // The tab order follows this array; each pair from index 1 on chains an entry to the one
    // before it, so the canvas and the calendar buttons are left out of the chain.
    QWidget *reihe[] = {m_dienststelle, m_von->Feld(), m_bis->Feld(), m_lackierung->Pop(), m_einsatz, m_umbauten,
                        m_text->Bereich()};
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
    // A drop on the canvas goes through NimmBild, so it sets the path and the dirty flag exactly
    // as an import does.
    connect(m_bild, &LebenBild::Abgelegt, this, &LebenBearbeiten::NimmBild);
    connect(m_bild, &LebenBild::Kontext, this, &LebenBearbeiten::BildKontext);
}

// It is defined here, not in the header, because the unique_ptr needs VorgabeWahl complete
// wherever it is destroyed, and the header only declares it ahead.
LebenBearbeiten::~LebenBearbeiten() = default;

void LebenBearbeiten::BeimOeffnen()
{
    m_text->Binde();
}

// Reads the model's last event through ElternID and proposes the day after its end; a last end on
// the 28th of February in a non-leap year proposes the 1st of March. The result is empty when
// there is no event or when DatumGezeigt rejects the end date.
QString LebenBearbeiten::GetLetztDatum() const
{
    auto letztes = DBInterface::DBSelLebenModellIDLetztesBis(ElternID());
    if (!letztes || letztes->recordCount() == 0)
        return {};
    const QDate bis = letztes->date(u"BisDatum"_s).date();
    if (!StringUtils::DatumGezeigt(bis))
        return {};
    return StringUtils::Date2Text(bis.addDays(1));
}

void LebenBearbeiten::VorEinfuegen()
{
    // With no predecessor the start field is set to empty text.
    m_von->Feld()->setText(GetLetztDatum());
}

DBInterface::Auswahl LebenBearbeiten::Lese(const QString &id)
{
    return DBInterface::DBSelLebenID(id);
}

DBInterface::Auswahl LebenBearbeiten::LeseOhneBild(const QString &id)
{
    return DBInterface::DBSelLebenIDOhneBild(id);
}

// The path and the dirty flag are reset, so a freshly loaded picture counts as untouched and
// NachSchreiben leaves it alone. Both dates are tested after their texts are set, so their state
// matches the loaded values.
void LebenBearbeiten::Fuelle(const RecordSet &zeile)
{
    m_bild->SetzeBild(Hilfsroutinen::BildLaden(zeile, u"Bild"_s, false));
    m_bildPfad.clear();
    m_bildDirty = false;
    m_bis->Feld()->setText(StringUtils::Date2Text(zeile.date(u"BisDatum"_s).date()));
    m_dienststelle->setText(zeile.text(u"Dienststelle"_s));
    m_einsatz->setText(zeile.text(u"Einsatz"_s));
    m_lackierung->Zeige(zeile.text(u"Lackierung"_s));
    m_text->Lade(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
    m_umbauten->setText(zeile.text(u"Umbauten"_s));
    m_von->Feld()->setText(StringUtils::Date2Text(zeile.date(u"VonDatum"_s).date()));
    m_von->Teste();
    m_bis->Teste();
}

// Text fields are compared without regard to case, so a change from "ice" to "ICE" is not a
// change. The picture is not compared here; Zusatzgeaendert covers it.
bool LebenBearbeiten::Unterschied(const RecordSet &zeile)
{
    auto anders = [&](const char16_t *spalte, const QLineEdit *feld) {
        return zeile.text(QString::fromUtf16(spalte)).compare(feld->text(), Qt::CaseInsensitive) != 0;
    };
    return DialogHilfsroutinen::IsGeaendertDatum(zeile, u"BisDatum"_s, m_bis->Feld())
           || anders(u"Dienststelle", m_dienststelle) || anders(u"Einsatz", m_einsatz)
           || m_lackierung->Geaendert(zeile.text(u"Lackierung"_s))
           || m_text->Geaendert(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s))
           || anders(u"Umbauten", m_umbauten)
           || DialogHilfsroutinen::IsGeaendertDatum(zeile, u"VonDatum"_s, m_von->Feld());
}

// BildPfad is handed over only on insert. On a change the stored path stays as it is, unless
// NachSchreiben saves a new picture together with m_bildPfad.
void LebenBearbeiten::Spalten(const SetzeSpalte &setze)
{
    if (!Aendern())
        setze(u"BildPfad"_s, m_bildPfad);
    setze(u"BisDatum"_s, StringUtils::Text2Date(m_bis->Feld()->text()));
    setze(u"Dienststelle"_s, m_dienststelle->text());
    setze(u"Einsatz"_s, m_einsatz->text());
    setze(u"Lackierung"_s, m_lackierung->Wert());
    setze(u"Textfeld"_s, m_text->Plain());
    setze(u"TextStyled"_s, m_text->Rtf());
    setze(u"Umbauten"_s, m_umbauten->text());
    setze(u"VonDatum"_s, StringUtils::Text2Date(m_von->Feld()->text()));
}

bool LebenBearbeiten::NachSchreiben(RecordSet &zeile, bool einfuegen)
{
    // The picture is written only when it was taken in, replaced or deleted:
    // an untouched one keeps its bytes, path and marks.
    if (!m_bildDirty)
        return true;
    // A present picture is saved with its path. With no picture, an insert has nothing to delete
    // and succeeds, while a change deletes the stored picture; false is the failure the base
    // receives.
    if (!m_bild->Bild().isNull())
        return Hilfsroutinen::BildSpeichern(zeile, u"Bild"_s, m_bild->Bild(), m_bildPfad);
    return einfuegen || Hilfsroutinen::BildLoeschen(&zeile, u"Bild"_s, false);
}

bool LebenBearbeiten::Gueltig() const
{
    return m_von->OK() && m_bis->OK();
}

// The hint shows the start date's error first and shows the end date's error only once the start
// is valid.
void LebenBearbeiten::FaerbeFelder()
{
    m_von->Faerbe();
    m_bis->Faerbe();
    SetzeHinweis(m_von->OK() ? m_bis->Fehler() : m_von->Fehler());
}

// The path is empty for pictures that come from the clipboard.
void LebenBearbeiten::NimmBild(const QImage &bild, const QString &pfad)
{
    m_bild->SetzeBild(bild);
    m_bildPfad = pfad;
    m_bildDirty = true;
}

// The clipboard text is cleared first, so no old text stays beside the picture; with no picture
// the clipboard ends up holding only empty text.
void LebenBearbeiten::BildKopieren()
{
    QClipboard *ablage = QGuiApplication::clipboard();
    ablage->setText(QString());
    if (!m_bild->Bild().isNull())
        ablage->setImage(m_bild->Bild());
}

// Cut is copy followed by delete, and it is the delete that marks the picture as changed.
void LebenBearbeiten::BildAusschneiden()
{
    BildKopieren();
    BildLoesche();
}

// BildAus is given no path pointer, so a picture pasted from a file URL is taken in but its file
// path is not kept.
void LebenBearbeiten::BildEinfuegen()
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    const QImage bild = LebenBild::BildAus(daten, nullptr);
    if (!bild.isNull())
        NimmBild(bild, QString());
}

void LebenBearbeiten::BildImportiere()
{
    // The filter pieces are joined with ";;", the separator Qt's file dialogs use between filters.
    const QString datei = WidgetDienste::Dialoge()->DateiOeffnen(
        this, CMRoutinen::ResBildImport(), QString(),
        FileTypes::BildFilter(u"Bild (jpeg);Bild (pict);Bild (bmp);Bild (gif)"_s).join(u";;"_s));
    if (datei.isEmpty())
        return;
    const QImage bild = Hilfsroutinen::GetBildByPfad(datei);
    if (bild.isNull()) {
        // The picture shown stays; nothing is marked as changed.
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(),
                                          StringUtils::ErsetzeText(ResKeinBild(), datei), QMessageBox::Ok);
        return;
    }
    NimmBild(bild, datei);
}

void LebenBearbeiten::BildExportiere()
{
    if (m_bild->Bild().isNull())
        return;
    QStringList muster;
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        muster.append(u"*."_s + QString::fromLatin1(format));
    const QString datei = WidgetDienste::Dialoge()->DateiSichern(this, CMRoutinen::ResBildExport(), QString(),
                                                                 u"Bild (%1)"_s.arg(muster.join(u' ')));
    if (datei.isEmpty())
        return;
    QImageWriter schreiber(datei);
    if (!schreiber.write(m_bild->Bild()))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), schreiber.errorString(),
                                          QMessageBox::Ok);
}

void LebenBearbeiten::BildLoesche()
{
    m_bild->SetzeBild(QImage());
    m_bildPfad.clear();
    m_bildDirty = true;
}

void LebenBearbeiten::ZeigeVollBild()
{
    if (m_bild->Bild().isNull())
        return;
    // The picture opens in a new window without a parent, captioned with the depot text.
    auto *fenster = new EinzelFenster;
    fenster->SetzeBild(m_bild->Bild(), m_dienststelle->text());
    fenster->show();
}

void LebenBearbeiten::BildKontext(int tag)
{
    // The table's order is taken to be the order of the picture menu's tags from BildAusschneiden
    // upward; for example, tag BildAusschneiden + 2 runs BildEinfuegen. Tags outside the table are
    // ignored.
    void (LebenBearbeiten::*const aktionen[])() = {&LebenBearbeiten::BildAusschneiden, &LebenBearbeiten::BildKopieren,
                                                   &LebenBearbeiten::BildEinfuegen,    &LebenBearbeiten::BildExportiere,
                                                   &LebenBearbeiten::BildImportiere,   &LebenBearbeiten::BildLoesche,
                                                   &LebenBearbeiten::ZeigeVollBild};
    const int index = tag - CMRoutinen::BildAusschneiden;
    if (index >= 0 && index < int(std::size(aktionen)))
        (this->*aktionen[index])();
}

// Three picture commands are handled here and return true; every other name goes to the base.
bool LebenBearbeiten::MenueBefehl(const QString &name, int index)
{
    if (name == "ExportierenBild"_L1)
        BildExportiere();
    else if (name == "ImportierenBild"_L1)
        BildImportiere();
    else if (name == "BearbeitenVollbild"_L1)
        ZeigeVollBild();
    else
        return DatensatzEditor::MenueBefehl(name, index);
    return true;
}

void LebenBearbeiten::MenueAktivieren(HauptMenue &menu)
{
    // Full screen is offered only while there is a picture; the base then sets its own entries.
    if (QAction *vollbild = menu.Punkt(u"BearbeitenVollbild"_s))
        vollbild->setEnabled(!m_bild->Bild().isNull());
    DatensatzEditor::MenueAktivieren(menu);
}
