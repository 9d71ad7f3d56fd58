// The XML export: complete models with all their fields, their notes, their
// dependent records (history with spare parts, decoder functions, life
// cycle, trains, documents) and their pictures as JPEG files beside the XML
// file, which the XML import reads back. Element names come from the
// localized titles; the line layout is fixed:
//
//   <?xml ... ?><Mac-Quil><Liste><Zeile><Category1>Steam</Category1>
//   <Railway>4442</Railway>
//   ...</Zeile>
//   <Zeile>...</Zeile>
//   </Liste></Mac-Quil>
#pragma once

#include "db/DBInterface.h"
#include "exchange/BlockBilder.h"
#include "exchange/ExportDatei.h"
#include "exchange/ExportFormat.h"
#include "sql/RecordSet.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <functional>
#include <memory>
#include <span>
#include <utility>

class CellStore;
class XmlAusgabe;
struct XmlKind;

// How a column becomes the text of its element.
enum class XmlArt {
    Text,
    HexText,    // the text hex coded (XmlExport::KodierHex)
    Vorgabe,    // the default value the ID names
    VorgabeHex, // that value hex coded
    Kategorie,  // the category the number names
    Ganzzahl,   // also 0: the import reads a missing count as 1
    Kommazahl,
    Jahr,
    Betrag,
    Datum,
    Marke, // "x" when set
    Bild,  // a picture file beside the XML file
};

class XmlExport : public ExportFormat
{
public:
    QString name() const override;
    QString dateiTyp() const override;
    QString vorschlag() const override;
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;

    // Writes the whole file for the models in order; a model that no longer
    // exists is left out. False (the file not replaced) when a write failed.
    bool SchreibeDatei(const QStringList &modellIds, const QString &ziel, Arbeitsanzeige &anzeige);

    // Element names and texts.
    static QString SetzeStartTag(const QString &titel);
    static QString SetzeEndeTag(const QString &titel);
    // The text as element content: "&", "<", ">", tab, CR, LF and every
    // character above 127 as numeric references, other control characters
    // dropped.
    static QString XmlText(const QString &text);
    // Each character as two hex digits of its code, or "00" and six digits
    // for a code above 255.
    static QString KodierHex(const QString &text);

private:
    // The rows of each table for a block of models.
    using Tabelle = DBInterface::BlockZeilen;
    struct Block {
        Tabelle modelle, historie, teile, funktionen, leben, zug, doku;
    };
    // Reads the rows of all tables for the models, at most one read block.
    void LeseBlock(const QStringList &modellIds);

    // Start tag, and end tag with the line end, in UTF-8.
    using TagPaar = std::pair<QByteArray, QByteArray>;
    // A child of an element: its title, tags and column (index in its
    // select); of a picture the columns of its flag (data stored) and path.
    struct Kind {
        QString titel;
        TagPaar tags;
        int spalte = -1;
        int pfad = -1;
    };

    // One model element; nothing when the model does not exist.
    void XMLModellZeile(const QString &id);
    void SchreibeModellFelder(RecordSet &modell, const QString &id, qsizetype basis);
    // The element of the cell (`at` in the record set's store); nothing for an empty value.
    void SchreibeElement(const TagPaar &tags, XmlArt art, const CellStore &werte, qsizetype at);
    // The cell's value as element content; false when the value is empty.
    bool SchreibeWert(XmlArt art, const CellStore &werte, qsizetype at);
    // A default value or category looked up once per export, as content.
    bool SchreibeNachgeschlagen(XmlArt art, const CellStore &werte, qsizetype at);
    // A number, year, amount or date formatted once per export, as content.
    bool SchreibeFormatiert(XmlArt art, const CellStore &werte, qsizetype at);
    // The default value of that ID, empty for none.
    QString Vorgabe(const QByteArray &id);
    bool SchreibeText(const QString &wert);
    // The picture of a row, read by `lesen` only when the row may have one:
    // data stored (the flag's cell `da`) or a path (the cell `pfad`) that has
    // not given nothing before.
    QImage BildDerZeile(const CellStore &werte, qsizetype da, qsizetype pfad, const std::function<QImage()> &lesen);
    // Writes the picture file (title + ID + ".jpg") and the element naming it.
    void XMLSchreibeBild(const QString &titel, const QString &id, const QImage &bild);

    // The blocks of dependent records (XmlExport_Bloecke.cpp).
    void XMLSchreibeHistorie(const QString &modellId);
    void XMLSchreibeErsatz(RecordSet &teile, int von, int anzahl);
    void XMLSchreibeFunktionen(const QString &modellId);
    void XMLSchreibeLeben(const QString &modellId);
    void XMLSchreibeZug(const QString &modellId);
    void XMLSchreibeDoku(const QString &modellId);
    // A block with one entry per row of the model's rows in the table;
    // `nach` writes what follows an entry's children (a history entry's
    // spare parts).
    void SchreibeBlock(const QString &block, const Tabelle &tabelle, const QString &modellId,
                       std::span<const XmlKind> kinder, const QString &titelListe,
                       const std::function<void(RecordSet &)> &nach = {});
    // The `anzahl` entries from row `von` on.
    void SchreibeEintraege(RecordSet &zeilen, int von, int anzahl, std::span<const XmlKind> kinder,
                           const QString &titelListe, const std::function<void(RecordSet &)> &nach);
    void SchreibeEintragsBild(RecordSet &zeilen, qsizetype basis, const XmlKind &art, const Kind &kind);
    // Start and end tag of a title, made once per export.
    const TagPaar &Tags(const QString &titel);
    // The children of a block's entries, made once per export: the selects
    // of all blocks of an export have the same columns.
    const QList<Kind> &KindTitel(std::span<const XmlKind> kinder, const QString &titelListe,
                                 const RecordSet &zeilen);

    XmlAusgabe *m_aus = nullptr;
    QString m_ordner;
    NamensRegister m_namen;
    QString m_bildFehler;
    QStringList m_modellTitel;
    QHash<QString, TagPaar> m_tags;
    QList<Kind> m_felder; // the model fields and the styled note
    QHash<const XmlKind *, QList<Kind>> m_kindTitel;
    // Contents of default values and categories by ID or number, per kind:
    // "+" and the content, or nothing for an empty value.
    QHash<QByteArray, QByteArray> m_nachgeschlagen[3];
    // The same for numbers, years, amounts and dates by their bits.
    QHash<quint64, QByteArray> m_formatiert[4];
    int m_datumsform = 0; // the date format of the export, as its root element says
    QHash<QByteArray, QString> m_vorgaben; // default values by ID, read at the first one asked for
    bool m_vorgabenGelesen = false;
    BlockBilder m_bilder;
    QSet<QByteArray> m_ohneBild; // paths without stored data that gave no picture
    Block m_block;
};
