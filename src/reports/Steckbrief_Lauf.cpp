// Fact sheets: the run from the menu command to the finished document, the
// document with its model boundaries, and the model section.
#include "Steckbrief.h"

#include "DruckZiel.h"
#include "PageGraphics.h"
#include "PdfDocument.h"
#include "StopTasten.h"

#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/ModellSpalten.h"
#include "db/Nachschlagen.h"
#include "db/Voreinstellungen.h"
#include "widgets/ListenModell.h"
#include "widgets/Meldungen.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Steckbrief {

namespace {

// Runs one fact-sheet document for the given model IDs: takes the print lock, builds the target
// the user picks, runs the document, then finishes the target. Nothing happens when the lock is
// not free or no target is made.
void FuehreAus(const QStringList &ids, QWidget *parent)
{
    Drucken::LaufSperre sperre;
    if (!sperre.frei())
        return;
    const auto ziel = Drucken::DruckZiel::Erstelle(Drucken::WaehleZiel(false), parent, Resourcen::ResSteckbrief());
    if (!ziel)
        return;
    SteckbriefLauf lauf(ziel->ausgabe, ziel->linkerRand, ziel->rand, ziel->faktor, ziel->pdfSchrift);
    // The chosen fields must be known before DruckeDokument, which reads namen for the picture
    // groups, the sections and the block reads.
    lauf.ErstelleFeldNamen();
    lauf.DruckeDokument(ids);
    ziel->Beende();
}

// Models read ahead of the one printing.
constexpr size_t Vorlauf = 4;
// Models whose dependent rows are read together.
constexpr qsizetype BlockGroesse = 50;

} // namespace

// Without a selection model or with no row selected, all rows are meant and no dialog opens;
// otherwise the dialog's status is returned.
int TesteMarkiert(QAbstractItemView *liste)
{
    if (!liste->selectionModel() || liste->selectionModel()->selectedRows().isEmpty())
        return 2;
    ExportMeldung frage(liste->window());
    frage.exec();
    return frage.GetStatus();
}

QStringList ListenIds(QAbstractItemView *liste, int auswahl)
{
    QStringList ids;
    const QAbstractItemModel *modell = liste->model();
    const QItemSelectionModel *markiert = liste->selectionModel();
    // Only column 0 is read, through the list model's ID role; with auswahl 1 and no selection
    // model no row is kept.
    for (int zeile = 0; modell && zeile < modell->rowCount(); ++zeile) {
        const QModelIndex index = modell->index(zeile, 0);
        if (auswahl == 2 || (markiert && markiert->isRowSelected(zeile)))
            ids.append(index.data(ListenModell::IdRolle).toString());
    }
    return ids;
}

void DruckeSteckbrief(QAbstractItemView *liste)
{
    if (Drucken::Laeuft() || !liste || !liste->model())
        return;
    const int auswahl = TesteMarkiert(liste);
    if (auswahl > 0)
        FuehreAus(ListenIds(liste, auswahl), liste->window());
}

void DruckeSteckbrief(const QString &modellID)
{
    FuehreAus({modellID}, nullptr);
}

// The model row is read on the calling thread, and a missing row returns with no pictures. Each
// non-empty picture group gets a future whose value is decoded on the shared pool.
SteckbriefLauf::VorausModell SteckbriefLauf::LeseVoraus(const QString &modellID,
                                                       const QStringList &bildGruppen) const
{
    VorausModell modell{DBInterface::DBSelModellID(modellID), {}};
    if (!modell.zeile || modell.zeile->eof())
        return modell;
    const auto [kleinste, groesste] = BildGrenzen();
    const bool pdf = m_pdf != nullptr;
    for (const QString &gruppe : bildGruppen) {
        // Only the connection's read stays on this thread.
        const QByteArray daten = Hilfsroutinen::BildDaten(*modell.zeile, gruppe);
        if (daten.isEmpty())
            continue;
        // The shared pool's threads stay: no thread is started per picture.
        auto versprechen = std::make_shared<std::promise<VorausBild>>();
        modell.bilder[gruppe] = versprechen->get_future();
        QThreadPool::globalInstance()->start([versprechen, daten, kleinste, groesste, pdf] {
            try {
                VorausBild bild{Hilfsroutinen::DekodiereBild(daten), {}, {}};
                // A picture that fails to decode or has no height keeps an empty drawn size and no
                // file picture.
                if (!bild.voll.isNull() && bild.voll.height() > 0) {
                    bild.gezeichnet = Steckbrief::BildGroesse(bild.voll.size(), kleinste, groesste);
                    // Only a PDF gets the pre-scaled picture; printer and spooler take the full
                    // one.
                    bild.fuerDatei = pdf && !bild.gezeichnet.isEmpty()
                        ? PdfDocument::FuerDatei(bild.voll, bild.gezeichnet.width(), bild.gezeichnet.height())
                        : bild.voll;
                }
                versprechen->set_value(std::move(bild));
            } catch (...) {
                versprechen->set_exception(std::current_exception());
            }
        });
    }
    return modell;
}

