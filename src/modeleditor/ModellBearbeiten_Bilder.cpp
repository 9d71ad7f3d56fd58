// The four picture slots of the model editor: choosing the shown slot,
// dropping, pasting, importing, exporting, deleting, dragging out, the full
// size window, and loading a picture from a configured web source. A slot
// changes only with a picture that decodes; otherwise it stays and, where
// the user asked for it, a message says why.
#include "ModellBearbeiten.h"

#include "BildSocket.h"

#include "core/GlobaleDaten.h"
#include "core/FileTypes.h"
#include "core/Plattform.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/Voreinstellungen.h"
#include "menus/CMRoutinen.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/EinzelFenster.h"
#include "widgets/Fortschritt.h"
#include "widgets/KategorienKaskade.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// Picture type names separated by semicolons; FileTypes::BildFilter turns them into the import
// dialog's filters, which are then joined with ";;".
constexpr auto BildTypen = u"Bild (jpeg);Bild (pict);Bild (macpict);Bild (bmp);Bild (gif)";

// The picture file of a drop: the first local file that decodes.
std::pair<QImage, QString> BildAusDrop(const QMimeData *daten)
{
    // Without mime data the result is a null picture and an empty path, which callers treat as
    // nothing dropped.
    if (!daten)
        return {};
    // Only the first URL is tried; when it is not a local file or does not decode, the image data
    // carried by the drop is used instead.
    if (daten->hasUrls() && !daten->urls().isEmpty() && daten->urls().first().isLocalFile()) {
        const QString pfad = QFileInfo(daten->urls().first().toLocalFile()).absoluteFilePath();
        QImage bild = Hilfsroutinen::GetBildByPfad(pfad);
        if (!bild.isNull())
            return {bild, pfad};
    }
    // A picture carried as image data has no file, so its path comes back empty.
    if (daten->hasImage())
        return {qvariant_cast<QImage>(daten->imageData()), QString()};
    return {};
}

// The part of the address after its last "/", kept to a safe file name.
QString DateiNameAusAdresse(const QString &adresse)
{
    // When schnitt is not positive the name stays empty, and BildAusWeb then refuses the address
    // because the name is shorter than five characters.
    const int schnitt = StringUtils::LetztPos(adresse, u"/"_s, 1);
    QString name = schnitt > 0 ? adresse.mid(schnitt) : QString();
    // Every character other than a letter, digit, dot, dash or underscore becomes an underscore,
    // e.g. "pic?id=3.jpg" becomes "pic_id_3.jpg", so no path separator survives into the file name
    // in the temp folder.
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    // Leading dots go, so "..jpg" becomes "jpg" and the name cannot start with a dot.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.left(120);
}

} // namespace

const QImage &ModellBearbeiten::AktBild()
{
    // GetBildNr picks the shown slot; std::exchange clears the loader as it is taken, so each
    // stored picture is decoded at most once.
    const size_t slot = size_t(GetBildNr());
    // A stored picture is decoded when its slot is first shown.
    if (auto lader = std::exchange(m_bildLader[slot], nullptr))
        m_z.Bilder[slot] = lader();
    return m_z.Bilder[slot];
}

void ModellBearbeiten::SetzeBild(const QImage &bild, const QString &pfad)
{
    const size_t slot = size_t(GetBildNr());
    // The pending loader is dropped so a later AktBild cannot replace the new picture with the
    // stored one; the dirty mark tells the save that this slot changed, and a null picture with an
    // empty path stands for a deleted one.
    m_bildLader[slot] = nullptr;
    m_z.Bilder[slot] = bild;
    m_z.BildPfad[slot] = pfad;
    m_z.BilderDirty[slot] = true;
    if (auto *feld = Hole<QWidget>(u"Bild"))
        feld->update();
}

void ModellBearbeiten::BildKopieren()
{
    auto *daten = new QMimeData;
    // With no picture, the clipboard gets only the empty text, which still replaces what it held
    // before.
    daten->setText(QString());
    const QImage &bild = AktBild();
    if (!bild.isNull())
        daten->setImageData(bild);
    QGuiApplication::clipboard()->setMimeData(daten);
}

void ModellBearbeiten::BildEinfuegen()
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    // Only image data is taken; text or files on the clipboard leave the slot as it was.
    if (!daten || !daten->hasImage())
        return;
    const QImage bild = qvariant_cast<QImage>(daten->imageData());
    if (!bild.isNull())
        SetzeBild(bild, QString());
}

void ModellBearbeiten::BildLoesche()
{
    SetzeBild(QImage(), QString());
}

