// The blocks of a model's dependent records in the XML file: history entries
// (each with its spare parts), decoder functions, life cycle, trains and
// documents, each only when the model has such records.
#include "XmlExport.h"

#include "ExportTexte.h"

#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"

#include <span>

using namespace Qt::Literals::StringLiterals;

enum class XmlArt { Text, Vorgabe, Datum, HexText, Anzahl, Betrag, Zahl, Bild };

// One child of an entry: title n of the block's title list ("RTF" appended
// for the styled copy of a text), the column and how it is written.
struct XmlKind {
    int titel;
    bool rtf;
    QLatin1StringView spalte;
    XmlArt art;
};

namespace {

using Art = XmlArt;
using Kind = XmlKind;

constexpr Kind HistorieKinder[] = {
    {1, false, "Aktion"_L1, Art::Vorgabe},   {2, false, "Datum"_L1, Art::Datum},
    {3, false, "Titel"_L1, Art::Text},       {4, false, "Textfeld"_L1, Art::HexText},
    {4, true, "TextStyled"_L1, Art::HexText},
};
constexpr Kind ErsatzKinder[] = {
    {1, false, "Art"_L1, Art::Vorgabe},          {2, false, "Hersteller"_L1, Art::Vorgabe},
    {3, false, "ArtikelNummer"_L1, Art::Text},   {4, false, "Anzahl"_L1, Art::Anzahl},
    {5, false, "Preis"_L1, Art::Betrag},         {6, false, "Textfeld"_L1, Art::HexText},
    {6, true, "TextStyled"_L1, Art::HexText},
};
constexpr Kind FunktionenKinder[] = {
    {1, false, "Funktion"_L1, Art::Vorgabe}, {2, false, "Nummer"_L1, Art::Text},
    {3, false, "Wert"_L1, Art::Text},        {4, false, "Textfeld"_L1, Art::HexText},
    {4, true, "TextStyled"_L1, Art::HexText},
};
constexpr Kind LebenKinder[] = {
    {1, false, "Dienststelle"_L1, Art::Text}, {2, false, "VonDatum"_L1, Art::Datum},
    {3, false, "BisDatum"_L1, Art::Datum},    {4, false, "Lackierung"_L1, Art::Vorgabe},
    {5, false, "Bild"_L1, Art::Bild},         {6, false, "Einsatz"_L1, Art::Text},
    {7, false, "Umbauten"_L1, Art::Text},     {8, false, "Textfeld"_L1, Art::HexText},
    {8, true, "TextStyled"_L1, Art::HexText},
};
// A train's styled text is named by title 5 (one past the plain text's) + "RTF".
constexpr Kind ZugKinder[] = {
    {1, false, "Zug"_L1, Art::Vorgabe},      {2, false, "WagenNr"_L1, Art::Text},
    {3, false, "Titel"_L1, Art::Text},       {4, false, "Textfeld"_L1, Art::HexText},
    {5, true, "TextStyled"_L1, Art::HexText},
};
// The kind is always written, 0 too; the picture only for a picture document.
constexpr Kind DokuKinder[] = {
    {1, false, "Art"_L1, Art::Zahl},            {2, false, "Titel"_L1, Art::Text},
    {3, false, "Textfeld"_L1, Art::HexText},    {3, true, "TextStyled"_L1, Art::HexText},
    {4, false, "Bild"_L1, Art::Bild},           {5, false, "URL"_L1, Art::Text},
    {6, false, "DateiPfadAbs"_L1, Art::Text},   {7, false, "DateiPfadShell"_L1, Art::Text},
};

constexpr int DokuBild = 3;

QString Wert(const RecordSet &zeile, const Kind &kind)
{
    const QString spalte = kind.spalte;
    switch (kind.art) {
    case Art::Text:
        return zeile.text(spalte);
    case Art::Vorgabe:
        return Hilfsroutinen::ID2Vorgabe(zeile.text(spalte));
    case Art::Datum:
        return StringUtils::Date2Text(zeile.date(spalte).date());
    case Art::HexText:
        return XmlExport::KodierHex(zeile.text(spalte));
    case Art::Anzahl:
    case Art::Zahl:
        // Counts and kinds of 0 are written too: the import reads a missing count as 1.
        return QString::number(zeile.int64(spalte));
    case Art::Betrag:
        return StringUtils::Betrag2Text(zeile.int64(spalte), false, false);
    case Art::Bild:
        break;
    }
    return {};
}

} // namespace

