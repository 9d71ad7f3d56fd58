// The blocks of a model's dependent records in the XML file: history entries
// (each with its spare parts), decoder functions, life cycle, trains and
// documents, each only when the model has such records.
#include "XmlExport.h"

#include "ExportTexte.h"

#include "core/Resourcen.h"
#include "db/DBInterface.h"
#include "exchange/XmlAusgabe.h"
#include "sql/CellStore.h"

#include <span>

using namespace Qt::Literals::StringLiterals;

// One child of an entry: title n of the block's title list ("RTF" appended
// for the styled copy of a text), the column and how it is written.
struct XmlKind {
    // One-based: title n is item n-1 of the tab-separated title list, and a number past the list's
    // end gives an empty name.
    int titel;
    bool rtf;
    // Names the column in the entry's select. For a picture, KindTitel picks the flag and path
    // columns instead, and this name is handed to the picture reader.
    QLatin1StringView spalte;
    XmlArt art;
};

namespace {

using Art = XmlArt;

// Both title 4 entries share one title. If title 4 is "X", the plain text is written as element X
// and its styled copy as element XRTF.
constexpr XmlKind HistorieKinder[] = {
    {1, false, "Aktion"_L1, Art::Vorgabe},   {2, false, "Datum"_L1, Art::Datum},
    {3, false, "Titel"_L1, Art::Text},       {4, false, "Textfeld"_L1, Art::HexText},
    {4, true, "TextStyled"_L1, Art::HexText},
};
// Spare parts are never a block of their own. They are written nested inside a history entry by
// XMLSchreibeErsatz.
constexpr XmlKind ErsatzKinder[] = {
    {1, false, "Art"_L1, Art::Vorgabe},          {2, false, "Hersteller"_L1, Art::Vorgabe},
    {3, false, "ArtikelNummer"_L1, Art::Text},   {4, false, "Anzahl"_L1, Art::Ganzzahl},
    {5, false, "Preis"_L1, Art::Betrag},         {6, false, "Textfeld"_L1, Art::HexText},
    {6, true, "TextStyled"_L1, Art::HexText},
};
constexpr XmlKind FunktionenKinder[] = {
    {1, false, "Funktion"_L1, Art::Vorgabe}, {2, false, "Nummer"_L1, Art::Text},
    {3, false, "Wert"_L1, Art::Text},        {4, false, "Textfeld"_L1, Art::HexText},
    {4, true, "TextStyled"_L1, Art::HexText},
};
// The picture child takes BildDa as its flag and BildPfad as its path, as for any select without a
// DateiPfadAbs column.
constexpr XmlKind LebenKinder[] = {
    {1, false, "Dienststelle"_L1, Art::Text}, {2, false, "VonDatum"_L1, Art::Datum},
    {3, false, "BisDatum"_L1, Art::Datum},    {4, false, "Lackierung"_L1, Art::Vorgabe},
    {5, false, "Bild"_L1, Art::Bild},         {6, false, "Einsatz"_L1, Art::Text},
    {7, false, "Umbauten"_L1, Art::Text},     {8, false, "Textfeld"_L1, Art::HexText},
    {8, true, "TextStyled"_L1, Art::HexText},
};
// A train's styled text is named by title 5 (one past the plain text's) + "RTF".
constexpr XmlKind ZugKinder[] = {
    {1, false, "Zug"_L1, Art::Vorgabe},      {2, false, "WagenNr"_L1, Art::Text},
    {3, false, "Titel"_L1, Art::Text},       {4, false, "Textfeld"_L1, Art::HexText},
    {5, true, "TextStyled"_L1, Art::HexText},
};
// The kind is always written, 0 too; the picture only for a picture document.
constexpr XmlKind DokuKinder[] = {
    {1, false, "Art"_L1, Art::Ganzzahl},        {2, false, "Titel"_L1, Art::Text},
    {3, false, "Textfeld"_L1, Art::HexText},    {3, true, "TextStyled"_L1, Art::HexText},
    {4, false, "Bild"_L1, Art::Bild},           {5, false, "URL"_L1, Art::Text},
    {6, false, "DateiPfadAbs"_L1, Art::Text},   {7, false, "DateiPfadShell"_L1, Art::Text},
};

// A document whose Art cell holds this value gets a picture element. A document of any other kind
// skips it in SchreibeEintragsBild.
constexpr int DokuBild = 3;

} // namespace

