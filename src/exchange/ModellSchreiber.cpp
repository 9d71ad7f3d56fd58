/*
 * Builds and writes rows of Modelle for an import. The constructor lays out the column list, a
 * template row of default values in the same order and the field-to-column map, then prepares one
 * insert over all those columns. A caller takes a row from NeuesModell, fills it with SetzeFeld
 * and SetzeSpalte, then calls Schreibe. IDs come in growing blocks, and one serial-number counter
 * is shared by every row of the pass.
 */
#include "ModellSchreiber.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/DBError.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/ModellLoeschen.h"
#include "db/UniqueID.h"
#include "exchange/Import.h"
#include "exchange/ImportFelder.h"
#include "exchange/ImportNachschlagen.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// ID is the first entry of m_spalten, so index 0 of every row holds it.
constexpr int SpalteID = 0;

} // namespace

ModellSchreiber::ModellSchreiber(Connection &db, ImportNachschlagen &nachschlagen)
    : m_db(db)
    , m_nachschlagen(nachschlagen)
    , m_heute(Hilfsroutinen::GetDatumHeute())
{
    m_spalten = {u"ID"_s, u"Eingearbeitet"_s, u"Geaendert"_s};
    // Runs parallel to m_spalten. The ID is left empty here and set per model in NeuesModell.
    m_leer = {QString(), Hilfsroutinen::GetDatumUngueltig(), m_heute};
    for (const ImportFelder::LeerWert &w : ImportFelder::LeerModell()) {
        m_spalten.append(w.spalte);
        m_leer.append(w.wert);
    }
    // The picture marks say changed as the row does.
    for (int n = 1; n <= 4; ++n)
        m_leer[Spalte(u"Bild%1Geaendert"_s.arg(n))] = m_heute;
    // Every column found once: a row fills its fields by number.
    m_feldSpalte.fill(-1);
    // A field whose column is not in the list keeps -1, and SetzeFeld then writes no column for
    // it.
    for (const ImportFelder::Feld &f : ImportFelder::Felder())
        m_feldSpalte[size_t(f.nummer)] = Spalte(QString::fromUtf16(f.spalte));
    for (int e = 0; e < 5; ++e)
        m_kategorieSpalte[size_t(e)] = Spalte(u"Kategorie"_s + QString::number(e + 1));
    m_serieSpalte = Spalte(u"SerienNummer"_s);
    // One placeholder per column, in the order of every row's werte. Example: 3 fixed columns plus
    // 10 empty-value columns give 13 question marks.
    QStringList fragen(m_spalten.size(), u"?"_s);
    m_einfuegen = m_db.prepare(u"insert into Modelle ("_s + m_spalten.join(u", "_s) + u") values ("_s
                               + fragen.join(u", "_s) + u")"_s);
}

ModellSchreiber::~ModellSchreiber() = default;

QString ModellSchreiber::DbFehler(Connection &db)
{
    return db.errorMessage().isEmpty() ? u"database error"_s : db.errorMessage();
}

int ModellSchreiber::Spalte(const QString &name) const
{
    // Gives -1 when the name is not in the column list.
    return int(m_spalten.indexOf(name));
}

QString ModellSchreiber::NeueID()
{
    // Example: the first call draws 16 IDs, the 17th draws 32, then 64, up to 1024 per draw. An
    // empty draw gives an empty ID, and the next call draws again.
    if (m_naechsteId >= m_ids.size()) {
        // A server draws every block in one step; the blocks grow with the import.
        m_ids = Hilfsroutinen::GetUniqueIDs(m_block);
        m_naechsteId = 0;
        m_block = std::min(m_block * 2, 1024);
    }
    return m_ids.value(m_naechsteId++);
}

ModellSchreiber::Modell ModellSchreiber::NeuesModell()
{
    Modell m;
    m.werte = m_leer;
    m.id = NeueID();
    // Only the ID differs from the template; every other column starts with its unassigned value.
    m.werte[SpalteID] = m.id;
    return m;
}

void ModellSchreiber::SetzeSpalte(Modell &modell, const QString &spalte, const QVariant &wert)
{
    const int i = Spalte(spalte);
    if (i >= 0)
        modell.werte[i] = wert;
}

