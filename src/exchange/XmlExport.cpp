#include "XmlExport.h"

#include "ExportTexte.h"

#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "exchange/ListenLeser.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// How a model column becomes the text of its element.
enum class Kodierung { Kategorie, VorgabeHex, Text, Anzahl, Zahl, Jahr, Betrag, Datum, Marke, Bild, HexText };

struct ModellFeld {
    QLatin1StringView spalte; // the column, or the picture group
    Kodierung kodierung;
};

using K = Kodierung;

// Field n (from 1) is written under title n of the model field titles.
constexpr ModellFeld ModellFelder[] = {
    {"Kategorie1"_L1, K::Kategorie},          {"Kategorie2"_L1, K::Kategorie},
    {"Kategorie3"_L1, K::Kategorie},          {"Kategorie4"_L1, K::Kategorie},
    {"Kategorie5"_L1, K::Kategorie},          {"Gesellschaft"_L1, K::VorgabeHex},
    {"Baureihe"_L1, K::Text},                 {"BetriebsNr"_L1, K::Text},
    {"Achsfolge"_L1, K::VorgabeHex},          {"Tender"_L1, K::VorgabeHex},
    {"Hersteller"_L1, K::VorgabeHex},         {"Epoche"_L1, K::VorgabeHex},
    {"ArtikelNummer"_L1, K::Text},            {"Gleissystem"_L1, K::VorgabeHex},
    {"Ort"_L1, K::VorgabeHex},                {"Bewertung"_L1, K::VorgabeHex},
    {"Anzahl"_L1, K::Anzahl},                 {"SerienNummer"_L1, K::Text},
    {"Laenge"_L1, K::Zahl},                   {"Bild1"_L1, K::Bild},
    {"Bild2"_L1, K::Bild},                    {"Bild3"_L1, K::Bild},
    {"Bild4"_L1, K::Bild},                    {"Haendler"_L1, K::VorgabeHex},
    {"DigitalAdresse"_L1, K::Text},           {"Sound"_L1, K::Marke},
    {"Rauchgenerator"_L1, K::Marke},          {"NEMSchacht"_L1, K::Marke},
    {"Lackierung"_L1, K::VorgabeHex},         {"Decoder"_L1, K::VorgabeHex},
    {"DSSSchnittstelle"_L1, K::Marke},        {"Gesupert"_L1, K::Marke},
    {"ErstProduktJahr"_L1, K::Jahr},          {"LetztProduktJahr"_L1, K::Jahr},
    {"Beleuchtung"_L1, K::Marke},             {"KatalogPreis"_L1, K::Betrag},
    {"AktuellerWert"_L1, K::Betrag},          {"OriginalVerpackung"_L1, K::Marke},
    {"KaufPreis"_L1, K::Betrag},              {"KaufDatum"_L1, K::Datum},
    {"VerkaufsPreis"_L1, K::Betrag},          {"VerkaufsDatum"_L1, K::Datum},
    {"Textfeld"_L1, K::Text},                 {"Bauart"_L1, K::Text},
    {"Gattung"_L1, K::Text},                  {"Lieferant"_L1, K::VorgabeHex},
    {"LieferNr"_L1, K::Text},                 {"Abnahme"_L1, K::Datum},
    {"ZStellung"_L1, K::Datum},               {"Ausmusterung"_L1, K::Datum},
    {"Verschrottung"_L1, K::Datum},           {"Gewicht"_L1, K::Zahl},
    {"Leistung"_L1, K::Zahl},                 {"LueP"_L1, K::Zahl},
    {"Anzug"_L1, K::Zahl},                    {"ErstBaujahr"_L1, K::Jahr},
    {"Baujahr"_L1, K::Jahr},                  {"LetztBaujahr"_L1, K::Jahr},
    {"Stromsystem"_L1, K::VorgabeHex},        {"Motor"_L1, K::Text},
    {"Getriebe"_L1, K::Text},                 {"Antrieb"_L1, K::Text},
    {"Geschwindigkeit1"_L1, K::Zahl},         {"GeschwindigkeitArt1"_L1, K::VorgabeHex},
    {"Geschwindigkeit2"_L1, K::Zahl},         {"GeschwindigkeitArt2"_L1, K::VorgabeHex},
    {"Geschwindigkeit3"_L1, K::Zahl},         {"GeschwindigkeitArt3"_L1, K::VorgabeHex},
    {"OrgText"_L1, K::Text},                  {"NotizPlain"_L1, K::HexText},
};
static_assert(std::size(ModellFelder) == 70);

