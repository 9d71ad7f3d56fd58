#include "ModellListeFuellen.h"

#include "core/DoEvents.h"
#include "core/StringUtils.h"
#include "db/RecordSet.h"
#include "modellist/ModellListenDaten.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using ModellSpalten::Regel;

namespace ModellListeFuellen {

namespace {

// The no-year value: shown as an empty year.
constexpr int KeinJahr = 10000;

// ID (or Nummer) to Wert of a whole reference table, read in one statement;
// keyed by the stored bytes, so a cell is looked up without a copy.
using Werte = QHash<QByteArray, QString>;

Werte LeseWerte(DBInterface::Auswahl auswahl, const QString &schluessel)
{
    Werte werte;
    if (!auswahl)
        return werte;
    for (; !auswahl->eof(); auswahl->moveNext())
        werte.insert(auswahl->text(schluessel).toUtf8(), auswahl->text(u"Wert"_s));
    return werte;
}

struct Nachschlagen {
    Werte vorgaben;
    Werte kategorien;
};

Nachschlagen LeseNachschlagen(const ModellListenDaten &daten)
{
    bool vorgaben = false;
    bool kategorien = false;
    for (int c = 0; c < daten.Spalten(); ++c) {
        if (const ModellSpalten::Spalte *s = daten.Spalte(c)) {
            vorgaben |= s->regel == Regel::Vorgabe;
            kategorien |= s->regel == Regel::Kategorie;
        }
    }
    Nachschlagen n;
    if (vorgaben)
        n.vorgaben = LeseWerte(DBInterface::DBSelVorgabewerte(), u"ID"_s);
    if (kategorien)
        n.kategorien = LeseWerte(DBInterface::DBSelKategorien(), u"Nummer"_s);
    return n;
}

// The models that hold the train; none when the train's entries cannot be read.
QSet<QString> ModelleDesZuges(const QString &zugId)
{
    QSet<QString> modelle;
    auto auswahl = DBInterface::DBSelZugbildungZugID(zugId);
    if (!auswahl)
        return modelle;
    for (; !auswahl->eof(); auswahl->moveNext())
        modelle.insert(auswahl->text(u"ModellID"_s));
    return modelle;
}

// Texts of numbers, amounts and dates made once per distinct value: a
// collection repeats its prices, dates and lengths many times.
class Texte
{
public:
    template <typename Format>
    const QString &Text(qint64 wert, Format format)
    {
        auto it = m_texte.find(wert);
        if (it == m_texte.end())
            it = m_texte.insert(wert, format());
        return *it;
    }

private:
    QHash<qint64, QString> m_texte;
};

qint64 Bits(double wert)
{
    qint64 bits;
    std::memcpy(&bits, &wert, sizeof bits);
    return bits;
}

// Writes one cell of the row from the value at `at` of the store.
class ZellSchreiber
{
public:
    ZellSchreiber(const CellStore &werte, const Nachschlagen &nachschlagen, ModellListenDaten &daten)
        : m_werte(werte), m_nachschlagen(nachschlagen), m_daten(daten)
    {
    }

    void Schreibe(int spalte, const ModellSpalten::Spalte *s, qsizetype at)
    {
        if (!s || at < 0) {
            m_daten.Zelle(QStringView());
            SortiereNach(spalte, 0.0);
            return;
        }
        switch (s->regel) {
        case Regel::Text:
            SchreibeText(at);
            break;
        case Regel::Vorgabe:
            m_daten.Zelle(Nachschlage(m_nachschlagen.vorgaben, at));
            break;
        case Regel::Kategorie:
            m_daten.Zelle(Nachschlage(m_nachschlagen.kategorien, at));
            break;
        case Regel::Anzahl: {
            const qint64 n = m_werte.int64(at);
            m_daten.Zelle(n == 0 ? QString() : m_zahlen.Text(n, [n] { return QString::number(n); }));
            SortiereNach(spalte, double(n));
            break;
        }
        case Regel::Dezimal: {
            const double d = m_werte.dbl(at);
            m_daten.Zelle(m_dezimal.Text(Bits(d), [d] { return StringUtils::Double2Text(d, false); }));
            SortiereNach(spalte, d);
            break;
        }
        case Regel::Jahr: {
            const int jahr = int(m_werte.int64(at));
            const bool leer = m_werte.isNull(at) || jahr == KeinJahr;
            m_daten.Zelle(leer ? QString() : m_jahre.Text(jahr, [jahr] { return StringUtils::Jahr2Text(jahr); }));
            SortiereNach(spalte, leer ? 0.0 : double(jahr)); // an empty year reads as 0
            break;
        }
        case Regel::Betrag: {
            const qint64 betrag = m_werte.int64(at);
            m_daten.Zelle(m_betraege.Text(betrag, [betrag] { return StringUtils::Betrag2Text(betrag, false, true); }));
            SortiereNach(spalte, double(betrag));
            break;
        }
        case Regel::Datum:
            SchreibeDatum(spalte, at);
            break;
        case Regel::Marke:
        case Regel::Bild:
            m_daten.Zelle(m_werte.boolean(at) ? Kreuz : QString());
            break;
        }
    }

private:
    void SortiereNach(int spalte, double wert)
    {
        if (m_daten.SortiertNachWert(spalte))
            m_daten.SetzeSortWert(spalte, wert);
    }

