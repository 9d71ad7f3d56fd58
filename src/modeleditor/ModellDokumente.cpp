// The model editor's documents: links, files, pictures and notes of the
// model, listed with title and text editable in place, added by button or
// drop, opened by kind and deleted.
#include "ModellDokumente.h"

#include "ModellBearbeitenTexte.h"

#include "DokuListenModell.h"
#include "ListenArten.h"
#include "ModellEditorDienste.h"

#include "core/Debug.h"
#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "db/UniqueID.h"
#include "sql/Connection.h"
#include "sql/TransactionScope.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/EinzelFenster.h"
#include "widgets/LinkOeffner.h"
#include "widgets/Meldungen.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

// A document to insert: kind (1 link, 2 file, 3 picture, 4 note) and the
// values of its row; a picture document's picture.
struct ModellEditor::DokuNeu {
    int art = 0;
    // url is filled for links, pfad for files and pictures. text holds the absolute path for a
    // file, and styled holds a note's RTF.
    QString titel, url, pfad, text, styled;
    QImage bild;
};

namespace {

// The values are the numbers stored in the Art column, and also one-based positions in the
// kind-name list.
enum DokuArt { Link = 1, Datei = 2, Bild = 3, Notiz = 4 };

// The kind names come from one ';'-separated list, and kind n takes entry n. With "a;b;c;d", kind
// 3 gives "c"; 0, or a kind beyond the list, gives an empty string.
QString ArtName(int art)
{
    const QStringList namen = GlobaleDaten::DokumentenArten().split(u';');
    return art >= 1 && art <= namen.size() ? namen[art - 1] : QString();
}

// The title is the bare file name; pfad and text both hold the absolute path. A relative path is
// resolved against the current directory.
DokuNeu DateiDoku(int art, const QString &pfad)
{
    const QFileInfo datei(pfad);
    const QString absolut = datei.absoluteFilePath();
    return {.art = art, .titel = datei.fileName(), .pfad = absolut, .text = absolut};
}

bool IstAdresse(const QString &text)
{
    for (const char16_t *anfang : {u"www.", u"http://", u"https://"})
        if (text.startsWith(QStringView(anfang), Qt::CaseInsensitive))
            return true;
    return false;
}

DokuNeu LinkDoku(const QString &titel, const QString &text, const QString &adresse)
{
    return {.art = Link, .titel = titel, .url = adresse, .text = text};
}

// The title is one line; the plain text keeps its lines as the styled text
// does (where a line end may end an RTF control word), so the list, the note
// dialog and the XML export show the note as it was typed.
DokuNeu NotizDoku(const QString &titel, const QString &text, const QString &styled)
{
    return {.art = Notiz, .titel = StringUtils::EntferneZeilenumbruch(titel), .text = text, .styled = styled};
}

} // namespace

// The handlers are registered at construction, so the list reacts from its first event.
ModellDokumente::ModellDokumente(DatenZugang zugang)
    : m_zugang(std::move(zugang))
{
    Registriere();
}

QTableView *ModellDokumente::DokuListe() const
{
    return m_zugang.Hole<QTableView>(u"DokuListe");
}

// Null when the list control is missing or its model is not a DokuListenModell.
DokuListenModell *ModellDokumente::DokuModell() const
{
    QTableView *liste = DokuListe();
    return liste ? qobject_cast<DokuListenModell *>(liste->model()) : nullptr;
}

// Rebuilds every row from the database for the current model ID, between FuellBeginn and FuellEnde
// under the name "DokuInArbeit". Each row is built in the order kind name, title, text, ID, kind
// number, URL, RTF.
void ModellDokumente::ErstelleDokuListe()
{
    QTableView *liste = DokuListe();
    DokuListenModell *modell = DokuModell();
    if (!modell)
        return;
    Debug::SchreibeDebug(u"ModelleDoku"_s);
    FuellBeginn(m_zugang, liste, u"DokuInArbeit");
    std::vector<DokuZeile> zeilen;
    if (DBInterface::Auswahl auswahl = DBInterface::DBSelDokuModellIDListe(m_zugang.modellId())) {
        zeilen.reserve(size_t(auswahl->recordCount()));
        for (; !auswahl->eof(); auswahl->moveNext()) {
            const int art = auswahl->integer(u"Art"_s);
            zeilen.push_back({ArtName(art), auswahl->text(u"Titel"_s), auswahl->text(u"Textfeld"_s),
                              auswahl->text(u"ID"_s), art, auswahl->text(u"URL"_s), auswahl->text(u"TextStyled"_s)});
        }
    }
    modell->SetzeZeilen(std::move(zeilen));
    Debug::SchreibeDebug(u"ModelleDoku Ende"_s);
    // Rows of one kind stand together after every fill.
    liste->sortByColumn(0, Qt::AscendingOrder);
    FuellEnde(m_zugang, liste, u"DokuInArbeit");
    DimButtons();
    // Drops are enabled on the viewport as well, because a table view's viewport is the widget
    // that receives drag events.
    liste->setAcceptDrops(true);
    liste->viewport()->setAcceptDrops(true);
}

