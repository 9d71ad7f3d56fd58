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

#include <functional>
#include <memory>
#include <span>
#include <utility>

struct XmlKind;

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

    // One model element; nothing when the model does not exist.
    void XMLModellZeile(const QString &id);
    using TagPaar = std::pair<QString, QString>;
    void XMLSchreibeText(const QString &titel, const QString &wert);
    // The element of those tags; nothing for an empty value.
    void SchreibeElement(const TagPaar &tags, const QString &wert);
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
    // The entries from the current row on: `anzahl` of them, all for -1.
    void SchreibeEintraege(RecordSet &zeilen, int anzahl, std::span<const XmlKind> kinder, const QString &titelListe,
                           const std::function<void(RecordSet &)> &nach);
    // Start and end tag of a title, made once per export.
    const TagPaar &Tags(const QString &titel);
    // The title and tags of each child of a block's entries, made once per export.
    const QList<std::pair<QString, TagPaar>> &KindTitel(std::span<const XmlKind> kinder, const QString &titelListe);

    TextAusgabe *m_aus = nullptr;
    QString m_ordner;
    NamensRegister m_namen;
    QString m_bildFehler;
    QStringList m_modellTitel;
    QHash<QString, TagPaar> m_tags;
    QList<TagPaar> m_feldTags; // of the model fields and the styled note
    QHash<const XmlKind *, QList<std::pair<QString, TagPaar>>> m_kindTitel;
    BlockBilder m_bilder;
    Block m_block;
};
