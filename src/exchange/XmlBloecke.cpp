/*
 * Describes the five dependent blocks of a model element, and the spare parts nested under
 * history, as constant tables of fields, and runs the XML import's two passes over them. Element
 * names come from localized title lists and are cached per translation state, so FeldVon and
 * BlockVon only compare names. Teste walks each entry's child elements and reports values that
 * fail their field's check. Importiere turns each entry into one row through a Schreiber, then
 * writes the nested block's rows under the new ID and stores the picture last. Column layouts are
 * built once, as they do not depend on the language.
 */
#include "XmlBloecke.h"

#include "core/DoEvents.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "exchange/Import.h"
#include "exchange/XmlWerte.h"

#include <QDomNodeList>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace XmlBloecke {

// Block titles, localized with the English text as fallback; XmlWerte::ElementName turns them into
// the element names both passes look for.
QString ResHistorie() { return Lokalisiert("ImportDialogXML.ResHistorie", u"History"_s); }
QString ResErsatzteile() { return Lokalisiert("ImportDialogXML.ResErsatzteile", u"Spare Parts"_s); }
QString ResFunktionen() { return Lokalisiert("ImportDialogXML.ResFunktionen", u"Functions"_s); }
QString ResZugbildung() { return Lokalisiert("ImportDialogXML.ResZugbildung", u"Marshaling"_s); }
QString ResXMLFehler()
{
    return Lokalisiert("ImportDialogXML.ResXMLFehler",
                       u"The XML file cannot be read.\r\rA reason may be a to large file. You reduce the size, "
                       "if you don't include pictures into the file."_s);
}

