// The four picture slots of the model editor: choosing the shown slot,
// dropping, pasting, importing, exporting, deleting, dragging out, the full
// size window, and loading a picture from a configured web source.
#include "ModellBilder.h"

#include "BildSocket.h"
#include "ModellBearbeitenTexte.h"

#include "core/GlobaleDaten.h"
#include "core/FileTypes.h"
#include "core/Plattform.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/Voreinstellungen.h"
#include "menus/CMRoutinen.h"
#include "widgets/DialogDienst.h"
#include "widgets/EinzelFenster.h"
#include "widgets/Fortschritt.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

namespace {

constexpr auto BildTypen = u"Bild (jpeg);Bild (pict);Bild (macpict);Bild (bmp);Bild (gif)";

// The picture file of a drop: the first local file that decodes.
std::pair<QImage, QString> BildAusDrop(const QMimeData *daten)
{
    // A missing MIME object gives a null image and an empty path, which the drop handler ignores.
    if (!daten)
        return {};
    // Only the first URL is tried; if it is not a local file or does not decode, the drop falls
    // back to any image data carried in the MIME object.
    if (daten->hasUrls() && !daten->urls().isEmpty() && daten->urls().first().isLocalFile()) {
        const QString pfad = QFileInfo(daten->urls().first().toLocalFile()).absoluteFilePath();
        QImage bild = Hilfsroutinen::GetBildByPfad(pfad);
        if (!bild.isNull())
            return {bild, pfad};
    }
    // Raw image data has no file behind it, so the slot gets an empty path.
    if (daten->hasImage())
        return {qvariant_cast<QImage>(daten->imageData()), QString()};
    return {};
}

// The part of the address after its last "/", kept to a safe file name.
QString DateiNameAusAdresse(const QString &adresse)
{
    // When LetztPos finds no position above zero, the name stays empty, and BildAusWeb then
    // rejects it as shorter than five characters.
    const int schnitt = StringUtils::LetztPos(adresse, u"/"_s, 1);
    QString name = schnitt > 0 ? adresse.mid(schnitt) : QString();
    // Every character other than a letter, digit, dot, hyphen or underscore becomes an underscore,
    // e.g. "a b?.jpg" becomes "a_b_.jpg".
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    // Leading dots are stripped, e.g. "..x.png" becomes "x.png", and the result is capped at 120
    // characters.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.left(120);
}

} // namespace

// The event handlers are registered during construction, so the access object must already be able
// to set handlers and look up controls.
ModellBilder::ModellBilder(Zugang zugang)
    : m_zugang(std::move(zugang))
{
    Registriere();
}

int ModellBilder::GetBildNr() const
{
    // The shown slot is the index of the first checked BildAuswahl button; with none checked or
    // found, slot 0 is used.
    for (int i = 0; i <= 3; ++i)
        if (auto *knopf = m_zugang.Hole<QToolButton>(u"BildAuswahl", i); knopf && knopf->isChecked())
            return i;
    return 0;
}

const QImage &ModellBilder::AktBild()
{
    const size_t slot = size_t(GetBildNr());
    // A stored picture is decoded when its slot is first shown.
    if (auto lader = std::exchange(m_lader[slot], nullptr))
        m_bilder[slot] = lader();
    return m_bilder[slot];
}

void ModellBilder::SetzeBild(const QImage &bild, const QString &pfad)
{
    SetzeBild(size_t(GetBildNr()), bild, pfad);
}

void ModellBilder::SetzeBild(size_t slot, const QImage &bild, const QString &pfad)
{
    // Dropping a pending loader keeps a later first display from overwriting the picture set here.
    // Setting a null image also counts as a change.
    m_lader[slot] = nullptr;
    m_bilder[slot] = bild;
    m_pfad[slot] = pfad;
    m_dirty[slot] = true;
    AktualisiereFeld();
}

bool ModellBilder::IstGeaendert() const
{
    return std::any_of(m_dirty.begin(), m_dirty.end(), [](bool b) { return b; });
}

void ModellBilder::Zeige(const std::array<QImage, 4> &bilder, const std::array<QString, 4> &pfade)
{
    // All four slots are replaced without touching the change flags, and any pending loaders are
    // discarded.
    m_bilder = bilder;
    m_pfad = pfade;
    m_lader.fill(nullptr);
    AktualisiereFeld();
}