void ModellBearbeiten::BildExportiere()
{
    const QImage &bild = AktBild();
    if (bild.isNull())
        return;
    QStringList filter;
    // One filter per format QImageWriter can write, e.g. "PNG (*.png)"; the writer picks the
    // format from the chosen file's suffix.
    for (const QByteArray &format : QImageWriter::supportedImageFormats())
        filter.append(u"%1 (*.%2)"_s.arg(QString::fromLatin1(format).toUpper(), QString::fromLatin1(format)));
    const QString pfad = WidgetDienste::Dialoge()->DateiSichern(this, QString(), QDir::homePath(), filter.join(u";;"_s));
    if (pfad.isEmpty())
        return;
    QImageWriter schreiber(pfad);
    if (!schreiber.write(bild))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, Resourcen::ResFehler(),
                                          schreiber.errorString(), QMessageBox::Ok);
}

void ModellBearbeiten::BildImportiere()
{
    const QString pfad = WidgetDienste::Dialoge()->DateiOeffnen(
        this, QString(), QDir::homePath(), FileTypes::BildFilter(QString::fromUtf16(BildTypen)).join(u";;"_s));
    if (!pfad.isEmpty()) {
        const QString absolut = QFileInfo(pfad).absoluteFilePath();
        const QImage bild = Hilfsroutinen::GetBildByPfad(absolut);
        // The web-fetch file text is reused here, with the local path in place of ^1.
        if (bild.isNull())
            MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), absolut));
        else
            SetzeBild(bild, absolut);
    }
    // The field is repainted even when the dialog was cancelled.
    if (auto *feld = Hole<QWidget>(u"Bild"))
        feld->update();
}

void ModellBearbeiten::ZeigeVollBild()
{
    const QImage &bild = AktBild();
    if (bild.isNull())
        return;
    // The window gets no parent; the Baureihe text goes with the picture.
    auto *fenster = new EinzelFenster;
    auto *baureihe = Hole<QLineEdit>(u"Baureihe");
    fenster->SetzeBild(bild, baureihe ? baureihe->text() : QString());
    fenster->show();
    fenster->activateWindow();
}

void ModellBearbeiten::MeldeBildFehler(const QString &text)
{
    WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Information, Resourcen::ResFehler(), text, QMessageBox::Ok);
}

// The context menu on a secondary click, else dragging the picture out.
bool ModellBearbeiten::BildMausDruck(QWidget *feld, QMouseEvent *maus)
{
    // Taken before the menu opens, so the menu can offer only what fits whether the slot holds a
    // picture.
    const bool da = !AktBild().isNull();
    if (maus->button() == Qt::RightButton) {
        switch (CMRoutinen::CMBild(da, maus->globalPosition().toPoint())) {
        // Cut is copy followed by delete, so the clipboard holds the picture before the slot is
        // emptied.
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
        default:
            break;
        }
        // A secondary click is always taken, whatever was chosen in the menu.
        return true;
    }
    // A drag starts only when the slot holds a picture; exec runs until the drop ends, and false
    // lets the press go on to the control.
    if (maus->button() == Qt::LeftButton && da) {
        auto *ziehen = new QDrag(feld);
        auto *daten = new QMimeData;
        daten->setImageData(AktBild());
        ziehen->setMimeData(daten);
        ziehen->exec(Qt::CopyAction);
    }
    return false;
}

void ModellBearbeiten::RegistriereBilder()
{
    SetzeHandler(u"Bild_DropObject"_s, [this](EreignisDaten &d) {
        // The slot changes only when the drop decodes, but the field is always repainted.
        const auto [bild, pfad] = BildAusDrop(static_cast<QDropEvent *>(d.qt)->mimeData());
        if (!bild.isNull())
            SetzeBild(bild, pfad);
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
        BildAusWeb(d.index);
        return false;
    });
    SetzeHandler(u"BildSocket_ReceiveProgress"_s, [this](EreignisDaten &) {
        // Progress moves only while a download started by BildAusWeb is running.
        if (m_ladeFortschritt)
            Fortschritt::Fenster()->Bewege();
        return false;
    });
    SetzeHandler(u"BildSocket_DownloadComplete"_s, [this](EreignisDaten &d) {
        BildGeladen(d.code, d.datei);
        return false;
    });
    SetzeHandler(u"BildSocket_Error"_s, [this](EreignisDaten &d) {
        // The partial file is removed and the progress closed before the error code is shown.
        BeendeDownload(m_z.WebFetchDatei);
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchCode(), QString::number(d.code)));
        return false;
    });
    SetzeHandler(u"WarteCursorTimer_Action"_s, [this](EreignisDaten &) {
        // Each timer tick sets the next wait cursor frame on the history list's viewport.
        if (auto *liste = Hole<QAbstractScrollArea>(u"HistListe"))
            liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext());
        return false;
    });
}

