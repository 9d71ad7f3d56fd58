/*
 * Implements the shared record editor frame. A registry keyed by the EditorArt address holds at
 * most one open editor per kind. SetzeEinfuegen and SetzeAendern first leave the shown record
 * through Verlasse, then load the window key and the record, with input checks off while the
 * fields are filled. OK, the step buttons and the page keys lead to DBEinfuegen or DBAenderung.
 * These write inside one TransactionScope and refresh the parent only after the scope has
 * committed. Subclasses supply the read, fill, compare and column hooks that these steps call.
 */
#include "DatensatzEditor.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Datenbank.h"
#include "db/DBError.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "sql/TransactionScope.h"
#include "widgets/Bilder.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/Meldungen.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Function-local, so it is built on first use. A QPointer turns null once its editor is destroyed,
// so a stale entry reads as no editor.
QHash<const EditorArt *, QPointer<DatensatzEditor>> &Offene()
{
    static QHash<const EditorArt *, QPointer<DatensatzEditor>> offen;
    return offen;
}

} // namespace

QString DatensatzEditor::ResSchreibFehler()
{
    return Lokalisiert("DatensatzEditor.ResSchreibFehler",
                       u"The entry could not be saved. The collection has been left as it was; "
                       "your input is still in the window."_s);
}

DatensatzEditor *DatensatzEditor::Offen(const EditorArt &art)
{
    return Offene().value(&art);
}

void DatensatzEditor::Registriere(const EditorArt &art, DatensatzEditor *editor)
{
    Offene().insert(&art, editor);
}

DatensatzEditor::DatensatzEditor(const EditorArt &art, ElternListe eltern) : m_art(art), m_eltern(std::move(eltern))
{
    // Closing deletes the window, and the destructor then drops its registry entry.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromUtf16(art.name) + u"Bearbeiten"_s);
    setWindowTitle(Lokalisiert(art.titelName, QString::fromUtf16(art.titel)));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
                   & ~Qt::WindowMaximizeButtonHint);
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    auto *inhalt = new QWidget(this);
    setCentralWidget(inhalt);
    inhalt->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    const int w = art.groesse.width();
    const int h = art.groesse.height();
    auto pfeil = [&](const QString &name, const QPixmap &bild, const QString &hilfe, int links) {
        auto *k = new QToolButton(inhalt);
        k->setObjectName(name);
        k->setIcon(bild);
        k->setIconSize(QSize(28, 18));
        k->setToolTip(hilfe);
        k->setAccessibleName(hilfe);
        k->setFocusPolicy(Qt::NoFocus);
        // Each step button sits 28 above the laid-out bottom and keeps that distance when the
        // window grows.
        Platz(k, {links, h - 28, 36, 24}, Links | Unten);
        return k;
    };
    m_rueck = pfeil(u"RueckButton"_s, Bilder::LinksPfeilGross(), Resourcen::HlpVorherigerEintrag(), 20);
    m_vor = pfeil(u"VorButton"_s, Bilder::RechtsPfeilGross(), Resourcen::HlpNachfolgenderEintrag(), 60);
    // Between the step buttons and Cancel, two lines high for a longer reason.
    m_hinweis = new QLabel(inhalt);
    m_hinweis->setObjectName(u"Hinweis"_s);
    m_hinweis->setWordWrap(true);
    m_hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Example with a laid-out width of 600: the hint runs from 104 to 392, ending 8 before Cancel
    // at 400.
    Platz(m_hinweis, {104, h - 32, w - 312, 30}, Links | Unten);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), inhalt);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setAutoDefault(false);
    Platz(m_abbrechen, {w - 200, h - 27, 85, 22}, Rechts | Unten);
    m_ok = new QPushButton(Resourcen::ResEinfuegen(), inhalt);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(art.okStandard);
    Platz(m_ok, {w - 105, h - 27, 85, 22}, Rechts | Unten);

    connect(m_abbrechen, &QPushButton::clicked, this, &QWidget::close);
    // The window closes only on a committed write. After a failure the message is shown and the
    // input stays.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_aendern ? DBAenderung() : DBEinfuegen())
            close();
    });
    connect(m_rueck, &QToolButton::clicked, this, &DatensatzEditor::WechselZurueck);
    connect(m_vor, &QToolButton::clicked, this, &DatensatzEditor::WechselVor);
    // Fixed width, growing in height only.
    const int menueHoehe = menuBar()->sizeHint().height();
    resize(w, h + menueHoehe);
    setMinimumSize(w, art.minHoehe + menueHoehe);
    setMaximumSize(w, 32000);
}