void ModellSchreiber::SetzeFeld(Modell &modell, int feldNummer, const QString &text)
{
    using ImportFelder::Art;
    const ImportFelder::Feld *feld = ImportFelder::FeldNummer(feldNummer);
    if (!feld)
        return;
    QVariant wert;
    switch (feld->art) {
    case Art::Kategorie:
        // Categories and picture names are kept beside the row, with a 1-based index. FuegeEin
        // turns the categories into numbers, and SpeichereBilder loads the pictures.
        modell.kategorien[size_t(feld->index - 1)] = text;
        return;
    case Art::Bild:
        modell.bilder[size_t(feld->index - 1)] = text;
        return;
    case Art::Vorgabe:
        // An empty text stores a null value. An unknown text gets the empty ID that VorgabeID
        // returns.
        wert = text.isEmpty() ? QString() : m_nachschlagen.VorgabeID(text, QString::fromUtf16(feld->vorgabeArt));
        break;
    case Art::Anzahl:
        wert = ImportAnzahl(text);
        break;
    case Art::Jahr:
        wert = StringUtils::Text2Jahr(text);
        break;
    case Art::Flieskomma:
        wert = StringUtils::Text2Double(text);
        break;
    case Art::Betrag:
        // Clamped to int: a text worth 3,000,000,000 stores 2147483647.
        wert = int(std::clamp<qint64>(StringUtils::Text2Betrag(text), INT_MIN, INT_MAX));
        break;
    case Art::Datum:
        wert = Datum(text);
        break;
    case Art::Schalter:
        wert = ImportSchalter(text);
        break;
    case Art::Text:
    case Art::SerienNummer:
    case Art::Notiz:
        wert = text;
        break;
    }
    if (const int i = m_feldSpalte[size_t(feldNummer)]; i >= 0)
        modell.werte[i] = wert;
    // Key fields keep the converted value's text, not the raw input.
    for (int k = 0; k < 5; ++k)
        if (ImportFelder::SchluesselFelder[k] == feldNummer)
            modell.schluessel[size_t(k)] = wert.toString();
}

QDate ModellSchreiber::Datum(const QString &text) const
{
    return m_datumsform ? StringUtils::Text2Date(text, m_heute.date(), *m_datumsform)
                        : StringUtils::Text2Date(text, m_heute.date());
}

QString ModellSchreiber::NaechsteSerienNummer()
{
    if (!m_serieGelesen) {
        // The collection as it stands, with this pass's rows so far.
        m_serieGelesen = true;
        const auto naechste = Hilfsroutinen::SerienNummerWert(Hilfsroutinen::GetNaechstSerNr());
        m_serieLesbar = naechste.has_value();
        if (naechste)
            m_groessteSerie = std::max(m_groessteSerie.value_or(0), *naechste - 1);
    }
    // Without a readable start, or at the top of the 64-bit range, the serial number stays empty
    // rather than overflowing.
    if (!m_serieLesbar || !m_groessteSerie || *m_groessteSerie == std::numeric_limits<qint64>::max())
        return {};
    // Does not move the counter. FuegeEin raises it only after a successful insert, so a failed
    // row's number is offered again.
    return QString::number(*m_groessteSerie + 1);
}

bool ModellSchreiber::FuegeEin(Modell &modell, Import &pruefung, QString &grund)
{
    // A reference into the row, so the automatic number lands in the inserted values.
    QVariant &serie = modell.werte[m_serieSpalte];
    if (serie.toString().isEmpty() && m_nachschlagen.AutoSeriennummer())
        serie = NaechsteSerienNummer();
    // Category numbers are resolved at write time and fill the five category columns.
    const auto nummern = pruefung.ImportiereKategorie(modell.kategorien);
    for (size_t e = 0; e < 5; ++e)
        modell.werte[m_kategorieSpalte[e]] = nummern[e];
    if (!m_einfuegen || !m_einfuegen->execute(modell.werte)) {
        Debug::DBErrorDebug(&m_db);
        grund = DbFehler(m_db);
        return false;
    }
    m_geschrieben.insert(modell.id);
    // A serial number given in the file is taken too: the next automatic one
    // counts on from it.
    if (const auto wert = Hilfsroutinen::SerienNummerWert(serie.toString()))
        m_groessteSerie = std::max(m_groessteSerie.value_or(0), *wert);
    return true;
}

bool ModellSchreiber::LoescheAlt(const QString &altId, QString &grund)
{
    // An empty ID means nothing is replaced and counts as success.
    if (altId.isEmpty() || ModellLoeschen::LoescheModelle({altId}))
        return true;
    grund = DbFehler(m_db);
    return false;
}

bool ModellSchreiber::SpeichereBilder(const Modell &modell, const QString &basisOrdner, QString &grund)
{
    if (std::all_of(modell.bilder.begin(), modell.bilder.end(), [](const QString &p) { return p.isEmpty(); }))
        return true;
    const auto zeile = DBInterface::DBSelModellID(modell.id);
    // Without the inserted row there is nowhere to store the pictures, and this is not treated as
    // a failure.
    if (!zeile || zeile->eof())
        return true;
    for (int n = 1; n <= 4; ++n) {
        const QString datei = Import::BildDatei(modell.bilder[size_t(n - 1)], basisOrdner);
        if (datei.isEmpty())
            continue;
        const QImage bild = Hilfsroutinen::GetBildByPfad(datei);
        // A picture file that cannot be loaded is skipped. Only a failed store stops the row.
        if (!bild.isNull() && !Hilfsroutinen::BildSpeichern(*zeile, u"Bild"_s + QString::number(n), bild, datei)) {
            grund = DbFehler(m_db);
            return false;
        }
    }
    return true;
}

bool ModellSchreiber::Schreibe(Modell &modell, Import &pruefung, const QString &altId, const QString &basisOrdner,
                               QString &grund)
{
    // Runs in short-circuit order: the old model is deleted only after the new one is inserted,
    // and pictures are stored only after that. The first failure stops the rest and leaves its
    // reason in grund.
    return FuegeEin(modell, pruefung, grund) && LoescheAlt(altId, grund) && SpeichereBilder(modell, basisOrdner, grund);
}