QString Wert(const RecordSet &modell, const ModellFeld &feld)
{
    const QString spalte = feld.spalte;
    switch (feld.kodierung) {
    case K::Kategorie:
        return Hilfsroutinen::Nummer2Kategorie(modell.text(spalte));
    case K::VorgabeHex:
        return XmlExport::KodierHex(Hilfsroutinen::ID2Vorgabe(modell.text(spalte)));
    case K::Text:
        return modell.text(spalte);
    case K::Anzahl:
        // A count of 0 is written too: without it the import would read 1.
        return QString::number(modell.int64(spalte));
    case K::Zahl:
        return StringUtils::Double2Text(modell.dbl(spalte), false);
    case K::Jahr:
        return StringUtils::Jahr2Text(modell.integer(spalte));
    case K::Betrag:
        return StringUtils::Betrag2Text(modell.int64(spalte), false, false);
    case K::Datum:
        return StringUtils::Date2Text(modell.date(spalte).date());
    case K::HexText:
        return XmlExport::KodierHex(modell.text(spalte));
    case K::Marke:
    case K::Bild:
        break;
    }
    return {};
}

} // namespace

QString XmlExport::name() const
{
    return u"XML"_s;
}

QString XmlExport::dateiTyp() const
{
    return u"XML-Datei"_s;
}

QString XmlExport::vorschlag() const
{
    return Export::ResExportDateiXML();
}

QString XmlExport::SetzeStartTag(const QString &titel)
{
    return u'<' + StringUtils::EntferneXMLSonder(titel) + u'>';
}

QString XmlExport::SetzeEndeTag(const QString &titel)
{
    return u"</"_s + StringUtils::EntferneXMLSonder(titel) + u'>';
}

QString XmlExport::XmlText(const QString &text)
{
    // Tabs and line ends as references: a reader keeps them as they were,
    // where a written line end would become a line feed.
    return ExportDatei::Referenziert(text, {});
}

QString XmlExport::KodierHex(const QString &text)
{
    static constexpr char16_t ziffern[] = u"0123456789ABCDEF";
    QString aus;
    aus.reserve(text.size() * 2);
    const auto hex = [&aus](uint code, int stellen) {
        for (int stelle = stellen - 1; stelle >= 0; --stelle)
            aus += QChar(ziffern[(code >> (4 * stelle)) & 0xF]);
    };
    const QList<uint> codes = text.toUcs4();
    for (const uint code : codes) {
        if (code == 0)
            continue; // "00" opens the long form
        if (code <= 0xFF) {
            hex(code, 2);
        } else {
            aus += u"00"_s;
            hex(code, 6);
        }
    }
    return aus;
}

bool XmlExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    QStringList ids = quelle.modellIds;
    if (quelle.modell) {
        ids.clear();
        const ListenLeser leser(quelle);
        for (const int zeile : leser.Zeilen()) {
            // Only rows that name a model: another list's hidden cell is no model ID.
            if (const auto id = leser.ModellId(zeile))
                ids.append(*id);
        }
    }
    return SchreibeDatei(ids, ziel, anzeige);
}

bool XmlExport::SchreibeDatei(const QStringList &modellIds, const QString &ziel, Arbeitsanzeige &anzeige)
{
    KeinFehler();
    anzeige.Start(Export::ResExportiere(), 0);
    TextAusgabe aus(ziel);
    m_aus = &aus;
    m_ordner = QFileInfo(ziel).absolutePath();
    m_namen = NamensRegister();
    m_namen.Frei(QFileInfo(ziel).fileName());
    m_bildFehler.clear();
    m_modellTitel = Resourcen::ResImportHauptListe().split(u'\t');
    m_feldTags.clear();
    for (size_t n = 0; n < std::size(ModellFelder); ++n)
        m_feldTags.append(Tags(m_modellTitel.value(qsizetype(n))));
    m_feldTags.append(Tags(m_modellTitel.value(69) + u"RTF"_s));
    m_bilder.Leere();
    const QString wurzel = GlobaleDaten::ProgName();
    aus.Schreibe(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s);
    aus.Schreibe(SetzeStartTag(wurzel));
    aus.Schreibe(SetzeStartTag(Export::ResListe()));
    bool weiter = true;
    for (qsizetype von = 0; weiter && von < modellIds.size(); von += DBInterface::ExportBlock) {
        const QStringList block = modellIds.mid(von, DBInterface::ExportBlock);
        LeseBlock(block);
        for (const QString &id : block) {
            XMLModellZeile(id);
            weiter = aus.ok() && m_bildFehler.isEmpty();
            if (!weiter)
                break;
            DoEvents();
            anzeige.Weiter();
        }
    }
    m_block = {};
    aus.Schreibe(SetzeEndeTag(Export::ResListe()));
    aus.Schreibe(SetzeEndeTag(wurzel));
    m_aus = nullptr;
    bool ok = true;
    if (!m_bildFehler.isEmpty()) {
        // A picture that failed leaves the XML file as it was (the unfinished
        // copy is discarded): nothing links to a file not written.
        ok = Fehler(m_bildFehler);
    } else if (!aus.Schliesse()) {
        ok = Fehler(ExportDatei::SchreibFehler(ziel, aus.Fehler()));
    }
    anzeige.Ende();
    return ok;
}