DatensatzEditor::~DatensatzEditor()
{
    // Removes the entry only while it still names this editor, so a newer editor of the same kind
    // keeps its own entry.
    if (Offene().value(&m_art) == this)
        Offene().remove(&m_art);
}

QWidget *DatensatzEditor::Inhalt() const
{
    return centralWidget();
}

QString DatensatzEditor::EinfuegenSchluessel() const
{
    return QString::fromUtf16(m_art.name) + u"Einfuegen"_s;
}

QString DatensatzEditor::AendernSchluessel() const
{
    return QString::fromUtf16(m_art.name) + u"Aendern"_s;
}

void DatensatzEditor::Platz(QWidget *steuer, const QRect &design, int kanten)
{
    steuer->setGeometry(design);
    m_orte.push_back({steuer, design, kanten});
}

// Shifts or stretches each placed control by the gap between the content size and the laid-out
// size. Example: laid out 600 by 400 with content now 600 by 520 gives dh 120. A control anchored
// Unten moves down 120, one anchored Oben and Unten grows 120 taller, and one anchored Links and
// Oben stays put.
void DatensatzEditor::Platziere()
{
    const int dw = Inhalt()->width() - m_art.groesse.width();
    const int dh = Inhalt()->height() - m_art.groesse.height();
    for (const Ort &o : m_orte) {
        QRect r = o.design;
        if ((o.kanten & Links) && (o.kanten & Rechts))
            r.setWidth(r.width() + dw);
        else if (o.kanten & Rechts)
            r.translate(dw, 0);
        if ((o.kanten & Oben) && (o.kanten & Unten))
            r.setHeight(r.height() + dh);
        else if (o.kanten & Unten)
            r.translate(0, dh);
        o.steuer->setGeometry(r);
    }
}

void DatensatzEditor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Platziere();
}

void DatensatzEditor::Blaettern(QWidget *feld)
{
    feld->installEventFilter(this);
}

void DatensatzEditor::BlaetternNie(QWidget *feld)
{
    // Listed so that eventFilter swallows this field's page keys before any other test.
    m_ohneBlaettern.append(feld);
    feld->installEventFilter(this);
}

void DatensatzEditor::Oeffne()
{
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    // OK starts enabled, and DimOK then sets it by the subclass's validity after BeimOeffnen has
    // run.
    m_ok->setEnabled(true);
    BeimOeffnen();
    DimOK();
}

void DatensatzEditor::SetzeEinfuegen(const QString &elternId)
{
    // A failed save of the shown record leaves the window as it was.
    if (!Verlasse())
        return;
    // Input checks stay off while the title, key, ID and presets are set, and come back on at the
    // end.
    m_eingabeTesten = false;
    m_aendern = false;
    setWindowTitle(Lokalisiert(m_art.titelName, QString::fromUtf16(m_art.titel)));
    m_ok->setText(Resourcen::ResEinfuegen());
    // Hidden step buttons also stop the page keys, because Wechsel refuses a hidden button.
    m_rueck->hide();
    m_vor->hide();
    m_schluessel = EinfuegenSchluessel();
    if (m_art.groesseLaden)
        FensterRoutinen::LadeFensterInfo(this, m_schluessel);
    else
        FensterRoutinen::LadeDialogInfo(this, m_schluessel);
    // Without a new ID here, m_id stays empty until DBEinfuegen gives the record one.
    m_id = NeueIdBeimOeffnen() ? Hilfsroutinen::GetUniqueID() : QString();
    m_elternId = elternId;
    VorEinfuegen();
    m_eingabeTesten = true;
}

void DatensatzEditor::SetzeAendern(const QString &id, int zeile)
{
    if (!Verlasse())
        return;
    setWindowTitle(Lokalisiert(m_art.aendernTitelName, QString::fromUtf16(m_art.aendernTitel)));
    m_schluessel = AendernSchluessel();
    if (m_art.groesseLaden)
        FensterRoutinen::LadeFensterInfo(this, m_schluessel);
    else
        FensterRoutinen::LadeDialogInfo(this, m_schluessel);
    // The list position is set before DimVorZurueck, which enables the step buttons by it.
    m_listIndex = zeile;
    m_rueck->show();
    m_vor->show();
    m_aendern = true;
    m_ok->setText(Resourcen::ResAendern());
    m_ok->setEnabled(true);
    DimVorZurueck();
    WerteEintragen(id);
}

void DatensatzEditor::WerteEintragen(const QString &id)
{
    // Fields, m_id and m_elternId change only for a row that was found; otherwise they keep what
    // they held.
    auto zeile = Lese(id);
    // A record deleted meanwhile is treated like a failed select: nothing loaded.
    if (!zeile || zeile->recordCount() == 0)
        return;
    m_eingabeTesten = false;
    Fuelle(*zeile);
    m_elternId = zeile->text(QString::fromUtf16(m_art.elternSpalte));
    m_id = id;
    DimOK();
    NachLaden();
    m_eingabeTesten = true;
}

