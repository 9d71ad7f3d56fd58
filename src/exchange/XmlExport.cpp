/*
 * Writes the chosen model elements to an XML file, and each model's pictures as JPEG files in the
 * same folder. SchreibeDatei takes the IDs in blocks of DBInterface::ExportBlock, LeseBlock
 * selects every table for one block at once, and XMLModellZeile writes one row element per model:
 * its 70 fields from ModellFelder plus the styled note, then the dependent blocks. Every value
 * goes through the XmlAusgabe buffer; an element whose value turns out empty is taken back.
 * Formatted numbers, dates and looked-up default values are made once per export and kept in
 * hashes keyed by their raw value. A picture that cannot be written stops the export and makes it
 * fail.
 */
#include "XmlExport.h"

#include "ExportTexte.h"

#include "core/DoEvents.h"
#include "core/FormatEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "exchange/ListenLeser.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlWerte.h"
#include "sql/CellStore.h"

#include <QFileInfo>

#include <bit>

using namespace Qt::Literals::StringLiterals;

namespace {

// For a picture the group name: its cells are the group's "Da" and "Pfad" columns.
struct ModellFeld {
    QLatin1StringView spalte; // the column, or the picture group
    XmlArt art;
};

using K = XmlArt;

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
    {"Anzahl"_L1, K::Ganzzahl},               {"SerienNummer"_L1, K::Text},
    {"Laenge"_L1, K::Kommazahl},              {"Bild1"_L1, K::Bild},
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
    {"Verschrottung"_L1, K::Datum},           {"Gewicht"_L1, K::Kommazahl},
    {"Leistung"_L1, K::Kommazahl},            {"LueP"_L1, K::Kommazahl},
    {"Anzug"_L1, K::Kommazahl},               {"ErstBaujahr"_L1, K::Jahr},
    {"Baujahr"_L1, K::Jahr},                  {"LetztBaujahr"_L1, K::Jahr},
    {"Stromsystem"_L1, K::VorgabeHex},        {"Motor"_L1, K::Text},
    {"Getriebe"_L1, K::Text},                 {"Antrieb"_L1, K::Text},
    {"Geschwindigkeit1"_L1, K::Kommazahl},    {"GeschwindigkeitArt1"_L1, K::VorgabeHex},
    {"Geschwindigkeit2"_L1, K::Kommazahl},    {"GeschwindigkeitArt2"_L1, K::VorgabeHex},
    {"Geschwindigkeit3"_L1, K::Kommazahl},    {"GeschwindigkeitArt3"_L1, K::VorgabeHex},
    {"OrgText"_L1, K::Text},                  {"NotizPlain"_L1, K::HexText},
};
// The count must match the model title list: the styled note reads title 69, the title of the last
// entry.
static_assert(std::size(ModellFelder) == 70);

} // namespace

QImage XmlExport::BildDerZeile(const CellStore &werte, qsizetype da, qsizetype pfad,
                               const std::function<QImage()> &lesen)
{
    // Without stored data only the file the path names can give a picture,
    // and a path that gave none gives none again: looked at once.
    const bool gespeichert = da >= 0 && werte.int64(da) != 0;
    // A non-zero Da cell means picture data is stored; then the picture is always read.
    QByteArray datei;
    if (!gespeichert) {
        QByteArrayView utf8;
        // The path as UTF-8 bytes, viewed in the cell store where it holds them and converted
        // otherwise.
        if (pfad >= 0)
            datei = werte.utf8(pfad, utf8) ? QByteArray::fromRawData(utf8.data(), utf8.size()) : werte.text(pfad).toUtf8();
        // An empty path, or one that already gave no picture in this export, is not read again.
        if (datei.isEmpty() || m_ohneBild.contains(datei))
            return {};
    }
    QImage bild = lesen();
    // The failed path is deep-copied, because datei may still view the cell store's bytes, which
    // belong to the current block only.
    if (bild.isNull() && !gespeichert)
        m_ohneBild.insert(QByteArray(datei.constData(), datei.size()));
    return bild;
}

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