void SteckbriefLauf::DruckeDokument(const QStringList &modellIds)
{
    Drucken::StopTasten stop;
    AktSeite = 1;
    ZeilPos = 3 * m_g.TextHeight();
    // Cleared before Einstellung is asked, so the preferences are read afresh for this document
    // and then held until the end.
    m_einstellungen.reset();
    m_einstellungen = Einstellung();
    QStringList bildGruppen;
    // Each picture group is listed once, even when several chosen fields share it.
    for (const QString &key : namen[Modell])
        if (const ModellSpalten::Spalte *spalte = ModellSpalten::Finde(key))
            if (spalte->regel == ModellSpalten::Regel::Bild && !bildGruppen.contains(spalte->zusatz))
                bildGruppen.append(spalte->zusatz);
    // The next few models are read ahead, so that their pictures decode on
    // helper threads while the one before prints.
    std::deque<VorausModell> voraus;
    qsizetype gelesen = 0;
    qsizetype naechster = 0;
    bool gedruckt = false;
    while (true) {
        if (m_ausgabe.abgebrochen || Drucken::YieldGestoppt())
            break;
        // The queue is topped up to Vorlauf models. With ten IDs the first pass reads four, and
        // each later pass reads one more until all ten are read.
        for (; gelesen < modellIds.size() && voraus.size() < Vorlauf; ++gelesen)
            voraus.push_back(LeseVoraus(modellIds[gelesen], bildGruppen));
        if (voraus.empty())
            break;
        VorausModell modell = std::move(voraus.front());
        voraus.pop_front();
        // Blocks follow positions in modellIds, skipped models included, and are read before the
        // skip so their boundaries stay fixed: positions 0, 50 and 100 start blocks of up to 50
        // IDs.
        if (naechster++ % BlockGroesse == 0)
            LeseAbhaengige(modellIds.mid(naechster - 1, BlockGroesse));
        // A model deleted since the list was filled is skipped like one that cannot be read.
        if (!modell.zeile || modell.zeile->eof())
            continue;
        // Only a model after one already printed gets a boundary; skipped models leave gedruckt
        // unchanged.
        if (gedruckt)
            NeueModellSeite();
        // The row and its decoded pictures are handed over just for DruckeModell and dropped
        // before the dependent sections.
        m_bilderZeile = modell.zeile.get();
        m_bilder = std::move(modell.bilder);
        DruckeModell(*modell.zeile);
        m_bilder.clear();
        m_bilderZeile = nullptr;
        DruckeAbhaengige(modell.zeile->text(u"ID"_s));
        gedruckt = true;
    }
    // The last page gets its frame here when IsDrucken accepts it.
    if (Drucken::IsDrucken(m_ausgabe, AktSeite))
        Drucken::DruckeRahmen(AktSeite, QString(), m_g, m_pdf, LinkerRandSkaliert, DruckRandSkaliert);
    m_einstellungen.reset();
    m_block = {};
}

// Between models: a separator line or an empty line when models do not start a page of their own;
// otherwise the current page's frame and a new page.
void SteckbriefLauf::NeueModellSeite()
{
    const Einstellungen einstellung = Einstellung();
    if (!einstellung.seite) {
        if (einstellung.trenn)
            DruckeZeilenTrennlinie();
        else
            DruckeZeilenVorschub();
        return;
    }
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        Drucken::DruckeRahmen(AktSeite, QString(), m_g, m_pdf, LinkerRandSkaliert, DruckRandSkaliert);
        // On the printer a new page is begun only when IsDrucken also accepts the next one;
        // AktSeite counts up below either way.
        if (m_ausgabe.ziel != Drucken::Ziel::Drucker || Drucken::IsDrucken(m_ausgabe, AktSeite + 1))
            Drucken::NeueSeite(m_ausgabe);
    }
    ++AktSeite;
    ZeilPos = 3 * m_g.TextHeight();
}

void SteckbriefLauf::DruckeModell(const RecordSet &modell)
{
    using ModellSpalten::Regel;
    const QStringList &keys = namen[Modell];
    // Keys with no known column are skipped; DoEvents follows each field that is found.
    for (int i = 0; i < keys.size(); ++i) {
        const ModellSpalten::Spalte *spalte = ModellSpalten::Finde(keys[i]);
        if (!spalte)
            continue;
        const bool titel = IsTitelFeld(i);
        const QString &caption = ausgabe[Modell][i];
        const QString feld = spalte->feld;
        switch (spalte->regel) {
        case Regel::Text:
            DruckeZeileText(titel, caption, modell.text(feld));
            break;
        case Regel::Vorgabe:
            DruckeZeileText(titel, caption, Hilfsroutinen::ID2Vorgabe(modell.text(feld)));
            break;
        case Regel::Kategorie:
            DruckeZeileText(titel, caption, Hilfsroutinen::Nummer2Kategorie(modell.text(feld)));
            break;
        case Regel::Anzahl:
            // A zero count prints no line: 0 is skipped, 3 prints "3".
            if (const int anzahl = modell.integer(feld))
                DruckeZeileText(titel, caption, QString::number(anzahl));
            break;
        case Regel::Dezimal:
            DruckeZeileText(titel, caption, StringUtils::Double2Text(modell.dbl(feld), false));
            break;
        case Regel::Jahr:
            DruckeZeileText(titel, caption, StringUtils::Jahr2Text(modell.integer(feld)));
            break;
        case Regel::Betrag:
            DruckeZeileText(titel, caption, StringUtils::Betrag2Text(modell.int64(feld), false, true));
            break;
        case Regel::Datum:
            DruckeZeileText(titel, caption, StringUtils::Date2Text(modell.date(feld).date()));
            break;
        case Regel::Marke:
            DruckeZeileBoolean(titel, caption, modell.boolean(feld));
            break;
        case Regel::Bild:
            DruckeZeileBild(titel, caption, modell, spalte->zusatz);
            break;
        case Regel::Notiz:
            DruckeZeileStyled(titel, caption, modell.text(feld), modell.text(spalte->zusatz));
            break;
        }
        DoEvents();
    }
}

} // namespace Steckbrief