void ModellBilder::SetzeLader(const std::function<QImage(size_t)> &lade)
{
    // Each slot gets its own closure over its index. Only the slot currently shown is decoded at
    // once; the others wait until they are shown or read.
    for (size_t i = 0; i < m_lader.size(); ++i)
        m_lader[i] = [lade, i] { return lade(i); };
    AktBild();
    AktualisiereFeld();
}

void ModellBilder::LeseAlle(std::array<QImage, 4> &bilder, std::array<QString, 4> &pfade)
{
    // Pending loaders run first, so every slot is decoded before the arrays are copied out.
    for (size_t i = 0; i < m_lader.size(); ++i)
        if (auto lader = std::exchange(m_lader[i], nullptr))
            m_bilder[i] = lader();
    bilder = m_bilder;
    pfade = m_pfad;
}

void ModellBilder::SetzeUnveraendert()
{
    m_dirty.fill(false);
}

void ModellBilder::Leere()
{
    m_dirty.fill(false);
    for (QString &pfad : m_pfad)
        pfad.clear();
    m_bilder.fill(QImage());
}

void ModellBilder::AktualisiereFeld() const
{
    // This only schedules a repaint; the picture itself is drawn by the Bild_Paint handler.
    if (auto *feld = m_zugang.Hole<QWidget>(u"Bild"))
        feld->update();
}

void ModellBilder::BildKopieren()
{
    auto *daten = new QMimeData;
    // The clipboard always receives an empty text, and the image only when the slot has one, so
    // copying an empty slot still replaces the clipboard contents.
    daten->setText(QString());
    const QImage &bild = AktBild();
    if (!bild.isNull())
        daten->setImageData(bild);
    QGuiApplication::clipboard()->setMimeData(daten);
}

void ModellBilder::BildEinfuegen()
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    // Only image content on the clipboard is used, and a pasted picture gets an empty path.
    if (!daten || !daten->hasImage())
        return;
    const QImage bild = qvariant_cast<QImage>(daten->imageData());
    if (!bild.isNull())
        SetzeBild(bild, QString());
}

void ModellBilder::BildLoesche()
{
    SetzeBild(QImage(), QString());
}

void ModellBilder::BildExportiere()
{
    const QImage &bild = AktBild();
    if (bild.isNull())
        return;
    QStringList filter;
    // One filter entry is built per format QImageWriter can write, e.g. "PNG (*.png)". An empty
    // path from the dialog means it was cancelled.
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        filter.append(u"%1 (*.%2)"_s.arg(QString::fromLatin1(format).toUpper(), QString::fromLatin1(format)));
    const QString pfad =
        WidgetDienste::Dialoge()->DateiSichern(m_zugang.fenster, QString(), QDir::homePath(), filter.join(u";;"_s));
    if (pfad.isEmpty())
        return;
    QImageWriter schreiber(pfad);
    // QImageWriter picks the format from the file suffix; a write failure shows its error string.
    if (!schreiber.write(bild))
        WidgetDienste::Dialoge()->Meldung(m_zugang.fenster, QMessageBox::Warning, Resourcen::ResFehler(),
                                          schreiber.errorString(), QMessageBox::Ok);
}

void ModellBilder::BildImportiere()
{
    const QString filter = FileTypes::BildFilter(QString::fromUtf16(BildTypen)).join(u";;"_s);
    const QString pfad = WidgetDienste::Dialoge()->DateiOeffnen(m_zugang.fenster, QString(), QDir::homePath(), filter);
    // A file that does not decode is reported with its absolute path. The field is refreshed even
    // when the dialog is cancelled.
    if (!pfad.isEmpty()) {
        const QString absolut = QFileInfo(pfad).absoluteFilePath();
        const QImage bild = Hilfsroutinen::GetBildByPfad(absolut);
        if (bild.isNull())
            MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), absolut));
        else
            SetzeBild(bild, absolut);
    }
    AktualisiereFeld();
}

void ModellBilder::ZeigeVollBild()
{
    const QImage &bild = AktBild();
    if (bild.isNull())
        return;
    // The window is created without a parent and titled with the Baureihe field's text when that
    // field exists.
    auto *fenster = new EinzelFenster;
    auto *baureihe = m_zugang.Hole<QLineEdit>(u"Baureihe");
    fenster->SetzeBild(bild, baureihe ? baureihe->text() : QString());
    fenster->show();
    fenster->activateWindow();
}

