/*
 * Sums model figures per category for the category-distribution view. LeseBereich turns the two
 * date-field texts into a Bereich once, and Berechne reads every model in one select. Each model
 * whose purchase date is in range is added to the totals of every category it names on each of the
 * five levels, and once to gesamt when any of those categories is among the ones the caller named.
 * Werte then looks up one category in the resulting table.
 */
#include "KategorienVerteilung.h"

#include "core/ZeitUtils.h"
#include "db/DBInterface.h"
#include "sql/CellStore.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace KategorienVerteilung {

Summen &Summen::operator+=(const Summen &s)
{
    anzahl += s.anzahl;
    katalogPreis += s.katalogPreis;
    aktuellerWert += s.aktuellerWert;
    kaufPreis += s.kaufPreis;
    verkaufsPreis += s.verkaufsPreis;
    return *this;
}

Bereich LeseBereich(const QString &von, const QString &bis)
{
    Bereich bereich;
    // The range is active as soon as either text is non-empty, even if the text does not parse.
    // For example, von "abc" with an empty bis leaves both sides open but still drops models
    // without a purchase date.
    bereich.aktiv = !von.isEmpty() || !bis.isEmpty();
    QDate tag;
    if (!von.isEmpty() && ZeitUtils::ParseDatum(von, tag))
        bereich.von = tag;
    if (!bis.isEmpty() && ZeitUtils::ParseDatum(bis, tag))
        bereich.bis = tag;
    return bereich;
}

namespace {

bool ImBereich(const Bereich &bereich, const QDate &kauf)
{
    if (!bereich.aktiv)
        return true;
    // Years before 1716 stand for no date, matching the 1715 no-date value the migration writes.
    if (!kauf.isValid() || kauf.year() < 1716)
        return false; // no purchase date
    return (!bereich.von || kauf >= *bereich.von) && (!bereich.bis || kauf <= *bereich.bis);
}

} // namespace

std::optional<Tabelle> Berechne(const Bereich &bereich, const JeEbene<QSet<QString>> &gezaehlt)
{
    auto modelle = DBInterface::DBSelModelleKatVerteilung();
    if (!modelle)
        return std::nullopt;
    const CellStore &werte = modelle->store();
    const qsizetype breite = modelle->fieldCount();
    // Columns are looked up by name once. Each row's cells then sit at row times breite plus the
    // column index in the flat store.
    const auto feld = [&](const char *name) { return modelle->fieldIndex(QString::fromLatin1(name)); };
    std::array<int, 5> kategorie{};
    for (int ebene = 0; ebene < 5; ++ebene)
        kategorie[size_t(ebene)] = modelle->fieldIndex(u"Kategorie"_s + QString::number(ebene + 1));
    const int kaufDatum = feld("KaufDatum"), anzahl = feld("Anzahl"), katalog = feld("KatalogPreis"),
              aktuell = feld("AktuellerWert"), kauf = feld("KaufPreis"), verkauf = feld("VerkaufsPreis");
    Tabelle tabelle;
    for (int r = 0; r < modelle->recordCount(); ++r) {
        const qsizetype zeile = qsizetype(r) * breite;
        if (!ImBereich(bereich, werte.calendarDate(zeile + kaufDatum)))
            continue;
        // Each product is formed in 64 bits, so no single model overflows.
        const qint64 n = werte.int64(zeile + anzahl);
        // A model with Anzahl 2 and KatalogPreis 150 adds 2 pieces and 300 to katalogPreis.
        const Summen modell{n, n * werte.int64(zeile + katalog), n * werte.int64(zeile + aktuell),
                            n * werte.int64(zeile + kauf), n * werte.int64(zeile + verkauf)};
        bool zaehlt = false;
        for (size_t ebene = 0; ebene < 5; ++ebene) {
            // Numbers are case-folded here and in Werte, so a lookup matches regardless of case.
            const QString nummer = werte.text(zeile + kategorie[ebene]).toCaseFolded();
            if (nummer.isEmpty())
                continue;
            tabelle.ebenen[ebene][nummer] += modell;
            zaehlt = zaehlt || gezaehlt[ebene].contains(nummer);
        }
        // gesamt gets the model at most once, even when several of its levels are among the named
        // categories.
        if (zaehlt)
            tabelle.gesamt += modell;
    }
    return tabelle;
}

Summen Werte(const Tabelle &tabelle, int ebene, const QString &nummer)
{
    if (ebene < 1 || ebene > 5)
        return {};
    // A level outside 1 to 5, or a category missing from the hash, yields all-zero Summen.
    return tabelle.ebenen[size_t(ebene - 1)].value(nummer.toCaseFolded());
}

} // namespace KategorienVerteilung
