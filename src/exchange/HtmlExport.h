// The HTML export: a static site in one folder. The index page holds one
// table row per chosen model with the fields chosen for HTML in the output
// field catalogue; from it links lead to each model's history page (with a
// spare-part page per entry), function, life-cycle, train and note pages,
// and to its pictures and their thumbnails. Every value is escaped; every
// file name made from a record ID stays inside the folder; every file is
// checked, and a failure stops the export with its message. The models and
// their dependent rows are read in blocks, as the XML export reads them;
// a picture only when it is written.
#pragma once

#include "db/DBInterface.h"
#include "db/ModellSpalten.h"
#include "exchange/BlockBilder.h"
#include "exchange/ExportDatei.h"
#include "exchange/ExportFormat.h"
#include "exchange/OrdnerSchreiber.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ListenLeser;
class RecordSet;
struct HtmlSeite;

class HtmlExport : public ExportFormat
{
public:
    // The areas of the output field catalogue (Bereich 1 to 6).
    enum Bereich { Modell, Historie, Ersatz, Funktionen, Leben, Zugbildung, BereichAnzahl };

    QString name() const override;
    QString dateiTyp() const override;
    QString vorschlag() const override;
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;

    // Fills the field keys (German catalogue titles) and titles (in the
    // program's language) of the six areas from the catalogue, in its order.
    // False when the catalogue cannot be read: the lists are empty then.
    bool ErstelleFeldNamen(Arbeitsanzeige &anzeige);
    const QStringList &Namen(Bereich b) const { return m_namen[size_t(b)]; }
    const QStringList &Ausgabe(Bereich b) const { return m_ausgabe[size_t(b)]; }

    // The title without its area suffix (" (Historie)", " (Spare Part)" ...).
    static QString EntferneBereich(const QString &titel);
    // The HTML font size 1 to 7 of a size in points.
    static int PointsToHTMLSize(int punkte);
    // A note's body: the styled text's runs as markup, or the escaped plain
    // text when no styled text is stored (or it yields no runs).
    static QString HTMLStyledSchreiben(const QString &plain, const QString &styled);
    // The thumbnail's size for a picture and a thumbnail height: that height
    // and the picture's aspect ratio, reduced as a whole to fit within
    // VorschauGrenze on both sides (a 10000 x 1 picture would otherwise ask
    // for a thumbnail a million pixels wide).
    static QSize VorschauGroesse(const QSize &bild, int hoehe);
    static constexpr int VorschauGrenze = 2000;
    // A text as page content (ExportDatei::Referenziert): "&", "<", ">" and
    // every character outside ASCII as the numeric reference of its code
    // point, so no character is lost whatever the reader assumes; line ends
    // as "<br>".
    static QString HtmlText(const QString &text);

    // A file name of the site as a link target: percent-encoded.
    static QString Link(const QString &datei);

    // The frame of every page (HtmlExport_Seiten.cpp), as made by LeseTexte.
    void HTMLKopfZeile(TextAusgabe &aus) const;
    void HTMLFussZeile(TextAusgabe &aus) const;

private:
    // The index page.
    void HTMLTitelModell(TextAusgabe &aus) const;
    // The model rows of the chosen list rows, a block of models at a time.
    void SchreibeZeilen(TextAusgabe &aus, const ListenLeser &leser, Arbeitsanzeige &anzeige);
    void HTMLModellZeile(TextAusgabe &aus, const std::optional<QString> &id, int zeile);
    QString ModellZelle(const ModellSpalten::Spalte &spalte, const RecordSet *modell, const QString &id);

    // Makes the texts every page repeats, once per export: a setting that
    // holds no stored value is read from the collection at every call.
    void LeseTexte();
    // Reads the models and the rows of every area with chosen fields for a
    // block of at most DBInterface::ExportBlock models (HtmlExport_Seiten.cpp).
    void LeseBlock(const QStringList &modellIds);
    void LadeVorgabeNamen();

    // Record sub pages (HtmlExport_Seiten.cpp): the cell of the calling page
    // and, when the owner has records, the page it links to.
    void HTMLSchreibeUnterseiten(TextAusgabe &aus, const std::optional<QString> &modellId);
    void SchreibeUnterseite(TextAusgabe &aufrufer, const HtmlSeite &seite, const std::optional<QString> &besitzer,
                            const QString &zurueck);
    QString TitelZeile(const HtmlSeite &seite) const;
    QString RecordZelle(const HtmlSeite &seite, const QString &schluessel, const RecordSet &zeile,
                        const QString &besitzer, int nummer);

    // Pictures and notes (HtmlExport_Bilder.cpp): the markup for the cell;
    // empty when there is nothing (or a file failed, which stops the export).
    QString HTMLSchreibeBild(const QString &nameKey, const QImage &bild);
    QString HTMLSchreibeNotiz(const QString &id, const QString &plain, const QString &styled);

    // Puts a page of the site in place; false (and the export stopped) when it fails.
    bool Schliesse(TextAusgabe &aus);
    bool Gestoppt() const { return !m_fehler.isEmpty(); }

    std::array<QStringList, BereichAnzahl> m_namen;
    std::array<QStringList, BereichAnzahl> m_ausgabe;
    // The columns of the chosen model fields, nullptr for a key no column has.
    std::vector<const ModellSpalten::Spalte *> m_modellSpalten;
    std::map<DBInterface::ExportTabelle, DBInterface::BlockZeilen> m_block;
    BlockBilder m_bilder;
    struct Texte {
        QString kopf, fuss, zurueck, detail, notiz;
        std::array<QString, BereichAnzahl> ueberschrift; // escaped, by area
        std::array<QString, BereichAnzahl> titelZeile;   // a sub page's table head, by area
    } m_texte;
    QString m_ordner;
    QString m_index; // the index page's file name, the target of the back links
    NamensRegister m_dateien;
    // Writes the sub pages and pictures while the rows are read (not the
    // index page: it is put in place last, once the rest is on the disk).
    std::unique_ptr<OrdnerSchreiber> m_schreiber;
    QString m_fehler;
    int m_vorschauHoehe = 10;
};