    void SchreibeText(qsizetype at)
    {
        QByteArrayView bytes;
        if (m_werte.utf8(at, bytes))
            m_daten.Zelle(QUtf8StringView(bytes.data(), bytes.size()));
        else
            m_daten.Zelle(m_werte.text(at));
    }

    const QString &Nachschlage(const Werte &werte, qsizetype at)
    {
        QByteArrayView bytes;
        if (!m_werte.utf8(at, bytes))
            return Leer;
        const auto it = werte.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        return it == werte.cend() ? Leer : *it;
    }

    void SchreibeDatum(int spalte, qsizetype at)
    {
        const QDate datum = m_werte.calendarDate(at);
        const qint64 tag = datum.isValid() ? datum.toJulianDay() : std::numeric_limits<qint64>::min();
        const QString &text =
            datum.isValid() ? m_datum.Text(tag, [datum] { return StringUtils::Date2Text(datum); }) : Leer;
        m_daten.Zelle(text);
        // No date sorts after every date, in either direction.
        SortiereNach(spalte, text.isEmpty() ? std::numeric_limits<double>::quiet_NaN() : double(tag));
    }

    const QString Kreuz = u"X"_s;
    const QString Leer;
    const CellStore &m_werte;
    const Nachschlagen &m_nachschlagen;
    ModellListenDaten &m_daten;
    Texte m_zahlen, m_dezimal, m_jahre, m_betraege, m_datum;
};

} // namespace

bool Fuelle(const QStringList &titelNamen, const DBInterface::ModellListenFilter &filter, const QString &zugId,
            ModellListenDaten &daten)
{
    daten.Beginne(titelNamen);
    auto auswahl = DBInterface::DBSelModelle(titelNamen, filter);
    if (!auswahl)
        return false;
    if (titelNamen.isEmpty())
        return true; // no column: no row
    const Nachschlagen nachschlagen = LeseNachschlagen(daten);
    const bool zugFilter = !zugId.isEmpty();
    const QSet<QString> zugModelle = zugFilter ? ModelleDesZuges(zugId) : QSet<QString>();

    // Field positions are found once; the rows are then read straight from the store.
    std::vector<int> felder;
    for (int c = 0; c < daten.Spalten(); ++c)
        felder.push_back(daten.Spalte(c) ? auswahl->fieldIndex(QString(daten.Spalte(c)->feld)) : -1);
    const int idFeld = auswahl->fieldIndex(u"ID"_s);
    const qsizetype breite = auswahl->fieldCount();
    const CellStore &werte = auswahl->store();
    ZellSchreiber schreiber(werte, nachschlagen, daten);
    const int anzahl = auswahl->recordCount();
    for (int r = 0; r < anzahl; ++r) {
        const qsizetype zeile = qsizetype(r) * breite;
        const QString id = werte.text(zeile + idFeld);
        if (zugFilter && !zugModelle.contains(id))
            continue;
        daten.NeueZeile(id);
        for (int c = 0; c < daten.Spalten(); ++c)
            schreiber.Schreibe(c, daten.Spalte(c), felder[size_t(c)] < 0 ? -1 : zeile + felder[size_t(c)]);
        daten.SchliesseZeile();
        DoEvents(); // timers and painting go on; user input waits for the end of the fill
    }
    return true;
}

} // namespace ModellListeFuellen