// Open needs exactly one selected row, delete at least one: with three rows selected, open is off
// and delete is on.
void ModellDokumente::DimButtons()
{
    QTableView *doku = DokuListe();
    if (!doku)
        return;
    const qsizetype n = doku->selectionModel()->selectedRows().size();
    if (auto *oeffnen = m_zugang.Hole<QPushButton>(u"DokuOeffnen"))
        oeffnen->setEnabled(n == 1);
    if (auto *loeschen = m_zugang.Hole<QPushButton>(u"DokuLoeschen"))
        loeschen->setEnabled(n > 0);
}

// Writes one row's title, text and RTF back by its ID in a transaction. A row outside the model
// returns false with no message; a failed transaction shows the document error.
bool ModellDokumente::DokuListeAendern(int zeile)
{
    DokuListenModell *modell = DokuModell();
    if (!modell || zeile < 0 || zeile >= modell->rowCount())
        return false;
    const DokuZeile &doku = modell->Zeile(zeile);
    Connection *db = m_zugang.datenbank();
    bool ok = false;
    {
        TransactionScope scope(db);
        if (db)
            db->execute(u"update Dokumente set Titel = ?, Textfeld = ?, TextStyled = ? where ID = ?"_s,
                        {doku.titel, doku.text, doku.styled, doku.id});
        scope.check();
        ok = scope.end();
    }
    if (!ok)
        m_zugang.melde(ResDokuFehler());
    return ok;
}

// Inserts all the documents in one transaction and stops at the first failure. Afterwards the list
// is rebuilt whatever the outcome, so it shows what the database holds. An empty list, or no
// database, returns false with no message and no rebuild.
bool ModellDokumente::SpeichereDokumente(const std::vector<DokuNeu> &neu)
{
    Connection *db = m_zugang.datenbank();
    if (!db || neu.empty())
        return false;
    bool ok = false;
    {
        TransactionScope scope(db);
        for (const DokuNeu &doku : neu) {
            // Each document gets a fresh ID, which is also how the picture step finds the inserted
            // row again.
            const QString id = Hilfsroutinen::GetUniqueID();
            DatabaseRecord zeile;
            // Both path columns get the same path.
            const QList<QPair<QString, QVariant>> werte = {
                {u"ID"_s, id},          {u"ModellID"_s, m_zugang.modellId()}, {u"Art"_s, doku.art},
                {u"Titel"_s, doku.titel}, {u"URL"_s, doku.url},       {u"DateiPfadAbs"_s, doku.pfad},
                {u"DateiPfadShell"_s, doku.pfad}, {u"Textfeld"_s, doku.text}, {u"TextStyled"_s, doku.styled}};
            for (const auto &[spalte, wert] : werte)
                zeile.setColumn(spalte, wert);
            db->insertRecord(u"Dokumente"_s, zeile);
            // A true check after the insert ends the loop before any further document.
            if (scope.check())
                break;
            if (doku.bild.isNull())
                continue;
            // The picture goes into the row just inserted.
            DBInterface::Auswahl gespeichert = DBInterface::DBSelDokuID(id);
            // A missing row or a failed picture store marks the scope failed, so the transaction
            // ends as failed and the error is shown.
            if (!gespeichert || gespeichert->eof()
                || !Hilfsroutinen::BildSpeichern(*gespeichert, u"Bild"_s, doku.bild, doku.pfad, doku.pfad)) {
                scope.check();
                scope.setFailed();
                break;
            }
        }
        ok = scope.end();
    }
    if (!ok)
        m_zugang.melde(ResDokuFehler());
    ErstelleDokuListe();
    return ok;
}

// The dialog comes from the editor services and fills the title, address and text. A missing
// dialog or a cancel returns false and inserts nothing.
bool ModellDokumente::DokuEinfuegeURL()
{
    QString titel, adresse, text;
    const auto &dialog = ModellEditor::Dienste().URLEingabe;
    if (!dialog || !dialog(m_zugang.fenster, titel, adresse, text))
        return false;
    return DokuEinfuegeURL(titel, text, adresse);
}

bool ModellDokumente::DokuEinfuegeURL(const QString &titel, const QString &text, const QString &adresse)
{
    return SpeichereDokumente({LinkDoku(titel, text, adresse)});
}

bool ModellDokumente::DokuEinfuegeDatei()
{
    // A cancelled dialog gives an empty path and thus false.
    const QString pfad = WidgetDienste::Dialoge()->DateiOeffnen(m_zugang.fenster, ResDokuDatei(), QString(), QString());
    return !pfad.isEmpty() && DokuEinfuegeDatei(pfad);
}