// The fields of the shown model that an address template can name.
StringUtils::WebFetchWerte ModellBearbeiten::WebWerte() const
{
    StringUtils::WebFetchWerte w;
    const auto pop = [this](const char16_t *name) {
        auto *liste = Hole<QComboBox>(name);
        // The first entry of a list counts as no choice, so index 0 gives an empty value.
        return liste && liste->currentIndex() > 0 ? liste->currentText() : QString();
    };
    const auto feld = [this](const char16_t *name) {
        auto *text = Hole<QLineEdit>(name);
        return text ? text->text() : QString();
    };
    // A category level is named only when the cascade has a number for it.
    for (int ebene = 1; ebene <= 5; ++ebene)
        if (m_kaskade && !m_kaskade->Nummer(ebene).isEmpty())
            w.kategorie[ebene - 1] = m_kaskade->Pop(ebene)->currentText();
    w.gesellschaft = pop(u"Gesellschaft");
    w.baureihe = feld(u"Baureihe");
    w.betriebsNr = feld(u"BetriebsNr");
    w.hersteller = pop(u"Hersteller");
    w.epoche = pop(u"Epoche");
    w.artikelNr = feld(u"ArtikelNr");
    w.serienNr = feld(u"SerienNr");
    w.haendler = pop(u"Haendler");
    return w;
}

void ModellBearbeiten::BildAusWeb(int quelle)
{
    auto *socket = Hole<BildSocket>(u"BildSocket");
    if (!socket || !GlobaleDaten::VorEin)
        return;
    // The configured address of the chosen source, with the shown model's fields put into it.
    m_z.WebFetchURL = StringUtils::WebFetchParameter(GlobaleDaten::VorEin->GetWebFetchURL(quelle), WebWerte());
    const QString name = DateiNameAusAdresse(m_z.WebFetchURL);
    const QUrl adresse(m_z.WebFetchURL);
    // A name under five characters is refused, e.g. ".../a.jpg" gives "a.jpg" and passes, while
    // ".../x.j" fails; so is any address BildSocket::Erlaubt does not accept.
    if (name.size() < 5 || !BildSocket::Erlaubt(adresse)) {
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_z.WebFetchURL));
        return;
    }
    const QString ordner = Hilfsroutinen::PrivaterTempOrdner();
    if (ordner.isEmpty()) {
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_z.WebFetchURL));
        return;
    }
    // The download goes to a file named after the address inside the private temp folder;
    // m_ladeFortschritt marks that this window opened the progress.
    m_z.WebFetchDatei = QDir(ordner).filePath(name);
    m_ladeFortschritt = true;
    Fortschritt::Fenster()->SetzeStart(ResWebFetchFortschritt(), 0);
    socket->Lade(adresse, m_z.WebFetchDatei);
}

// A download belongs to the model it was started for.
void ModellBearbeiten::BrecheDownloadAb()
{
    if (auto *socket = Hole<BildSocket>(u"BildSocket"))
        socket->Abbrechen();
    BeendeDownload(m_z.WebFetchDatei);
}

void ModellBearbeiten::BeendeDownload(const QString &datei)
{
    // An empty name removes nothing; the progress is closed only when this window opened it.
    if (!datei.isEmpty())
        QFile::remove(datei);
    if (m_ladeFortschritt)
        Fortschritt::Fenster()->close();
    m_ladeFortschritt = false;
}

// Only a successful answer with a picture in it fills the current slot.
void ModellBearbeiten::BildGeladen(int status, const QString &datei)
{
    // The picture is decoded before BeendeDownload, which deletes the file. Only 200 to 299 count
    // as success, e.g. 404 shows the code message and 200 with a file that does not decode shows
    // the file message.
    const QImage bild = status >= 200 && status < 300 ? Hilfsroutinen::GetBildByPfad(datei) : QImage();
    BeendeDownload(datei);
    if (status < 200 || status >= 300)
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchCode(), QString::number(status)));
    else if (bild.isNull())
        MeldeBildFehler(StringUtils::ErsetzeText(ResFehlerWebFetchDatei(), m_z.WebFetchURL));
    else
        SetzeBild(bild, QString());
}