// Built on first use for each child table and cached by that table's address. Later blocks of the
// same kind reuse the column indexes found in the first select seen.
const QList<XmlExport::Kind> &XmlExport::KindTitel(std::span<const XmlKind> kinder, const QString &titelListe,
                                                   const RecordSet &zeilen)
{
    auto it = m_kindTitel.find(kinder.data());
    if (it == m_kindTitel.end()) {
        const QStringList titel = titelListe.split(u'\t');
        // A select that has DateiPfadAbs is the documents' select, so its pictures take their path
        // from that column rather than BildPfad.
        const bool dokument = zeilen.fieldIndex(u"DateiPfadAbs"_s) >= 0;
        QList<Kind> liste;
        for (const XmlKind &kind : kinder) {
            // Example: HistorieKinder's {4, true} with title list "A\tB\tC\tD" gives "DRTF".
            const QString name = titel.value(kind.titel - 1) + (kind.rtf ? u"RTF"_s : QString());
            if (kind.art == Art::Bild)
                liste.append({name, Tags(name), zeilen.fieldIndex(u"BildDa"_s),
                              zeilen.fieldIndex(dokument ? u"DateiPfadAbs"_s : u"BildPfad"_s)});
            else
                liste.append({name, Tags(name), zeilen.fieldIndex(kind.spalte)});
        }
        it = m_kindTitel.insert(kinder.data(), liste);
    }
    return *it;
}

void XmlExport::SchreibeEintraege(RecordSet &zeilen, int von, int anzahl, std::span<const XmlKind> kinder,
                                  const QString &titelListe, const std::function<void(RecordSet &)> &nach)
{
    // Copies: the spare parts written after an entry add to both tables.
    const TagPaar zeile = Tags(Export::ResZeile());
    const QList<Kind> titel = KindTitel(kinder, titelListe, zeilen);
    const CellStore &werte = zeilen.store();
    const qsizetype breite = zeilen.fieldCount();
    // The loop stops after anzahl rows, at the end of the record set, or as soon as m_bildFehler
    // holds text, so later entries are left out.
    for (int i = 0; i < anzahl && von + i < zeilen.recordCount() && m_bildFehler.isEmpty(); ++i) {
        // The store is row-major. Row 3 of a 10-column select has its base at cell 30, so column 4
        // of that row is cell 34.
        const qsizetype basis = qsizetype(von + i) * breite;
        m_aus->Roh(zeile.first);
        for (size_t k = 0; k < kinder.size(); ++k) {
            const Kind &kind = titel[qsizetype(k)];
            if (kinder[k].art == Art::Bild) {
                // The picture code reads ID and Art by name from the current record, so the set
                // must stand on this row first.
                zeilen.moveTo(von + i);
                SchreibeEintragsBild(zeilen, basis, kinder[k], kind);
            } else {
                SchreibeElement(kind.tags, kinder[k].art, werte, kind.spalte < 0 ? -1 : basis + kind.spalte);
            }
        }
        if (nach) {
            // The callback also reads by name (a history entry's ID). Its output lands inside the
            // entry, before the closing row tag.
            zeilen.moveTo(von + i);
            nach(zeilen);
        }
        m_aus->Roh(zeile.second);
    }
}