namespace {

using P = Pruefung;
using W = Wandlung;

// A plain and a styled row share a title number and differ only by the "RTF" suffix of their
// element name; the start value 1 of Anzahl is the count a spare part gets when its element is
// missing.
constexpr Feld ErsatzteilFelder[] = {
    {1, false, u"Art", P::Vorgabe, W::VorgabeID, u"Ersatzteil", 0},
    {2, false, u"Hersteller", P::Vorgabe, W::VorgabeID, u"Hersteller", 0},
    {3, false, u"ArtikelNummer", P::Text250, W::Text, nullptr, 0},
    {4, false, u"Anzahl", P::Zahl, W::GanzZahl, nullptr, 1}, // a whole-number column: "2,5" is refused
    {5, false, u"Preis", P::Betrag, W::Betrag, nullptr, 0},
    {6, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {6, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0},
};
// The last row has no column and title 0: its element name is the spare parts block's title, and
// its entries become spare parts rows under each history row's ID.
constexpr Feld HistorieFelder[] = {
    {1, false, u"Aktion", P::Vorgabe, W::VorgabeID, u"Aktion", 0},
    {2, false, u"Datum", P::Datum, W::Datum, nullptr, 0},
    {3, false, u"Titel", P::Text250, W::Text, nullptr, 0},
    {4, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {4, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0},
    {0, false, nullptr, P::Keine, W::Block, nullptr, 0}, // the spare parts
};
constexpr Feld FunktionFelder[] = {
    {1, false, u"Funktion", P::Vorgabe, W::VorgabeID, u"Funktion", 0},
    {2, false, u"Nummer", P::Text250, W::Text, nullptr, 0},
    {3, false, u"Wert", P::Text250, W::Text, nullptr, 0},
    {4, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {4, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0},
};
constexpr Feld ZugFelder[] = {
    {1, false, u"Zug", P::Vorgabe, W::VorgabeID, u"Zugbildung", 0},
    {2, false, u"WagenNr", P::Text250, W::Text, nullptr, 0},
    {3, false, u"Titel", P::Text250, W::Text, nullptr, 0},
    {4, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {5, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0}, // the fifth title: "RTF" alone
};
// Field 5 has no column: its value is a picture path that Importiere hands to Schreiber::Bild once
// the row exists.
constexpr Feld LebenFelder[] = {
    {1, false, u"Dienststelle", P::Text250, W::Text, nullptr, 0},
    {2, false, u"VonDatum", P::Datum, W::Datum, nullptr, 0},
    {3, false, u"BisDatum", P::Datum, W::Datum, nullptr, 0},
    {4, false, u"Lackierung", P::Vorgabe, W::VorgabeID, u"Lackierung", 0},
    {5, false, nullptr, P::Bild, W::Bild, nullptr, 0},
    {6, false, u"Einsatz", P::Text250, W::Text, nullptr, 0},
    {7, false, u"Umbauten", P::Text250, W::Text, nullptr, 0},
    {8, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {8, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0},
};
// The URL gets the longer check of 2048 characters; the two file paths are taken unchecked.
constexpr Feld DokuFelder[] = {
    {1, false, u"Art", P::Zahl, W::GanzZahl, nullptr, 0}, // the export writes kind 0 too
    {2, false, u"Titel", P::Text250, W::Text, nullptr, 0},
    // Taken whole as every hex-coded text: the collection may hold longer
    // texts than the editor lets one type, and the export writes them all.
    {3, false, u"Textfeld", P::Keine, W::Hex, nullptr, 0},
    {3, true, u"TextStyled", P::Keine, W::Hex, nullptr, 0},
    {4, false, nullptr, P::Bild, W::Bild, nullptr, 0},
    {5, false, u"URL", P::Text2048, W::Text, nullptr, 0},
    {6, false, u"DateiPfadAbs", P::Keine, W::Text, nullptr, 0},
    {7, false, u"DateiPfadShell", P::Keine, W::Text, nullptr, 0},
};

QString TitelLeben() { return Resourcen::ResLebenslauf(); }
QString TitelDoku() { return Resourcen::ResDokumente(); }

// Spare parts link to their history row through HistorieID and are not in Alle, so they are
// reached only through Historie's unterBlock; only blocks with marken set (spare parts, history,
// life events) get the Eingearbeitet and Geaendert columns.
constexpr Block Ersatzteile{u"ErsatzTeile", u"HistorieID", ResErsatzteile, Resourcen::ResErsatzteileListe,
                            ErsatzteilFelder, true, false, nullptr};
constexpr Block Historie{u"Historie", u"ModellID", ResHistorie, Resourcen::ResHistorieListe,
                         HistorieFelder, true, false, &Ersatzteile};
constexpr Block Funktionen{u"Funktionen", u"ModellID", ResFunktionen, Resourcen::ResImportFunkListe,
                           FunktionFelder, false, false, nullptr};
constexpr Block Zugbildung{u"Zugbildung", u"ModellID", ResZugbildung, Resourcen::ResImportZugListe,
                           ZugFelder, false, false, nullptr};
constexpr Block Lebenslauf{u"Lebenslauf", u"ModellID", TitelLeben, Resourcen::ResImportLebenliste,
                           LebenFelder, true, false, nullptr};
// Dokumente is the only block with dokument set, which Importiere passes on to Schreiber::Bild.
constexpr Block Dokumente{u"Dokumente", u"ModellID", TitelDoku, Resourcen::ResImportDokuliste,
                          DokuFelder, false, true, nullptr};

// Bloecke returns this order, and BlockVon tries the blocks in it.
constexpr const Block *Alle[] = {&Historie, &Funktionen, &Zugbildung, &Lebenslauf, &Dokumente};

// The value a column keeps when an entry has no element for its field: an invalid date for dates,
// the table's start number for amounts and whole numbers (1 for Anzahl, 0 elsewhere), an empty
// text otherwise.
QVariant Startwert(const Feld &f)
{
    switch (f.wandlung) {
    case W::Datum:
        return Hilfsroutinen::GetDatumUngueltig();
    case W::Betrag:
    case W::GanzZahl:
        return f.start;
    default:
        return QString();
    }
}

// Amounts are parsed as 64-bit and clamped to the int range, so a value past 2147483647 is stored
// as INT_MAX instead of wrapping; an empty default-value text stays an empty string without asking
// the writer for an ID.
QVariant Gewandelt(const Feld &f, const QString &wert, Schreiber &schreiber)
{
    switch (f.wandlung) {
    case W::Hex:
        return XmlWerte::DekodierHex(wert);
    case W::VorgabeID:
        return wert.isEmpty() ? QString() : schreiber.VorgabeID(wert, QString::fromUtf16(f.vorgabeArt));
    case W::Datum:
        return schreiber.Datum(wert);
    case W::Betrag:
        return int(std::clamp<qint64>(StringUtils::Text2Betrag(wert), INT_MIN, INT_MAX));
    case W::GanzZahl:
        return ImportAnzahl(wert);
    default:
        return wert;
    }
}

// The element name of a field of the block.
QString Name(const Block &block, const Feld &feld)
{
    // The nested block field is named by the sub-block's title, so the history entry's spare parts
    // element carries the spare parts block's name.
    if (feld.wandlung == W::Block)
        return block.unterBlock ? XmlWerte::ElementName(block.unterBlock->titel()) : QString();
    // Other fields take the title with their number from the block's title list; the styled form
    // appends "RTF", so a title T gives the elements T and TRTF.
    const QString n = XmlWerte::ElementName(ImportFelder::ListenTitel(block.titelListe(), feld.titel));
    return feld.rtf ? n + u"RTF"_s : n;
}

// The element names of the blocks and of their fields in the running
// language, formed once per language: the passes ask for every element.
struct Namen {
    // The translation state the names were built for; a changed state rebuilds everything.
    int stand = -1;
    QHash<const Block *, QString> bloecke;
    QHash<const Block *, QStringList> felder; // in the order of the block's fields
};

const Namen &AktuelleNamen()
{
    // One cache for all callers, replaced whole when the language changes, so the names always
    // belong to one language.
    static Namen namen;
    if (namen.stand == UebersetzungsStand())
        return namen;
    namen = {};
    namen.stand = UebersetzungsStand();
    for (const Block *b : Alle) {
        // Each top block and its sub-block; the contains check keeps a sub-block reached twice
        // from being built twice.
        for (const Block *block : {b, b->unterBlock}) {
            if (!block || namen.felder.contains(block))
                continue;
            namen.bloecke.insert(block, XmlWerte::ElementName(block->titel()));
            QStringList felder;
            for (const Feld &f : block->felder)
                felder.append(Name(*block, f));
            namen.felder.insert(block, felder);
        }
    }
    return namen;
}

// The block's field that element is, the first in the table's order.
const Feld *FeldVon(const Block &block, const XmlElement &element)
{
    // The block must be one of Alle or one of their sub-blocks, whose names the cache holds.
    const QStringList &namen = *AktuelleNamen().felder.constFind(&block);
    // The name list runs parallel to the field table, so index i is field i; where two fields had
    // the same name, only the first is ever found.
    for (qsizetype i = 0; i < namen.size(); ++i)
        if (XmlWerte::IstName(element, namen[i]))
            return &block.felder[size_t(i)];
    return nullptr;
}

// The columns of a block's rows (ID, parent, both marks when the block has
// them, then the fields' columns) with a row's values before its fields are
// read; Geaendert is the pass's.
struct Form {
    QStringList spalten;
    QVariantList start;
    QList<int> feldSpalte; // per field of the block: its column, -1 for none
};

// For Historie this gives ID, ModellID, Eingearbeitet, Geaendert, Aktion, Datum, Titel, Textfeld,
// TextStyled, with feldSpalte {4, 5, 6, 7, 8, -1} for its six fields.
Form FormDes(const Block &block)
{
    Form form;
    form.spalten = {u"ID"_s, QString::fromUtf16(block.elternSpalte)};
    form.start = {QString(), QString()};
    if (block.marken) {
        form.spalten << u"Eingearbeitet"_s << u"Geaendert"_s;
        form.start << Hilfsroutinen::GetDatumUngueltig() << QVariant();
    }
    for (const Feld &f : block.felder) {
        // The picture and nested block fields have no column and get -1; every other field's index
        // into werte comes from here.
        form.feldSpalte.append(f.spalte ? int(form.spalten.size()) : -1);
        if (f.spalte) {
            form.spalten << QString::fromUtf16(f.spalte);
            form.start << Startwert(f);
        }
    }
    return form;
}

const Form &FormVon(const Block &block)
{
    // Built on first use and kept, since column names are not localized.
    static const QHash<const Block *, Form> formen = [] {
        QHash<const Block *, Form> f;
        for (const Block *b : Alle)
            for (const Block *block : {b, b->unterBlock})
                if (block)
                    f.insert(block, FormDes(*block));
        return f;
    }();
    return *formen.constFind(&block);
}

// Dispatches to Import's test for the field's kind; on failure meldung holds the text Teste
// reports.
bool Pruefe(const Feld &feld, const QString &wert, Import &pruefung, bool ergaenzen, const QString &basisOrdner,
            QString &meldung)
{
    switch (feld.pruefung) {
    case P::Vorgabe:
        return pruefung.TesteVorgabewerte(wert, QString::fromUtf16(feld.vorgabeArt), ergaenzen, meldung);
    case P::Text250:
        return pruefung.TesteTextLaenge(wert, 250, meldung);
    case P::Text2048:
        return pruefung.TesteTextLaenge(wert, 2048, meldung);
    case P::Datum:
        return pruefung.TesteDatum(wert, meldung);
    case P::Betrag:
        return pruefung.TesteBetrag(wert, meldung);
    case P::Bild:
        return pruefung.TesteBild(wert, basisOrdner, meldung);
    case P::Zahl:
        return pruefung.TesteZahl(wert, true, meldung);
    case P::Keine:
        return true;
    }
    return true;
}

} // namespace

std::span<const Block *const> Bloecke()
{
    return Alle;
}

// Only the five top blocks are tried, so a spare parts element is never a block at this level.
const Block *BlockVon(const XmlElement &element)
{
    const Namen &namen = AktuelleNamen();
    for (const Block *b : Alle)
        if (XmlWerte::IstName(element, *namen.bloecke.constFind(b)))
            return b;
    return nullptr;
}

// An element's children are entries and their children are fields; elements of unknown name are
// passed over, and each failed check reports the element's name as written and the check's text
// with the value put in by StringUtils::ErsetzeText.
void Teste(const Block &block, const XmlElement &element, Import &pruefung, bool ergaenzen,
           const QString &basisOrdner, const Meldung &melde)
{
    for (const XmlElement &eintrag : element.kinder) {
        for (const XmlElement &kind : eintrag.kinder) {
            const Feld *f = FeldVon(block, kind);
            if (!f)
                continue;
            if (f->wandlung == W::Block) {
                // Only a nested block element with child nodes has entries to check.
                if (block.unterBlock && kind.knoten > 0)
                    Teste(*block.unterBlock, kind, pruefung, ergaenzen, basisOrdner, melde);
                continue;
            }
            const QString wert = XmlWerte::Wert(kind);
            QString meldung;
            if (!Pruefe(*f, wert, pruefung, ergaenzen, basisOrdner, meldung))
                melde(kind.name, StringUtils::ErsetzeText(meldung, wert));
        }
        // Once per entry, so the interface keeps responding through a long file.
        DoEvents();
    }
}

bool Importiere(const Block &block, const XmlElement &element, const QString &elternId, Schreiber &schreiber,
                QString &grund)
{
    const Form &form = FormVon(block);
    const QString tabelle = QString::fromUtf16(block.tabelle);
    for (const XmlElement &eintrag : element.kinder) {
        const QString id = schreiber.NeueID();
        // Each entry starts from the layout's start values, so a missing field keeps its start
        // value and nothing carries over from the entry before.
        QVariantList werte = form.start;
        werte[0] = id;
        werte[1] = elternId;
        // Index 3 is Geaendert, which exists only when marken adds the two mark columns.
        if (block.marken)
            werte[3] = schreiber.Heute();
        QString bild;
        QList<const XmlElement *> unterBloecke;
        // A field element that appears twice in an entry overwrites the value of the first.
        for (const XmlElement &kind : eintrag.kinder) {
            const Feld *f = FeldVon(block, kind);
            if (!f)
                continue;
            if (f->wandlung == W::Block) {
                if (kind.knoten > 0)
                    unterBloecke.append(&kind);
            } else if (f->wandlung == W::Bild)
                bild = XmlWerte::Wert(kind);
            else
                werte[form.feldSpalte[f - block.felder.data()]] = Gewandelt(*f, XmlWerte::Wert(kind), schreiber);
        }
        // The row goes in before its spare parts and its picture, because both refer to its ID;
        // the first failure returns with grund and writes nothing after it.
        if (!schreiber.Fuege(tabelle, form.spalten, werte, grund))
            return false;
        for (const XmlElement *u : unterBloecke)
            if (!Importiere(*block.unterBlock, *u, id, schreiber, grund))
                return false;
        // An empty path stores no picture; the block's table tells the writer which row the ID
        // names.
        if (!bild.isEmpty() && !schreiber.Bild(QString::fromUtf16(block.tabelle), id, bild, block.dokument, grund))
            return false;
        DoEvents();
    }
    return true;
}

} // namespace XmlBloecke