// The output holds only hex digits, so reading it as Latin-1 gives exactly those characters.
QString XmlExport::KodierHex(const QString &text)
{
    std::string hex;
    XmlAusgabe::Hex(hex, text);
    return QString::fromLatin1(hex.data(), qsizetype(hex.size()));
}

bool XmlExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    QStringList ids = quelle.modellIds;
    // From a model list, the IDs are read from its rows; otherwise the source's own model IDs are
    // used.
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
    // State of the previous export is reset: its lookups, formats, picture names and failed paths
    // must not carry over.
    KeinFehler();
    anzeige.Start(Export::ResExportiere(), 0);
    TextAusgabe datei(ziel);
    XmlAusgabe aus(datei);
    m_aus = &aus;
    m_ordner = QFileInfo(ziel).absolutePath();
    m_namen = NamensRegister();
    // The XML file's own name goes into the register first, so a picture's name is picked around
    // it.
    m_namen.Frei(QFileInfo(ziel).fileName());
    m_bildFehler.clear();
    // Tab-separated model titles; entry n names field n + 1.
    m_modellTitel = Resourcen::ResImportHauptListe().split(u'\t');
    m_felder.clear();
    for (auto &nachgeschlagen : m_nachgeschlagen)
        nachgeschlagen.clear();
    for (auto &formatiert : m_formatiert)
        formatiert.clear();
    m_vorgaben.clear();
    m_vorgabenGelesen = false;
    m_bilder.Leere();
    m_ohneBild.clear();
    const QString wurzel = GlobaleDaten::ProgName();
    aus.Roh("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    // Dates as the list shows them, in one form for the whole file, which
    // the root element names: the file reads back as the same days where
    // dates show in another form.
    m_datumsform = Formate().GetDatumFormat();
    QString start = SetzeStartTag(wurzel);
    // The date pattern goes in as an attribute just before the start tag's closing ">".
    if (const QString form = FormatEinstellungen::DatumMuster(m_datumsform); !form.isEmpty())
        start.insert(start.size() - 1, u' ' + XmlWerte::DatumsformAttribut + u"=\""_s + form + u'"');
    aus.Roh(start.toUtf8());
    aus.Roh(Tags(Export::ResListe()).first);
    bool weiter = true;
    // One read per block of IDs; the outer condition stops further blocks once a row has failed.
    for (qsizetype von = 0; weiter && von < modellIds.size(); von += DBInterface::ExportBlock) {
        const QStringList block = modellIds.mid(von, DBInterface::ExportBlock);
        LeseBlock(block);
        for (const QString &id : block) {
            XMLModellZeile(id);
            // Hands the buffer to the file only once it holds a megabyte.
            aus.Weiter();
            // A failed write or a failed picture ends the export after the current model.
            weiter = datei.ok() && m_bildFehler.isEmpty();
            if (!weiter)
                break;
            DoEvents();
            anzeige.Weiter();
        }
    }
    // Releases the last block's records before the file is finished.
    m_block = {};
    // The end tags without their line ends: the file ends with the root's.
    aus.Roh(QByteArrayView(Tags(Export::ResListe()).second).chopped(1));
    aus.Roh(QByteArrayView(Tags(wurzel).second).chopped(1));
    aus.Leere();
    m_aus = nullptr;
    bool ok = true;
    // A picture failure takes precedence, and then the file is never closed into place.
    if (!m_bildFehler.isEmpty()) {
        // A picture that failed leaves the XML file as it was (the unfinished
        // copy is discarded): nothing links to a file not written.
        ok = Fehler(m_bildFehler);
    } else if (!datei.Schliesse()) {
        ok = Fehler(ExportDatei::SchreibFehler(ziel, datei.Fehler()));
    }
    anzeige.Ende();
    return ok;
}