void ModellBilder::MeldeBildFehler(const QString &text) const
{
    WidgetDienste::Dialoge()->Meldung(m_zugang.fenster, QMessageBox::Information, Resourcen::ResFehler(), text,
                                      QMessageBox::Ok);
}

// The context menu on a secondary click, else dragging the picture out.
bool ModellBilder::BildMausDruck(QWidget *feld, QMouseEvent *maus)
{
    // Reading the current picture may run that slot's pending loader.
    const bool da = !AktBild().isNull();
    if (maus->button() == Qt::RightButton) {
        // A secondary click is always reported as handled, whatever the menu returns; "cut" is a
        // copy followed by a delete.
        switch (CMRoutinen::CMBild(da, maus->globalPosition().toPoint())) {
        case CMRoutinen::BildAusschneiden:
            BildKopieren();
            BildLoesche();
            break;
        case CMRoutinen::BildKopieren:
            BildKopieren();
            break;
        case CMRoutinen::BildEinsetzen:
            BildEinfuegen();
            break;
        case CMRoutinen::BildExport:
            BildExportiere();
            break;
        case CMRoutinen::BildImport:
            BildImportiere();
            break;
        case CMRoutinen::BildLoeschen:
            BildLoesche();
            break;
        case CMRoutinen::BildVollbild:
            ZeigeVollBild();
            break;
        // A dismissed menu or any other choice does nothing.
        default:
            break;
        }
        return true;
    }
    // A drag starts only when the slot holds a picture; exec blocks until the drop ends. Returning
    // false lets the press go on to normal handling.
    if (maus->button() == Qt::LeftButton && da) {
        auto *ziehen = new QDrag(feld);
        auto *daten = new QMimeData;
        daten->setImageData(AktBild());
        ziehen->setMimeData(daten);
        ziehen->exec(Qt::CopyAction);
    }
    return false;
}

void ModellBilder::Registriere()
{
    // Handlers are bound by "control_event" names. All except Bild_MouseDown return false; that
    // one passes on BildMausDruck's result.
    const auto &SetzeHandler = m_zugang.setzeHandler;
    SetzeHandler(u"Bild_DropObject"_s, [this](EreignisDaten &d) {
        const auto [bild, pfad] = BildAusDrop(static_cast<QDropEvent *>(d.qt)->mimeData());
        if (!bild.isNull())
            SetzeBild(bild, pfad);
        // The field is redrawn even when the drop gave no picture.
        static_cast<QWidget *>(d.steuer)->update();
        return false;
    });
    SetzeHandler(u"Bild_MouseDown"_s, [this](EreignisDaten &d) {
        return BildMausDruck(static_cast<QWidget *>(d.steuer), static_cast<QMouseEvent *>(d.qt));
    });
    SetzeHandler(u"_ExportierenBild_Action"_s, [this](EreignisDaten &) {
        BildExportiere();
        return false;
    });
    SetzeHandler(u"_ImportierenBild_Action"_s, [this](EreignisDaten &) {
        BildImportiere();
        return false;
    });
    SetzeHandler(u"_BearbeitenVollbild_Action"_s, [this](EreignisDaten &) {
        ZeigeVollBild();
        return false;
    });
    SetzeHandler(u"_WebFetch_Action"_s, [this](EreignisDaten &d) {
        // The event's index selects which configured web source is used.
        BildAusWeb(d.index);
        return false;
    });
    SetzeHandler(u"BildSocket_ReceiveProgress"_s, [this](EreignisDaten &) {
        // Progress events move the progress window only while a download started by BildAusWeb is
        // running.
        if (m_ladeFortschritt)
            Fortschritt::Fenster()->Bewege();
        return false;
    });
    SetzeHandler(u"BildSocket_DownloadComplete"_s, [this](EreignisDaten &d) {
        BildGeladen(d.code, d.datei);
        return false;
    });
    SetzeHandler(u"BildSocket_Error"_s, [this](EreignisDaten &d) {
        // The partial file is removed and the progress window closed before the error code is
        // shown.
        BeendeDownload(m_webFetchDatei);
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchCode(), QString::number(d.code)));
        return false;
    });
    SetzeHandler(u"Bild_Open"_s, [](EreignisDaten &d) {
        // The picture field starts taking drops only once it has been opened.
        static_cast<QWidget *>(d.steuer)->setAcceptDrops(true);
        return false;
    });
    SetzeHandler(u"Bild_Paint"_s, [this](EreignisDaten &d) {
        auto *bild = static_cast<QWidget *>(d.steuer);
        const QImage &zeigen = AktBild();
        // An empty slot gets a one-pixel black frame, inset by one on the right and bottom so it
        // stays inside the widget, plus the insert hint as tooltip.
        if (zeigen.isNull()) {
            d.maler->setPen(Qt::black);
            d.maler->drawRect(0, 0, bild->width() - 1, bild->height() - 1);
            bild->setToolTip(Resourcen::HlpBildEinsetzen());
        } else {
            ZeichneBild(zeigen, *d.maler, bild->rect());
            bild->setToolTip(QString());
        }
        return false;
    });
    SetzeHandler(u"BildAuswahl_Action"_s, [this](EreignisDaten &d) {
        // The selection buttons act as a radio group: only the button matching the event's index
        // stays checked. repaint draws the new slot at once.
        for (int i = 0; i <= 3; ++i)
            if (auto *knopf = m_zugang.Hole<QToolButton>(u"BildAuswahl", i))
                knopf->setChecked(i == d.index);
        if (auto *bild = m_zugang.Hole<QWidget>(u"Bild"))
            bild->repaint();
        return false;
    });
}