const XmlExport::TagPaar &XmlExport::Tags(const QString &titel)
{
    auto it = m_tags.find(titel);
    if (it == m_tags.end())
        it = m_tags.insert(titel, {SetzeStartTag(titel), SetzeEndeTag(titel)});
    return *it;
}

void XmlExport::LeseBlock(const QStringList &modellIds)
{
    using DBInterface::ExportTabelle;
    const std::pair<Tabelle Block::*, ExportTabelle> tabellen[] = {
        {&Block::modelle, ExportTabelle::Modelle},       {&Block::historie, ExportTabelle::Historie},
        {&Block::teile, ExportTabelle::Ersatzteile},     {&Block::funktionen, ExportTabelle::Funktionen},
        {&Block::leben, ExportTabelle::Leben},           {&Block::zug, ExportTabelle::Zugbildung},
        {&Block::doku, ExportTabelle::Doku}};
    m_block = {};
    for (const auto &[tabelle, art] : tabellen)
        m_block.*tabelle = DBInterface::DBSelModelleBlock(art, modellIds);
}

void XmlExport::XMLModellZeile(const QString &id)
{
    // A model deleted since the list was filled is left out.
    const auto [zeile, anzahl] = m_block.modelle.Bereich(id);
    if (anzahl == 0)
        return;
    RecordSet *const modell = m_block.modelle.zeilen.get();
    modell->moveTo(zeile);
    const auto [zeileStart, zeileEnde] = Tags(Export::ResZeile());
    m_aus->Schreibe(zeileStart);
    for (size_t n = 0; n < std::size(ModellFelder); ++n) {
        const ModellFeld &feld = ModellFelder[n];
        if (feld.kodierung == K::Marke) {
            if (modell->boolean(feld.spalte))
                SchreibeElement(m_feldTags[qsizetype(n)], u"x"_s);
        } else if (feld.kodierung == K::Bild) {
            XMLSchreibeBild(m_modellTitel.value(qsizetype(n)), id,
                            m_bilder.Bild(*modell, feld.spalte, QString(feld.spalte) + "Pfad"_L1, false, [&] {
                                return DBInterface::DBSelModellBild(id, feld.spalte.back().toLatin1() - '0');
                            }));
        } else {
            SchreibeElement(m_feldTags[qsizetype(n)], Wert(*modell, feld));
        }
        if (!m_bildFehler.isEmpty())
            return;
    }
    SchreibeElement(m_feldTags.last(), KodierHex(modell->text(u"NotizStyled"_s)));
    XMLSchreibeHistorie(id);
    XMLSchreibeFunktionen(id);
    XMLSchreibeLeben(id);
    XMLSchreibeZug(id);
    XMLSchreibeDoku(id);
    m_aus->Zeile(zeileEnde);
}

void XmlExport::XMLSchreibeText(const QString &titel, const QString &wert)
{
    if (!wert.isEmpty())
        SchreibeElement(Tags(titel), wert);
}

void XmlExport::SchreibeElement(const TagPaar &tags, const QString &wert)
{
    if (wert.isEmpty())
        return;
    const auto &[start, ende] = tags;
    m_aus->Schreibe(start);
    m_aus->Schreibe(XmlText(wert));
    m_aus->Zeile(ende);
}

void XmlExport::XMLSchreibeBild(const QString &titel, const QString &id, const QImage &bild)
{
    if (bild.isNull() || !m_bildFehler.isEmpty())
        return;
    const QString name = m_namen.Frei(ExportDatei::Name(titel, id, u".jpg"_s));
    if (!ExportDatei::SchreibeJpeg(m_ordner, name, bild, &m_bildFehler))
        return;
    XMLSchreibeText(titel, name);
}