bool ModellDokumente::DokuEinfuegeDatei(const QString &pfad)
{
    return SpeichereDokumente({DateiDoku(Datei, pfad)});
}

bool ModellDokumente::DokuEinfuegeBild()
{
    // The filters are joined with ";;", the separator Qt file dialogs use between filters.
    const QString filter =
        FileTypes::BildFilter(u"Bild (jpeg);Bild (pict);Bild (macpict);Bild (bmp)"_s).join(u";;"_s);
    const QString pfad = WidgetDienste::Dialoge()->DateiOeffnen(m_zugang.fenster, ResDokuBild(), QString(), filter);
    if (pfad.isEmpty())
        return false;
    return DokuEinfuegeBild(Hilfsroutinen::GetBildByPfad(pfad), pfad);
}

bool ModellDokumente::DokuEinfuegeBild(const QImage &bild, const QString &pfad)
{
    if (bild.isNull())
        return false; // the file holds no picture we can read
    // Without a path the document carries only the picture: its title, path and text stay empty.
    DokuNeu doku = pfad.isEmpty() ? DokuNeu{.art = Bild} : DateiDoku(Bild, pfad);
    doku.bild = bild;
    return SpeichereDokumente({doku});
}

bool ModellDokumente::DokuEinfuegeNotiz()
{
    QString titel, text, styled;
    const auto &dialog = ModellEditor::Dienste().NotizBearbeiten;
    if (!dialog || !dialog(m_zugang.fenster, titel, text, styled))
        return false;
    return DokuEinfuegeNotiz(titel, text, styled);
}

bool ModellDokumente::DokuEinfuegeNotiz(const QString &titel, const QString &text, const QString &styled)
{
    return SpeichereDokumente({NotizDoku(titel, text, styled)});
}

// Takes the first that applies: picture data, then local files, then text or the URL list. Plain
// text that is no address becomes a note titled with its first 20 characters, with line breaks
// removed by NotizDoku.
void ModellDokumente::DokuListeDrop(const QMimeData *daten)
{
    if (!daten)
        return;
    m_dirty = true;
    std::vector<DokuNeu> neu;
    if (daten->hasImage()) {
        neu.push_back({.art = Bild, .bild = qvariant_cast<QImage>(daten->imageData())});
    } else if (const QList<QUrl> urls = daten->urls();
               std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); })) {
        // A file manager's drop carries text too: its files come first.
        for (const QUrl &url : urls)
            if (url.isLocalFile())
                neu.push_back(DateiDoku(Datei, url.toLocalFile()));
    } else if (daten->hasText() || daten->hasUrls()) {
        // With URLs but no text, the first URL serves as the text.
        const QString text = daten->hasText() ? daten->text() : daten->urls().constFirst().toString();
        if (IstAdresse(text)) {
            QString titel;
            // URL2Titel derives the title from the address.
            StringUtils::URL2Titel(text, titel);
            neu.push_back(LinkDoku(titel, text, text));
        } else {
            neu.push_back(NotizDoku(text.left(20), text, QString()));
        }
    }
    // Nothing is saved when the drop gave nothing, or when picture data did not decode.
    if (!neu.empty() && !(neu.front().art == Bild && neu.front().bild.isNull()))
        SpeichereDokumente(neu);
}

bool ModellDokumente::LoescheDoku()
{
    // LoescheMarkierte is given a delete by ID for each row it removes.
    return LoescheMarkierte(m_zugang, DokuListe(),
                            [this](int zeile) { return DBInterface::DBDelDokuID(DokuModell()->Zeile(zeile).id); });
}

