// The HTML export: a static site in one folder. The index page holds one
// table row per chosen model with the fields chosen for HTML in the output
// field catalogue; from it links lead to each model's history page (with a
// spare-part page per entry), function, life-cycle, train and note pages,
// and to its pictures and their thumbnails. Every value is escaped; every
// file name made from a record ID stays inside the folder; every file is
// checked, and a failure stops the export with its message.
#pragma once

#include "exchange/ExportDatei.h"
#include "exchange/ExportFormat.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <optional>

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
    // The thumbnail's size for a picture and a thumbnail height.
    static QSize VorschauGroesse(const QSize &bild, int hoehe);

    // A file name of the site as a link target: percent-encoded.
    static QString Link(const QString &datei);

    // The frame of every page (HtmlExport_Seiten.cpp).
    void HTMLKopfZeile(TextAusgabe &aus) const;
    void HTMLFussZeile(TextAusgabe &aus) const;

private:
    // The index page.
    void HTMLTitelModell(TextAusgabe &aus) const;
    void HTMLModellZeile(TextAusgabe &aus, const std::optional<QString> &id, int zeile);
    QString ModellZelle(const QString &schluessel, const RecordSet *modell, const QString &id);

    // Record sub pages (HtmlExport_Seiten.cpp): the cell of the calling page
    // and, when the owner has records, the page it links to.
    void HTMLSchreibeUnterseiten(TextAusgabe &aus, const std::optional<QString> &modellId);
    void SchreibeUnterseite(TextAusgabe &aufrufer, const HtmlSeite &seite, const std::optional<QString> &besitzer,
                            const QString &zurueck);
    void SchreibeTitelZeile(TextAusgabe &aus, const HtmlSeite &seite) const;
    QString RecordZelle(const HtmlSeite &seite, const QString &schluessel, RecordSet &zeile, const QString &besitzer,
                        int nummer);

    // Pictures and notes (HtmlExport_Bilder.cpp): the markup for the cell;
    // empty when there is nothing (or a file failed, which stops the export).
    QString HTMLSchreibeBild(const QString &nameKey, const QImage &bild);
    QString HTMLSchreibeNotiz(const QString &id, const QString &plain, const QString &styled);

    // Puts a page of the site in place; false (and the export stopped) when it fails.
    bool Schliesse(TextAusgabe &aus);
    bool Gestoppt() const { return !m_fehler.isEmpty(); }

    std::array<QStringList, BereichAnzahl> m_namen;
    std::array<QStringList, BereichAnzahl> m_ausgabe;
    QString m_ordner;
    QString m_index; // the index page's file name, the target of the back links
    NamensRegister m_dateien;
    QString m_fehler;
    int m_vorschauHoehe = 10;
};