// The whole picture, scaled to fit with its proportions kept (smaller
// pictures are enlarged), in the bottom right corner.
void ModellBilder::ZeichneBild(const QImage &bild, QPainter &maler, const QRect &bereich)
{
    if (bild.width() <= 0 || bild.height() <= 0)
        return;
    // Scaling keeps the aspect ratio; e.g. a 400×300 picture in a 200×200 area becomes 200×150 at
    // x = 199+1−200 = 0 and y = 199+1−150 = 50.
    const QSize groesse = bild.size().scaled(bereich.size(), Qt::KeepAspectRatio);
    const QRect ziel(bereich.right() + 1 - groesse.width(), bereich.bottom() + 1 - groesse.height(), groesse.width(),
                     groesse.height());
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(ziel, bild);
}

void ModellBilder::BildAusWeb(int quelle)
{
    auto *socket = m_zugang.Hole<BildSocket>(u"BildSocket");
    if (!socket || !GlobaleDaten::VorEin)
        return;
    // The address comes from the source's configured template, filled with values supplied by the
    // editor.
    m_webFetchURL = StringUtils::WebFetchParameter(GlobaleDaten::VorEin->GetWebFetchURL(quelle), m_zugang.webWerte());
    const QString name = DateiNameAusAdresse(m_webFetchURL);
    const QUrl adresse(m_webFetchURL);
    // A file name under five characters or an address BildSocket::Erlaubt refuses is reported as a
    // file error before anything is fetched.
    if (name.size() < 5 || !BildSocket::Erlaubt(adresse)) {
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_webFetchURL));
        return;
    }
    const QString ordner = Hilfsroutinen::PrivaterTempOrdner();
    if (ordner.isEmpty()) {
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_webFetchURL));
        return;
    }
    // The flag is set before loading starts, so progress and completion events from this download
    // are recognised.
    m_webFetchDatei = QDir(ordner).filePath(name);
    m_ladeFortschritt = true;
    Fortschritt::Fenster()->SetzeStart(ResWebFetchFortschritt(), 0);
    socket->Lade(adresse, m_webFetchDatei);
}

void ModellBilder::BrecheDownloadAb()
{
    if (auto *socket = m_zugang.Hole<BildSocket>(u"BildSocket"))
        socket->Abbrechen();
    BeendeDownload(m_webFetchDatei);
}

void ModellBilder::BeendeDownload(const QString &datei)
{
    // Only a progress window opened by this class is closed, and the flag is reset in every case.
    if (!datei.isEmpty())
        QFile::remove(datei);
    if (m_ladeFortschritt)
        Fortschritt::Fenster()->close();
    m_ladeFortschritt = false;
}

// Only a successful answer with a picture in it fills the current slot.
void ModellBilder::BildGeladen(int status, const QString &datei)
{
    // The picture is decoded before BeendeDownload deletes the file. A 404 status reports the code
    // 404; a status of 200 with undecodable data reports the address. A picture that arrives goes
    // into whichever slot is shown at that moment.
    const QImage bild = status >= 200 && status < 300 ? Hilfsroutinen::GetBildByPfad(datei) : QImage();
    BeendeDownload(datei);
    if (status < 200 || status >= 300)
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchCode(), QString::number(status)));
    else if (bild.isNull())
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_webFetchURL));
    else
        SetzeBild(bild, QString());
}