// Each title's tags are made and converted to UTF-8 once; the end tag carries the line end, so
// each element ends a line.
const XmlExport::TagPaar &XmlExport::Tags(const QString &titel)
{
    auto it = m_tags.find(titel);
    if (it == m_tags.end())
        it = m_tags.insert(titel, {SetzeStartTag(titel).toUtf8(), (SetzeEndeTag(titel) + u'\n').toUtf8()});
    return *it;
}

void XmlExport::LeseBlock(const QStringList &modellIds)
{
    using DBInterface::ExportTabelle;
    // Pairs each record member of the block with its export table, so one loop runs one select per
    // table for all IDs of the block.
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
    // A model deleted since the list was filled has no rows in the block and is left out.
    if (anzahl == 0)
        return;
    RecordSet *const modell = m_block.modelle.zeilen.get();
    modell->moveTo(zeile);
    // The column indices come from the first model's record set and are kept for the whole export.
    if (m_felder.isEmpty()) {
        // The columns of the model select, the same for every block.
        for (size_t n = 0; n < std::size(ModellFelder); ++n) {
            const ModellFeld &feld = ModellFelder[n];
            // value gives an empty title when the list has fewer than 70 entries.
            const QString titel = m_modellTitel.value(qsizetype(n));
            const bool bild = feld.art == K::Bild;
            // A picture field keeps the index of its Da column and of its Pfad column, so "Bild2"
            // reads "Bild2Da" and "Bild2Pfad".
            m_felder.append({titel, Tags(titel), modell->fieldIndex(bild ? feld.spalte + "Da"_L1 : QString(feld.spalte)),
                             bild ? modell->fieldIndex(feld.spalte + "Pfad"_L1) : -1});
        }
        // The styled note is an extra field at index 70: the last title with "RTF", written hex
        // from NotizStyled.
        const QString notiz = m_modellTitel.value(69) + u"RTF"_s;
        m_felder.append({notiz, Tags(notiz), modell->fieldIndex(u"NotizStyled"_s)});
    }
    const auto [zeileStart, zeileEnde] = Tags(Export::ResZeile());
    m_aus->Roh(zeileStart);
    // A row's cells lie one after another, so row 3 of a select with 120 columns starts at cell
    // 360.
    SchreibeModellFelder(*modell, id, qsizetype(zeile) * modell->fieldCount());
    // After a failed picture the row stays open; the export fails anyway.
    if (!m_bildFehler.isEmpty())
        return;
    XMLSchreibeHistorie(id);
    XMLSchreibeFunktionen(id);
    XMLSchreibeLeben(id);
    XMLSchreibeZug(id);
    XMLSchreibeDoku(id);
    m_aus->Roh(zeileEnde);
}

void XmlExport::SchreibeModellFelder(RecordSet &modell, const QString &id, qsizetype basis)
{
    const CellStore &werte = modell.store();
    // Turns a column into the row's cell index; -1, for a missing column, stays -1.
    const auto at = [basis](int spalte) { return spalte < 0 ? qsizetype(-1) : basis + spalte; };
    for (size_t n = 0; n < std::size(ModellFelder); ++n) {
        const ModellFeld &feld = ModellFelder[n];
        const Kind &kind = m_felder[qsizetype(n)];
        if (feld.art != K::Bild) {
            SchreibeElement(kind.tags, feld.art, werte, at(kind.spalte));
            continue;
        }
        const QString gruppe = feld.spalte;
        XMLSchreibeBild(kind.titel, id, BildDerZeile(werte, at(kind.spalte), at(kind.pfad), [&] {
            return m_bilder.Bild(modell, gruppe, gruppe + "Pfad"_L1, false, [&] {
                // The picture number is the group's last digit: "Bild3" asks for picture 3.
                return DBInterface::DBSelModellBild(id, feld.spalte.back().toLatin1() - '0');
            });
        }));
        if (!m_bildFehler.isEmpty())
            return;
    }
    // The styled note goes last, after all 70 fields.
    SchreibeElement(m_felder.last().tags, K::HexText, werte, at(m_felder.last().spalte));
}

