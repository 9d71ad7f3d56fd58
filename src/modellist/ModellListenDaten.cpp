/*
 * Turns the record set of the list's statement into cell texts and sort keys on demand. Beginne
 * sets the columns and clears everything. SetzeAuswahl then takes the record set, finds each
 * column's field position once and lists every record; BehalteZeilen may narrow that list. Every
 * read goes through Ort, which maps a listed row and a column to a flat index into the row-major
 * store. Each column's rule then decides the shown text, the numeric sort value or the folded sort
 * text.
 */
#include "ModellListenDaten.h"

#include "core/StringUtils.h"
#include "sql/CellStore.h"

#include <limits>
#include <numeric>

using namespace Qt::Literals::StringLiterals;
using ModellSpalten::Regel;
using ModellSpalten::Sortierung;

namespace {

// The no-year value: shown as an empty year.
constexpr int KeinJahr = 10000;

// The case-folded text of a text cell; most stored texts are plain ASCII and
// are folded straight from the stored bytes.
QString GefalteterText(const CellStore &werte, qsizetype at)
{
    // A cell not held as UTF-8 bytes is read as text and folded in full.
    QByteArrayView bytes;
    if (!werte.utf8(at, bytes))
        return werte.text(at).toCaseFolded();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *ziel = text.data();
    // The text has one QChar per byte, so the ASCII loop fills it exactly; "BR 218" gives "br
    // 218".
    for (const char c : bytes) {
        // At the first non-ASCII byte the partial result is dropped, and the whole cell is decoded
        // and folded.
        if (uchar(c) >= 0x80)
            return QString::fromUtf8(bytes).toCaseFolded();
        *ziel++ = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return text;
}

} // namespace

void ModellListenDaten::Beginne(const QStringList &schluessel)
{
    m_schluessel = schluessel;
    m_spalten.clear();
    for (const QString &key : schluessel)
        m_spalten.push_back(ModellSpalten::Finde(key));
    m_auswahl.reset();
    m_werte = nullptr;
    // Until SetzeAuswahl runs, every column's field is -1, so Ort gives -1 and every cell is
    // empty.
    m_felder.assign(m_spalten.size(), -1);
    m_idFeld = -1;
    m_breite = 0;
    m_nachschlagen = {};
    m_zeilen.clear();
}

void ModellListenDaten::Beginne(std::vector<const ModellSpalten::Spalte *> spalten)
{
    // Resets all state; the key list stays empty for these columns.
    Beginne(QStringList());
    m_spalten = std::move(spalten);
    m_felder.assign(m_spalten.size(), -1);
}

void ModellListenDaten::SetzeAuswahl(DBInterface::Auswahl auswahl, Nachschlagen nachschlagen)
{
    m_auswahl = std::move(auswahl);
    m_nachschlagen = std::move(nachschlagen);
    // m_werte points into the store owned by m_auswahl, so it stays valid only as long as that
    // record set is held.
    m_werte = m_auswahl ? &m_auswahl->store() : nullptr;
    m_breite = m_auswahl ? m_auswahl->fieldCount() : 0;
    m_idFeld = m_auswahl ? m_auswahl->fieldIndex(u"ID"_s) : -1;
    // Field positions are found once; cells are then read straight from the store.
    for (size_t c = 0; c < m_spalten.size(); ++c)
        m_felder[c] = m_auswahl && m_spalten[c] ? m_auswahl->fieldIndex(QString(m_spalten[c]->feld)) : -1;
    m_zeilen.resize(m_auswahl ? size_t(m_auswahl->recordCount()) : 0);
    // Every record is listed in statement order: three records give rows 0, 1, 2.
    std::iota(m_zeilen.begin(), m_zeilen.end(), 0);
}

bool ModellListenDaten::SortiertNachWert(int spalte) const
{
    const ModellSpalten::Spalte *s = m_spalten[size_t(spalte)];
    // A column without a rule sorts as text.
    return s && s->sortierung != Sortierung::Text;
}

qsizetype ModellListenDaten::Ort(int zeile, int spalte) const
{
    const int feld = m_felder[size_t(spalte)];
    // The index is row-major: with 12 fields per row, a list row standing for statement row 5 and
    // field 3 give 5 * 12 + 3 = 63.
    return feld < 0 ? -1 : qsizetype(m_zeilen[size_t(zeile)]) * m_breite + feld;
}

QString ModellListenDaten::Id(int zeile) const
{
    // m_werte is read only when an ID field was found, and that needs a record set.
    return m_idFeld < 0 ? QString() : m_werte->text(qsizetype(m_zeilen[size_t(zeile)]) * m_breite + m_idFeld);
}

QString ModellListenDaten::Nachschlage(const Werte &werte, qsizetype at) const
{
    QByteArrayView bytes;
    if (!m_werte->utf8(at, bytes))
        return {};
    return werte.value(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

QString ModellListenDaten::Zelle(int zeile, int spalte) const
{
    const ModellSpalten::Spalte *s = m_spalten[size_t(spalte)];
    const qsizetype at = Ort(zeile, spalte);
    if (!s || at < 0)
        return {};
    const CellStore &w = *m_werte;
    switch (s->regel) {
    case Regel::Text:
    case Regel::Notiz:
        return w.text(at);
    case Regel::Vorgabe:
        return Nachschlage(m_nachschlagen.vorgaben, at);
    case Regel::Kategorie:
        return Nachschlage(m_nachschlagen.kategorien, at);
    case Regel::Anzahl: {
        const qint64 n = w.int64(at);
        // A count of 0 shows as an empty cell.
        return n == 0 ? QString() : QString::number(n);
    }
    case Regel::Dezimal:
        return StringUtils::Double2Text(w.dbl(at), false);
    case Regel::Jahr: {
        const int jahr = int(w.int64(at));
        return w.isNull(at) || jahr == KeinJahr ? QString() : StringUtils::Jahr2Text(jahr);
    }
    case Regel::Betrag:
        return StringUtils::Betrag2Text(w.int64(at), false, true);
    case Regel::Datum:
        return StringUtils::Date2Text(w.calendarDate(at));
    case Regel::Marke:
    case Regel::Bild:
        // Flags and pictures show X when set and nothing otherwise.
        return w.boolean(at) ? u"X"_s : QString();
    }
    return {};
}

double ModellListenDaten::Wert(const ModellSpalten::Spalte &s, qsizetype at) const
{
    const CellStore &w = *m_werte;
    switch (s.regel) {
    case Regel::Dezimal:
        return w.dbl(at);
    case Regel::Jahr: {
        const int jahr = int(w.int64(at));
        return w.isNull(at) || jahr == KeinJahr ? 0.0 : double(jahr); // an empty year reads as 0
    }
    case Regel::Datum: {
        // No date sorts after every date, in either direction.
        const QDate datum = w.calendarDate(at);
        return StringUtils::DatumGezeigt(datum) ? double(datum.toJulianDay())
                                                : std::numeric_limits<double>::quiet_NaN();
    }
    default:
        // Counts, amounts and the other rules sort by the stored integer.
        return double(w.int64(at));
    }
}

std::vector<double> ModellListenDaten::SortWerte(int spalte) const
{
    // Holds one value per listed row, indexed by list row; a column without a rule or field sorts
    // all rows as 0.
    std::vector<double> werte(m_zeilen.size(), 0.0);
    const ModellSpalten::Spalte *s = m_spalten[size_t(spalte)];
    if (!s || m_felder[size_t(spalte)] < 0)
        return werte;
    for (int r = 0; r < Zeilen(); ++r)
        werte[size_t(r)] = Wert(*s, Ort(r, spalte));
    return werte;
}

std::vector<QString> ModellListenDaten::SortTexte(int spalte) const
{
    std::vector<QString> texte(m_zeilen.size());
    const ModellSpalten::Spalte *s = m_spalten[size_t(spalte)];
    if (!s || m_felder[size_t(spalte)] < 0)
        return texte;
    switch (s->regel) {
    case Regel::Text:
        for (int r = 0; r < Zeilen(); ++r)
            texte[size_t(r)] = GefalteterText(*m_werte, Ort(r, spalte));
        break;
    case Regel::Vorgabe:
    case Regel::Kategorie: {
        // A few dozen values, folded once; the rows share them.
        Werte gefaltet = s->regel == Regel::Vorgabe ? m_nachschlagen.vorgaben : m_nachschlagen.kategorien;
        // Folding a copy leaves the stored lookup texts in their own case for display.
        for (QString &wert : gefaltet)
            wert = wert.toCaseFolded();
        for (int r = 0; r < Zeilen(); ++r)
            texte[size_t(r)] = Nachschlage(gefaltet, Ort(r, spalte));
        break;
    }
    // The other rules fold the text the cell shows.
    default:
        for (int r = 0; r < Zeilen(); ++r)
            texte[size_t(r)] = Zelle(r, spalte).toCaseFolded();
        break;
    }
    return texte;
}