void ModellDokumente::OeffneDoku()
{
    // Acts on the current row by its kind; with no current row nothing happens.
    const int zeile = AktuelleZeile(DokuListe());
    if (zeile < 0)
        return;
    const DokuZeile doku = DokuModell()->Zeile(zeile);
    switch (doku.art) {
    case Link: {
        // Only web and mail addresses; "www." gets "http://".
        const QString adresse = doku.url.trimmed();
        const bool mail = adresse.startsWith(u"mailto:"_s, Qt::CaseInsensitive);
        // A mailto address is used as it is; any other goes through WebLink. When WebLink yields
        // nothing, the raw address is still passed to OeffneOderMelde.
        const std::optional<QUrl> url = mail ? std::optional<QUrl>(QUrl(adresse)) : LinkOeffner::WebLink(adresse);
        LinkOeffner::OeffneOderMelde(url.value_or(QUrl(adresse)), m_zugang.fenster);
        break;
    }
    case Datei: {
        DBInterface::Auswahl auswahl = DBInterface::DBSelDokuID(doku.id);
        if (!auswahl || auswahl->eof())
            return;
        const QString abs = auswahl->text(u"DateiPfadAbs"_s);
        const QString shell = auswahl->text(u"DateiPfadShell"_s);
        // The shell path wins and the absolute path is used only when it is empty; the path is
        // corrected and decoded before the existence check. A missing file leads to
        // DokuPfadNeuZuordnung with both stored paths.
        const QString pfad = StringUtils::ShellPathDecode(StringUtils::ShellPathKorrektur(shell.isEmpty() ? abs : shell));
        if (QFileInfo(pfad).exists())
            LinkOeffner::OeffneDatei(pfad, m_zugang.fenster);
        else
            DokuPfadNeuZuordnung(abs, shell);
        break;
    }
    case Bild: {
        DBInterface::Auswahl auswahl = DBInterface::DBSelDokuID(doku.id);
        if (!auswahl || auswahl->eof())
            return;
        const QImage bild = Hilfsroutinen::BildLaden(*auswahl, u"Bild"_s, true);
        if (bild.isNull())
            return;
        // Each opening creates a separate window for the picture.
        auto *fenster = new EinzelFenster;
        fenster->SetzeBild(bild, doku.titel);
        fenster->show();
        fenster->activateWindow();
        break;
    }
    case Notiz: {
        // The dialog edits copies. On acceptance the model row is updated first, because
        // DokuListeAendern reads the values back from the model.
        QString titel = doku.titel, text = doku.text, styled = doku.styled;
        const auto &dialog = ModellEditor::Dienste().NotizBearbeiten;
        if (!dialog || !dialog(m_zugang.fenster, titel, text, styled))
            return;
        DokuModell()->AendereZeile(zeile, titel, text, styled);
        DokuListeAendern(zeile);
        break;
    }
    default:
        break;
    }
}

bool ModellDokumente::DokuTaste(QKeyEvent *taste)
{
    const int code = taste->key();
    // These three arrow keys return true without a jump; Left is not among them.
    if (code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down)
        return true;
    const QString text = taste->text();
    // Only a single printable character typed without Ctrl reaches ListSprung.
    if (text.size() != 1 || !text.at(0).isPrint() || (taste->modifiers() & Qt::ControlModifier))
        return false;
    return DialogHilfsroutinen::ListSprung(text, DokuListe());
}

// Each handler is keyed by the control name plus the event name. The list's sorting is switched on
// here, before the first fill.
void ModellDokumente::Registriere()
{
    const auto &SetzeHandler = m_zugang.setzeHandler;
    if (QTableView *liste = DokuListe())
        liste->setSortingEnabled(true);
    SetzeHandler(u"DokuListe_DoubleClick"_s, [this](EreignisDaten &) {
        OeffneDoku();
        return false;
    });
    SetzeHandler(u"DokuListe_Change"_s, [this](EreignisDaten &) {
        DimButtons();
        return false;
    });
    SetzeHandler(u"DokuListe_KeyDown"_s, [this](EreignisDaten &d) { return DokuTaste(static_cast<QKeyEvent *>(d.qt)); });
    SetzeHandler(u"DokuListe_CellTextChange"_s, [this](EreignisDaten &) {
        m_dirty = true;
        return false;
    });
    SetzeHandler(u"DokuListe_CellLostFocus"_s, [this](EreignisDaten &d) {
        // The edited row is written back only once a cell text change, a drag entering or a drop
        // has set m_dirty.
        if (m_dirty)
            DokuListeAendern(d.zeile); // the row whose cell was edited
        return false;
    });
    SetzeHandler(u"DokuListe_DragEnter"_s, [this](EreignisDaten &) {
        m_dirty = true;
        return false; // accepted; what it carries is inserted on the drop only
    });
    SetzeHandler(u"DokuListe_DropObject"_s, [this](EreignisDaten &d) {
        DokuListeDrop(static_cast<QDropEvent *>(d.qt)->mimeData());
        return false;
    });
    const std::pair<const char16_t *, std::function<void()>> knoepfe[] = {
        {u"DokuUrl", [this] { DokuEinfuegeURL(); }},    {u"DokuDatei", [this] { DokuEinfuegeDatei(); }},
        {u"DokuBild", [this] { DokuEinfuegeBild(); }},  {u"DokuNotiz", [this] { DokuEinfuegeNotiz(); }},
        {u"DokuOeffnen", [this] { OeffneDoku(); }},     {u"DokuLoeschen", [this] { LoescheDoku(); }}};
    // Each button name gets "_Action" appended, e.g. "DokuUrl" becomes "DokuUrl_Action". Each
    // handler runs its action and returns false.
    for (const auto &[knopf, aktion] : knoepfe)
        SetzeHandler(QString::fromUtf16(knopf) + u"_Action"_s, [aktion](EreignisDaten &) {
            aktion();
            return false;
        });
}