bool DatensatzEditor::IsGeaendert()
{
    auto zeile = LeseOhneBild(m_id);
    // A row that is not found counts as unchanged, so there is nothing to save. Zusatzgeaendert is
    // asked first and spares the column compare.
    if (!zeile || zeile->recordCount() == 0)
        return false;
    return Zusatzgeaendert() || Unterschied(*zeile);
}

void DatensatzEditor::DimOK()
{
    m_ok->setEnabled(Gueltig());
    FaerbeFelder();
    // The step buttons follow OK at once, so no step starts from a wrong field.
    if (m_aendern && m_art.schritteFolgenOK)
        DimVorZurueck();
}

void DatensatzEditor::SetzeHinweis(const QString &text)
{
    m_hinweis->setText(text);
}

void DatensatzEditor::DimVorZurueck()
{
    // Example: with 3 rows in the parent's list, index 0 disables back only, and index 2 disables
    // forward only because 2 + 1 < 3 fails. With no count callback, forward stays off. With
    // schritteFolgenOK, a disabled OK disables both buttons.
    const bool an = !m_art.schritteFolgenOK || m_ok->isEnabled();
    const int anzahl = m_eltern.anzahl ? m_eltern.anzahl() : 0;
    m_rueck->setEnabled(an && m_listIndex > 0);
    m_vor->setEnabled(an && m_listIndex + 1 < anzahl);
}

// True means the caller may go on: there was nothing to save, the user chose Cancel, or the save
// committed. False comes only from a failed DBAenderung.
bool DatensatzEditor::SpeichereGeaendert()
{
    // Nothing is saved while a field holds what does not parse.
    if (!m_eingabeTesten || !Gueltig() || !IsGeaendert())
        return true;
    bool speichern = GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetAutoSpeichern();
    if (!speichern) {
        // Cancel drops the changes; the step goes on all the same.
        CautionMeldung frage(this);
        frage.SetzeWert(Resourcen::ResGeandertHazardText(), Resourcen::ResGeandertHazardTitel(),
                        Resourcen::ResAendern(), Resourcen::ResAbbrechen());
        frage.exec();
        speichern = frage.GetOKGedrueckt();
    }
    return !speichern || DBAenderung();
}

bool DatensatzEditor::Verlasse()
{
    // An empty key means no record is shown, so there is nothing to leave.
    if (m_schluessel.isEmpty())
        return true;
    VorVerlassen();
    if (m_aendern) {
        if (!SpeichereGeaendert())
            return false;
    } else {
        VerwerfeEinfuegen();
    }
    // The geometry is stored under the old mode's key before the next mode loads its own key.
    SchliesseSchluessel();
    return true;
}

void DatensatzEditor::SchliesseSchluessel()
{
    FensterRoutinen::SpeichereFensterInfo(this, m_schluessel);
    m_schluessel.clear();
}

bool DatensatzEditor::Wechsel(int richtung)
{
    // VorVerlassen runs before the checks below, so it also runs when the step is refused.
    VorVerlassen();
    const QToolButton *knopf = richtung < 0 ? m_rueck : m_vor;
    if (!knopf->isEnabled() || knopf->isHidden() || !m_eltern.id)
        return false;
    // A save that failed keeps the record and its input on the screen.
    if (!SpeichereGeaendert())
        return false;
    // The index moves only after the shown record has been left, and the buttons are set for the
    // new position before the record loads.
    m_listIndex += richtung;
    DimVorZurueck();
    WerteEintragen(m_eltern.id(m_listIndex));
    return true;
}

void DatensatzEditor::WechselZurueck()
{
    Wechsel(-1);
}

void DatensatzEditor::WechselVor()
{
    Wechsel(1);
}

bool DatensatzEditor::DialogBlaettern(int taste)
{
    // The page keys are reported as taken even when the step is refused.
    if (taste == Qt::Key_PageUp) {
        WechselZurueck();
        return true;
    }
    if (taste == Qt::Key_PageDown) {
        WechselVor();
        return true;
    }
    return false;
}

bool DatensatzEditor::Schreibfehler()
{
    WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), ResSchreibFehler(),
                                      QMessageBox::Ok);
    // Returns false so the write functions can return it directly.
    return false;
}

bool DatensatzEditor::Geschrieben()
{
    Debug::SchreibeDebug(QString::fromUtf16(m_art.logAktualisiere));
    if (m_eltern.aktualisiere)
        m_eltern.aktualisiere();
    return true;
}

