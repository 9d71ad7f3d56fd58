/*
 * Runs the export of a list window or of one model. Exportiere and ExportiereModell each take the
 * file-wide Sperre, so only one export runs at a time. Each then gets an ExportFormat from
 * ExportFormate::Erstelle, fills an ExportQuelle and hands both to Fuehre. Fuehre asks for the
 * target file when the format has a file type, runs the format under a progress window, then
 * reports the format's error or offers to open the written file. Laeuft reports the flag the
 * Sperre holds.
 */
#include "ExportDialoge.h"

#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "exchange/ExportFormat.h"
#include "exchange/ExportTexte.h"
#include "widgets/DialogDienst.h"
#include "widgets/FensterAnzeige.h"
#include "widgets/LinkOeffner.h"
#include "widgets/ListenModell.h"
#include "widgets/Meldungen.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>

using namespace Qt::Literals::StringLiterals;

namespace ExportDialoge {

namespace {

// Shared flag behind Laeuft. Only the Sperre that found it clear sets it and later clears it.
bool laeuft = false;

// One export at a time: its loop yields, so a menu command could start another.
class Sperre
{
public:
    // m_frei records whether the flag was clear on entry. Setting it again when it is already set
    // changes nothing, so a refused second Sperre leaves the first one's claim as it is.
    Sperre()
        : m_frei(!laeuft)
    {
        laeuft = true;
    }
    ~Sperre()
    {
        // Only the Sperre that took the flag clears it, so a refused attempt cannot end a running
        // export's claim.
        if (m_frei)
            laeuft = false;
    }
    // Copying is disabled so that one claim is released exactly once.
    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;
    bool frei() const { return m_frei; }

private:
    bool m_frei;
};

// The progress window closes however the run ends.
class Anzeige : public FensterAnzeige
{
public:
    using FensterAnzeige::FensterAnzeige;
    ~Anzeige() override { Ende(); }
};

// The file the user names for the format; empty when cancelled or when the
// format writes no file.
QString Ziel(const ExportFormat &format, QWidget *parent)
{
    const QString typ = format.dateiTyp();
    // The save dialog starts in the home folder with the format's suggested name. The filters for
    // the file type are joined with ";;", as the Qt file dialogs expect.
    QString pfad = WidgetDienste::Dialoge()->DateiSichern(parent, QString(), QDir::home().filePath(format.vorschlag()),
                                                          FileTypes::NameFilters(typ).join(u";;"_s));
    // A name that does not match the type gets the type's first listed extension. value(0) yields
    // an empty string when the type lists none.
    if (!pfad.isEmpty() && !FileTypes::Matches(typ, pfad))
        pfad += FileTypes::Extensions(typ).value(0);
    return pfad;
}

void Fuehre(ExportFormat &format, const ExportQuelle &quelle, QWidget *parent)
{
    QString pfad;
    // A format with an empty file type runs with an empty path and shows no save dialog.
    // Cancelling the save dialog ends the export before anything runs.
    if (!format.dateiTyp().isEmpty()) {
        pfad = Ziel(format, parent);
        if (pfad.isEmpty())
            return;
    }
    bool ok = true;
    {
        // The inner block destroys the Anzeige, and with it the progress window, before any
        // message box appears.
        Anzeige anzeige(parent);
        ok = format.run(quelle, pfad, anzeige);
    }
    // A failure that leaves lastError empty shows no message.
    if (!ok && !format.lastError().isEmpty())
        WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(), format.lastError(),
                                          QMessageBox::Ok);
    // The offer to open the file comes only after success, when the format asks for it and a path
    // was chosen. The ResOeffnen text gets the path with native separators.
    if (ok && format.oeffnenAnbieten() && !pfad.isEmpty()
        && WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Question, GlobaleDaten::ProgName(),
                                             StringUtils::ErsetzeText(Export::ResOeffnen(), QDir::toNativeSeparators(pfad)),
                                             QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes)
        LinkOeffner::OeffneDateiOderMelde(pfad, parent);
}

// What each column of the list holds, as its model tells.
QList<ExportSpaltenArt> SpaltenArten(const QAbstractItemModel &modell)
{
    // The cast ExportSpaltenArt(art) below relies on both enums sharing these values.
    static_assert(int(SpaltenArt::Zahl) == int(ExportSpaltenArt::Zahl)
                  && int(SpaltenArt::Betrag) == int(ExportSpaltenArt::Betrag)
                  && int(SpaltenArt::Datum) == int(ExportSpaltenArt::Datum));
    QList<ExportSpaltenArt> arten;
    for (int c = 0, n = modell.columnCount(); c < n; ++c) {
        const int art = modell.headerData(c, Qt::Horizontal, ListenModell::ArtRolle).toInt();
        // A header value outside 0 to Datum falls back to Text.
        arten.append(art >= 0 && art <= int(ExportSpaltenArt::Datum) ? ExportSpaltenArt(art) : ExportSpaltenArt::Text);
    }
    return arten;
}

} // namespace

bool Laeuft()
{
    return laeuft;
}

int TesteMarkiert(QAbstractItemView *liste, bool alle)
{
    const QItemSelectionModel *auswahl = liste->selectionModel();
    // The whole list (2) is returned without asking when alle is set, when there is no selection
    // model, or when no row is selected.
    if (alle || !auswahl || auswahl->selectedRows().isEmpty())
        return 2;
    // The question is parented to the list's top-level window, and its status is passed on
    // unchanged.
    ExportMeldung frage(liste->window());
    frage.exec();
    return frage.GetStatus();
}

void Exportiere(const QString &art, QAbstractItemView *liste, bool alle)
{
    // The Sperre comes before the checks, and its destructor releases the flag on every return
    // below.
    Sperre sperre;
    if (!sperre.frei() || !liste || !liste->model())
        return;
    const std::unique_ptr<ExportFormat> format = ExportFormate::Erstelle(art);
    if (!format)
        return;
    // 0 ends the export, and 1 limits it to the selected rows.
    const int antwort = TesteMarkiert(liste, alle);
    if (antwort == 0)
        return;
    ExportQuelle quelle;
    quelle.modell = liste->model();
    quelle.auswahl = liste->selectionModel();
    quelle.nurMarkierte = antwort == 1;
    // The evaluation lists (alle) keep no model IDs in their rows: a level or a
    // train ID must never be taken for one.
    quelle.idRolle = alle ? -1 : ListenModell::IdRolle;
    quelle.spaltenArten = SpaltenArten(*liste->model());
    Fuehre(*format, quelle, liste->window());
}

void ExportiereModell(const QString &modellId, QWidget *parent)
{
    Sperre sperre;
    // Here the format is created before the checks, but a refused Sperre still returns before it
    // is used.
    const std::unique_ptr<ExportFormat> format = ExportFormate::Erstelle(u"XML"_s);
    if (!sperre.frei() || !format || modellId.isEmpty())
        return;
    ExportQuelle quelle;
    quelle.modellIds = {modellId};
    Fuehre(*format, quelle, parent);
}

} // namespace ExportDialoge