void XmlExport::SchreibeElement(const TagPaar &tags, XmlArt art, const CellStore &werte, qsizetype at)
{
    // The start tag is written before the value is known, so an empty value can be taken back with
    // it.
    const qsizetype stand = m_aus->Stand();
    m_aus->Roh(tags.first);
    if (SchreibeWert(art, werte, at))
        m_aus->Roh(tags.second);
    else
        m_aus->ZurueckAuf(stand); // an empty value has no element
}

bool XmlExport::SchreibeWert(XmlArt art, const CellStore &werte, qsizetype at)
{
    // Whole numbers then write 0 and years the text of year 0; every other kind writes no element.
    if (at < 0) { // no such column: read as a missing field reads, 0 or empty
        if (art == K::Ganzzahl)
            m_aus->Zahl(0);
        return art == K::Ganzzahl || (art == K::Jahr && SchreibeText(StringUtils::Jahr2Text(0)));
    }
    const qsizetype stand = m_aus->Stand();
    QByteArrayView utf8;
    switch (art) {
    case K::Text:
        if (werte.utf8(at, utf8)) {
            m_aus->Text(utf8);
            // Emptiness is judged by the source bytes.
            return !utf8.isEmpty();
        }
        return SchreibeText(werte.text(at));
    case K::HexText:
        if (werte.utf8(at, utf8))
            m_aus->Hex(utf8);
        else
            m_aus->Hex(werte.text(at));
        // Judged by the output: a text of only NUL characters writes no digits and so no element.
        return m_aus->Stand() > stand;
    case K::Vorgabe:
    case K::VorgabeHex:
    case K::Kategorie:
        return SchreibeNachgeschlagen(art, werte, at);
    case K::Ganzzahl:
        m_aus->Zahl(werte.int64(at));
        return true;
    case K::Kommazahl:
    case K::Jahr:
    case K::Betrag:
    case K::Datum:
        return SchreibeFormatiert(art, werte, at);
    case K::Marke:
        // A set mark is written as "x"; an unset one has no element.
        if (werte.boolean(at))
            m_aus->Roh('x');
        return werte.boolean(at);
    case K::Bild:
        break;
    }
    return false;
}

bool XmlExport::SchreibeText(const QString &wert)
{
    m_aus->Text(wert);
    return !wert.isEmpty();
}

namespace {

// A key that may view the cell store's bytes is deep-copied before it goes into a hash; numeric
// keys pass as they are, so Gepuffert takes both.
QByteArray Eigen(const QByteArray &schluessel)
{
    return QByteArray(schluessel.constData(), schluessel.size()); // a key read in place is copied
}

quint64 Eigen(quint64 schluessel)
{
    return schluessel;
}

// Writes the content of a value made once per export (`wert`, hex coded
// or as text) and kept under its key: "+" and the content, or nothing for
// an empty value. False for an empty value.
template <typename S, typename W>
bool Gepuffert(XmlAusgabe &aus, QHash<S, QByteArray> &puffer, const S &schluessel, bool hex, const W &wert)
{
    // On the first sight of a key the value is made and stored; later sightings only copy the
    // stored bytes.
    auto it = puffer.constFind(schluessel);
    if (it == puffer.cend()) {
        const QString text = wert();
        std::string inhalt = "+";
        if (hex)
            XmlAusgabe::Hex(inhalt, text);
        else
            XmlAusgabe::Text(inhalt, text);
        // A hex value is empty when no digit followed the "+", a text when the source text was
        // empty; an empty value is stored as an empty array.
        const bool leer = hex ? inhalt.size() == 1 : text.isEmpty();
        it = puffer.insert(Eigen(schluessel), leer ? QByteArray() : QByteArray::fromStdString(inhalt));
    }
    if (it->isEmpty())
        return false;
    // The leading "+" keeps every stored non-empty value distinct from the empty mark and is
    // dropped on output.
    aus.Roh(QByteArrayView(*it).sliced(1));
    return true;
}

} // namespace