void XmlExport::SchreibeEintragsBild(RecordSet &zeilen, qsizetype basis, const XmlKind &art, const Kind &kind)
{
    // A document holds a picture only when it is a picture document.
    const bool dokument = zeilen.fieldIndex(u"DateiPfadAbs"_s) >= 0;
    // A document of any other kind writes nothing here, not even an empty element.
    if (dokument && zeilen.integer(u"Art"_s) != DokuBild)
        return;
    const QString id = zeilen.text(u"ID"_s);
    // Keeps -1 for a missing column rather than turning it into an offset inside the row.
    const auto zelle = [basis](int spalte) { return spalte < 0 ? qsizetype(-1) : basis + spalte; };
    // The reader runs only when BildDerZeile judges that the row may have a picture. It asks the
    // block picture store, which is also given a per-ID query for the document or life-cycle
    // picture.
    const QImage bild = BildDerZeile(zeilen.store(), zelle(kind.spalte), zelle(kind.pfad), [&] {
        return m_bilder.Bild(zeilen, art.spalte, dokument ? u"DateiPfadAbs"_s : u"BildPfad"_s, dokument, [&] {
            return dokument ? DBInterface::DBSelDokuBild(id) : DBInterface::DBSelLebenBild(id);
        });
    });
    // The picture file is named from the child's title and this row's ID.
    XMLSchreibeBild(kind.titel, id, bild);
}

void XmlExport::SchreibeBlock(const QString &block, const Tabelle &tabelle, const QString &modellId,
                              std::span<const XmlKind> kinder, const QString &titelListe,
                              const std::function<void(RecordSet &)> &nach)
{
    // A block without records is not written at all.
    const auto [von, anzahl] = tabelle.Bereich(modellId);
    // Bereich gives the model's range of rows in the block's table. A count of 0 means no wrapper
    // element appears, not even an empty one.
    if (anzahl == 0)
        return;
    const TagPaar tags = Tags(block);
    m_aus->Roh(tags.first);
    // The table is shared with later models. Only rows von to von+anzahl-1 belong to this model.
    SchreibeEintraege(*tabelle.zeilen, von, anzahl, kinder, titelListe, nach);
    m_aus->Roh(tags.second);
}

void XmlExport::XMLSchreibeHistorie(const QString &modellId)
{
    // Each history entry gets its spare parts nested inside it, found by the entry's ID in the
    // parts table.
    SchreibeBlock(Resourcen::ResHistorie(), m_block.historie, modellId, HistorieKinder, Resourcen::ResHistorieListe(),
                  [this](RecordSet &eintrag) {
                      const auto [von, anzahl] = m_block.teile.Bereich(eintrag.text(u"ID"_s));
                      // An entry without parts writes no spare-parts element.
                      if (anzahl > 0)
                          XMLSchreibeErsatz(*m_block.teile.zeilen, von, anzahl);
                  });
}

void XmlExport::XMLSchreibeErsatz(RecordSet &teile, int von, int anzahl)
{
    const TagPaar tags = Tags(Resourcen::ResErsatzteile());
    m_aus->Roh(tags.first);
    // There is no callback here, so nothing is nested below a spare part.
    SchreibeEintraege(teile, von, anzahl, ErsatzKinder, Resourcen::ResErsatzteileListe(), {});
    m_aus->Roh(tags.second);
}

void XmlExport::XMLSchreibeFunktionen(const QString &modellId)
{
    SchreibeBlock(Resourcen::ResFunktionen(), m_block.funktionen, modellId, FunktionenKinder,
                  Resourcen::ResImportFunkListe());
}

void XmlExport::XMLSchreibeLeben(const QString &modellId)
{
    SchreibeBlock(Resourcen::ResLebenslauf(), m_block.leben, modellId, LebenKinder, Resourcen::ResImportLebenliste());
}

void XmlExport::XMLSchreibeZug(const QString &modellId)
{
    SchreibeBlock(Resourcen::ResZugbildung(), m_block.zug, modellId, ZugKinder, Resourcen::ResImportZugListe());
}

void XmlExport::XMLSchreibeDoku(const QString &modellId)
{
    SchreibeBlock(Resourcen::ResDokumente(), m_block.doku, modellId, DokuKinder, Resourcen::ResImportDokuliste());
}