bool DatensatzEditor::DBAenderung()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return Schreibfehler();
    {
        // The scope lives in this block so it has committed or rolled back before Geschrieben
        // refreshes the parent.
        TransactionScope scope(db);
        // The picture's bytes are read only when they changed outside the columns.
        auto zeile = Zusatzgeaendert() ? Lese(m_id) : LeseOhneBild(m_id);
        if (zeile && zeile->recordCount() > 0) {
            zeile->edit();
            Spalten([&](const QString &spalte, const QVariant &wert) { zeile->setField(spalte, wert); });
            if (m_art.aenderungsMarken)
                zeile->setField(u"Geaendert"_s, Hilfsroutinen::GetDatumHeute());
            zeile->update();
            // An error from update fails the scope through check and skips NachSchreiben.
            // Otherwise a false NachSchreiben fails the scope.
            if (!scope.check() && !NachSchreiben(*zeile, false))
                scope.setFailed();
            zeile->close();
            Debug::SchreibeDebug(QString::fromUtf16(m_art.logAendern));
        } else {
            // A missing row writes nothing; only an error from the select fails the scope.
            scope.check();
        }
        if (!scope.end())
            return Schreibfehler();
    }
    return Geschrieben();
}

bool DatensatzEditor::DBEinfuegen()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return Schreibfehler();
    {
        TransactionScope scope(db);
        // An ID not set when the insert began is made now and stays in m_id.
        if (m_id.isEmpty())
            m_id = Hilfsroutinen::GetUniqueID();
        DatabaseRecord neu;
        neu.setColumn(u"ID"_s, m_id);
        neu.setColumn(QString::fromUtf16(m_art.elternSpalte), m_elternId);
        if (m_art.aenderungsMarken) {
            // With change marks, a new row gets an invalid Eingearbeitet date and today's
            // Geaendert date.
            neu.setColumn(u"Eingearbeitet"_s, Hilfsroutinen::GetDatumUngueltig());
            neu.setColumn(u"Geaendert"_s, Hilfsroutinen::GetDatumHeute());
        }
        Spalten([&](const QString &spalte, const QVariant &wert) { neu.setColumn(spalte, wert); });
        db->insertRecord(QString::fromUtf16(m_art.tabelle), neu);
        Debug::SchreibeDebug(QString::fromUtf16(m_art.logEinfuegen));
        if (!scope.check()) {
            // NachSchreiben gets the row read back after the insert, with true here and false in
            // DBAenderung. A row that is not found is passed over without failing the scope.
            auto zeile = Lese(m_id);
            if (zeile && zeile->recordCount() > 0 && !NachSchreiben(*zeile, true))
                scope.setFailed();
        }
        if (!scope.end())
            return Schreibfehler();
    }
    return Geschrieben();
}

void DatensatzEditor::closeEvent(QCloseEvent *event)
{
    if (!m_schluessel.isEmpty())
        FensterRoutinen::SpeichereFensterInfo(this, m_schluessel);
    BeimSchliessen();
    QMainWindow::closeEvent(event);
    // The entry is cleared before geschlossen runs, so a later Instanz call builds a new editor.
    if (Offene().value(&m_art) == this)
        Offene().remove(&m_art);
    if (m_eltern.geschlossen)
        m_eltern.geschlossen();
}

void DatensatzEditor::keyPressEvent(QKeyEvent *event)
{
    const int taste = event->key();
    if (taste == Qt::Key_Escape) {
        m_abbrechen->click();
        return;
    }
    // Return and Enter are taken whenever OK is the default, even while OK is disabled.
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && m_art.okStandard) {
        if (m_ok->isEnabled())
            m_ok->click();
        return;
    }
    if (DialogBlaettern(taste))
        return;
    QMainWindow::keyPressEvent(event);
}

bool DatensatzEditor::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(event);
        if (m_ohneBlaettern.contains(objekt)) {
            // A single-line field has no use for them; unhandled they would
            // reach the window and step.
            return taste->key() == Qt::Key_PageUp || taste->key() == Qt::Key_PageDown;
        }
        // FeldTaste sees each key first, so a field can claim a page key before it steps.
        if (FeldTaste(objekt, taste))
            return true;
        // Page up and down step and never scroll a field.
        if (DialogBlaettern(taste->key()))
            return true;
    }
    return QMainWindow::eventFilter(objekt, event);
}

bool DatensatzEditor::MenueBefehl(const QString &name, int)
{
    // Only the close command is handled; the index is ignored.
    if (name == "AblageSchliessen"_L1) {
        close();
        return true;
    }
    return false;
}

void DatensatzEditor::MenueAktivieren(HauptMenue &menu)
{
    if (m_art.unterFenster)
        Menue::DisableUnterFenster(menu);
}
