// Fact sheets: one model, or the chosen rows of the model list, each with
// the fields chosen for the fact sheet in the output field catalogue, its
// pictures and styled notes, then its history entries with their spare
// parts, decoder functions, life-cycle events and train formations; laid
// out line by line with page breaks, on the printer, into a PDF or as
// spooler pages.
#pragma once

#include "Drucken.h"

#include "db/DBInterface.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractItemView;
class RecordSet;

namespace Steckbrief {

// Entry points: the model list's File > Print Abstract (selected rows or the
// whole list, as the user answers) and the model editor's (one model).
void DruckeSteckbrief(QAbstractItemView *liste);
void DruckeSteckbrief(const QString &modellID);
// 0 cancelled, 1 the selected rows, 2 all rows; all without asking when
// nothing is selected.
int TesteMarkiert(QAbstractItemView *liste);
// The model IDs of the list's rows in list order: every row, or (auswahl 1)
// the selected ones.
QStringList ListenIds(QAbstractItemView *liste, int auswahl);

// Drops the first occurrence of each area suffix (" (Historie)", " (Spare
// Part)", ...), ignoring case.
void EntferneBereich(QString &titel);
// The PDF base font of that name in the letter case given, else the fallback.
QString PDFTextFont(const QString &font, const QString &fallback);
// The drawn size of a picture line's picture: its height held between the
// smallest and the largest height, its width in proportion.
QSize BildGroesse(QSize bild, int kleinste, int groesste);

// The six areas of the catalogue.
enum Bereich { Modell, Historie, Ersatzteil, Funktion, Leben, Zugbildung, BereichAnzahl };

// A text style of the page graphics.
struct TextStil {
    bool bold = false;
    QString font;
    bool italic = false;
    int size = 0;
    QColor farbe;
    bool underline = false;
};

// One run of styled text.
struct Lauf {
    QString text;
    TextStil stil;
};

// The runs of a note: from the RTF when it holds text, else the plain text
// in the given style; CR, LF and CR LF each end one line.
std::vector<Lauf> LeseLaeufe(const QString &plain, const QString &styled, const TextStil &standard);

// The state of one fact-sheet run: the page, the line position, the
// margins, the value column and the chosen fields of the six areas. The
// skala turns the points of note sizes into device units (the printer's
// resolution factor, the spooler's scale factor, 1 for PDF).
class SteckbriefLauf
{
public:
    SteckbriefLauf(Drucken::Ausgabe &ausgabe, int linkerRand, int rand, int skala, const QString &pdfSchrift);

    // The document: the models in order with their boundaries, the last
    // page's frame and (spooler) its hand-over.
    void DruckeDokument(const QStringList &modellIds);

    // The chosen fields and captions of the catalogue and the value column.
    void ErstelleFeldNamen();
    bool IsTitelFeld(int index) const;

    // Page breaks: a new page when needed height b no longer fits with unit a.
    bool Seitenvorschub(int a, int b);
    void DruckeZeilenVorschub();

    // Lines.
    void DruckeZeileText(bool titel, const QString &caption, const QString &wert);
    void DruckeZeileBoolean(bool titel, const QString &caption, bool wert);
    void DruckeZeileUeberschrift(const QString &text);
    void DruckeZeilenTrennlinie();
    void DruckeZeileBild(bool titel, const QString &caption, const RecordSet &zeile, const QString &bild);
    void DruckeZeileBild(bool titel, const QString &caption, const QImage &bild);
    void DruckeZeileStyled(bool titel, const QString &caption, const QString &plain, const QString &styled);

    // Sections of one model.
    void DruckeModell(const RecordSet &modell);
    void DruckeAbhaengige(const QString &modellID);
    // The row to read a picture field from: for a life event, its row among
    // the pictures of the model being printed; else the row itself.
    const RecordSet &BildZeile(Bereich bereich, const RecordSet &zeile);

    // Style stores.
    void StandardTextStyleSave();
    void StandardTextStyleRestore();
    TextStil TempTextStyleSave() const;
    void TempTextStyleRestore(const TextStil &stil);

    int AktSeite = 1;
    int ZeilPos = 0;
    int LinkerRandSkaliert = 0;
    int DruckRandSkaliert = 0;
    int WertSpalteStart = 0;
    int WertSpalteBreite = 0;
    std::array<QStringList, BereichAnzahl> namen;   // keys: the German catalogue titles
    std::array<QStringList, BereichAnzahl> ausgabe; // captions in the program's language

private:
    // A picture of the model about to print, decoded on a helper thread: the
    // whole picture and, for the PDF, the one that enters the file at the
    // size it was scaled for.
    struct VorausBild {
        QImage voll;
        QSize gezeichnet;
        QImage fuerDatei;
    };
    using VorausBilder = std::map<QString, std::future<VorausBild>>;
    // A model read ahead with its chosen pictures decoding meanwhile.
    struct VorausModell {
        std::unique_ptr<RecordSet> zeile;
        VorausBilder bilder;
    };

    VorausModell LeseVoraus(const QString &modellID, const QStringList &bildGruppen) const;
    // The dependent rows of a block of models, one select per table.
    enum BlockArt { BlockHistorie, BlockTeile, BlockFunktionen, BlockLeben, BlockZug, BlockArten };
    struct AbhaengigeBlock {
        QStringList ids;
        std::array<DBInterface::BlockZeilen, BlockArten> tabellen;
    };
    void LeseAbhaengige(const QStringList &modellIds);
    // The fact-sheet preferences: read once for a whole document (nothing
    // changes them while it runs), else at each use.
    struct Einstellungen {
        bool titel = false, seite = false, trenn = false;
        int bildVon = 3, bildBis = 3;
    };
    Einstellungen Einstellung() const;
    // The smallest and the largest picture height.
    std::pair<int, int> BildGrenzen() const;
    QSize BildGroesse(QSize bild) const;
    void DruckeZeileBild(bool titel, const QString &caption, const QImage &bild, const QImage &fuerDatei);
    void NeueModellSeite();
    void DruckeStyle(int &x, int &zeilenHoehe, int basis, const QString &text);
    void DruckeStyleZeile(int &x, int &zeilenHoehe, int basis, const QString &stueck);
    void DruckeStyleWort(int &x, int &zeilenHoehe, int basis, const QString &wort);
    void ZeilenEnde(int zeilenHoehe, int basis);
    void DruckeHistorie(const QString &modellID);
    void LeseLebenBilder(const QString &modellID);
    struct LebenBilder {
        std::unique_ptr<RecordSet> zeilen;
        QHash<QString, int> zeileVon; // by the event's ID
    };

    Drucken::Ausgabe &m_ausgabe;
    PageGraphics &m_g;
    PdfDocument *m_pdf;
    int m_skala;
    QString m_pdfSchrift;
    TextStil m_standard;
    std::optional<Einstellungen> m_einstellungen; // while a document runs
    // The pictures of the model being printed, while DruckeModell runs.
    const RecordSet *m_bilderZeile = nullptr;
    VorausBilder m_bilder;
    AbhaengigeBlock m_block;
    LebenBilder m_lebenBilder; // of the model being printed
};

} // namespace Steckbrief