bool XmlExport::SchreibeFormatiert(XmlArt art, const CellStore &werte, qsizetype at)
{
    // Numbers, amounts and dates repeat: each is formatted once.
    switch (art) {
    // Each kind has its own hash, since the same key stands for other texts in each; a double is
    // keyed by its bit pattern.
    case K::Kommazahl: {
        const double zahl = werte.dbl(at);
        return Gepuffert(*m_aus, m_formatiert[0], std::bit_cast<quint64>(zahl), false,
                         [&] { return StringUtils::Double2Text(zahl, false); });
    }
    case K::Jahr: {
        const int jahr = int(werte.int64(at));
        return Gepuffert(*m_aus, m_formatiert[1], quint64(jahr), false, [&] { return StringUtils::Jahr2Text(jahr); });
    }
    case K::Betrag: {
        const qint64 betrag = werte.int64(at);
        return Gepuffert(*m_aus, m_formatiert[2], quint64(betrag), false,
                         [&] { return StringUtils::Betrag2Text(betrag, false, false); });
    }
    default: {
        // Dates are keyed by Julian day and formatted in the one date form the root element names.
        const QDate datum = werte.calendarDate(at);
        return Gepuffert(*m_aus, m_formatiert[3], quint64(datum.toJulianDay()), false,
                         [&] { return StringUtils::Date2Text(datum, m_datumsform); });
    }
    }
}

bool XmlExport::SchreibeNachgeschlagen(XmlArt art, const CellStore &werte, qsizetype at)
{
    QByteArrayView utf8;
    // The key is the cell's UTF-8 bytes, viewed in place where possible and copied by Eigen only
    // when first stored.
    const QByteArray schluessel = werte.utf8(at, utf8) ? QByteArray::fromRawData(utf8.data(), utf8.size())
                                                       : werte.text(at).toUtf8();
    if (art == K::Kategorie) {
        return Gepuffert(*m_aus, m_nachgeschlagen[2], schluessel, false,
                         [&] { return Hilfsroutinen::Nummer2Kategorie(QString::fromUtf8(schluessel)); });
    }
    // Plain and hex-coded default values use separate hashes, as the same ID is written
    // differently in each.
    return Gepuffert(*m_aus, m_nachgeschlagen[art == K::Vorgabe ? 0 : 1], schluessel, art == K::VorgabeHex,
                     [&] { return Vorgabe(schluessel); });
}

QString XmlExport::Vorgabe(const QByteArray &id)
{
    // All default values in one select: a collection names many IDs, and
    // one that no row has stands for nothing.
    if (!m_vorgabenGelesen) {
        m_vorgabenGelesen = true;
        for (auto zeilen = DBInterface::DBSelVorgabewerte(); zeilen && !zeilen->eof(); zeilen->moveNext()) {
            const QByteArray schluessel = zeilen->text(u"ID"_s).toUtf8();
            // Where an ID occurs twice, its first row's value is kept.
            if (!m_vorgaben.contains(schluessel))
                m_vorgaben.insert(schluessel, zeilen->text(u"Wert"_s));
        }
    }
    // An ID that no row has gives an empty text, and so no element.
    return m_vorgaben.value(id);
}

void XmlExport::XMLSchreibeBild(const QString &titel, const QString &id, const QImage &bild)
{
    // After the first picture failure no further picture is written.
    if (bild.isNull() || !m_bildFehler.isEmpty())
        return;
    const QString name = m_namen.Frei(ExportDatei::Name(titel, id, u".jpg"_s));
    // On failure SchreibeJpeg fills m_bildFehler, which stops the export.
    if (!ExportDatei::SchreibeJpeg(m_ordner, name, bild, &m_bildFehler))
        return;
    const TagPaar &tags = Tags(titel);
    m_aus->Roh(tags.first);
    // The element holds the picture file's name, which lies in the XML file's folder.
    m_aus->Text(name);
    m_aus->Roh(tags.second);
}