const QList<std::pair<QString, XmlExport::TagPaar>> &XmlExport::KindTitel(std::span<const XmlKind> kinder,
                                                                          const QString &titelListe)
{
    auto it = m_kindTitel.find(kinder.data());
    if (it == m_kindTitel.end()) {
        const QStringList titel = titelListe.split(u'\t');
        QList<std::pair<QString, TagPaar>> liste;
        for (const Kind &kind : kinder) {
            const QString name = titel.value(kind.titel - 1) + (kind.rtf ? u"RTF"_s : QString());
            liste.append({name, Tags(name)});
        }
        it = m_kindTitel.insert(kinder.data(), liste);
    }
    return *it;
}

void XmlExport::SchreibeEintraege(RecordSet &zeilen, int anzahl, std::span<const XmlKind> kinder,
                                  const QString &titelListe, const std::function<void(RecordSet &)> &nach)
{
    // Copies: the spare parts written after an entry add to both tables.
    const auto [start, ende] = Tags(Export::ResZeile());
    const QList<std::pair<QString, TagPaar>> titel = KindTitel(kinder, titelListe);
    for (int i = 0; !zeilen.eof() && (anzahl < 0 || i < anzahl) && m_bildFehler.isEmpty(); ++i, zeilen.moveNext()) {
        m_aus->Schreibe(start);
        for (size_t k = 0; k < kinder.size(); ++k) {
            const Kind &kind = kinder[k];
            if (kind.art != Art::Bild) {
                SchreibeElement(titel[qsizetype(k)].second, Wert(zeilen, kind));
                continue;
            }
            // A document holds a picture only when it is a picture document.
            const bool dokument = zeilen.fieldIndex(u"DateiPfadAbs"_s) >= 0;
            if (dokument && zeilen.integer(u"Art"_s) != DokuBild)
                continue;
            const QString id = zeilen.text(u"ID"_s);
            const QImage bild = m_bilder.Bild(zeilen, kind.spalte, dokument ? u"DateiPfadAbs"_s : u"BildPfad"_s, dokument,
                                          [&] { return dokument ? DBInterface::DBSelDokuBild(id)
                                                                : DBInterface::DBSelLebenBild(id); });
            XMLSchreibeBild(titel[qsizetype(k)].first, id, bild);
        }
        if (nach)
            nach(zeilen);
        m_aus->Zeile(ende);
    }
}

void XmlExport::SchreibeBlock(const QString &block, const Tabelle &tabelle, const QString &modellId,
                              std::span<const XmlKind> kinder, const QString &titelListe,
                              const std::function<void(RecordSet &)> &nach)
{
    // A block without records is not written at all.
    const auto [von, anzahl] = tabelle.Bereich(modellId);
    if (anzahl == 0)
        return;
    const auto [start, ende] = Tags(block);
    m_aus->Schreibe(start);
    tabelle.zeilen->moveTo(von);
    SchreibeEintraege(*tabelle.zeilen, anzahl, kinder, titelListe, nach);
    m_aus->Zeile(ende);
}

void XmlExport::XMLSchreibeHistorie(const QString &modellId)
{
    SchreibeBlock(Resourcen::ResHistorie(), m_block.historie, modellId, HistorieKinder, Resourcen::ResHistorieListe(),
                  [this](RecordSet &eintrag) {
                      const auto [von, anzahl] = m_block.teile.Bereich(eintrag.text(u"ID"_s));
                      if (anzahl > 0)
                          XMLSchreibeErsatz(*m_block.teile.zeilen, von, anzahl);
                  });
}

void XmlExport::XMLSchreibeErsatz(RecordSet &teile, int von, int anzahl)
{
    teile.moveTo(von);
    const QString block = Resourcen::ResErsatzteile();
    m_aus->Schreibe(Tags(block).first);
    SchreibeEintraege(teile, anzahl, ErsatzKinder, Resourcen::ResErsatzteileListe(), {});
    m_aus->Zeile(Tags(block).second);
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
