// Fact sheets: the model section and the sections of a model's dependent
// rows (history entries with their spare parts, decoder functions,
// life-cycle events, train formations). Each section prints the chosen
// fields of its area in catalogue order by its key table.
#include "Steckbrief.h"

#include "PageGraphics.h"

#include "core/DoEvents.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"

#include <algorithm>
#include <cmath>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace Steckbrief {

namespace {

// How a field of a dependent row prints.
enum class Art { Text, Vorgabe, Datum, Dezimal, Betrag, Notiz, Bild };

struct Feld {
    const char16_t *schluessel; // the German catalogue title
    const char16_t *spalte;     // for a note the plain column; the styled one is TextStyled
    Art art;
};

constexpr Feld HistorieFelder[] = {
    {u"Aktion (Historie)", u"Aktion", Art::Vorgabe},
    {u"Datum (Historie)", u"Datum", Art::Datum},
    {u"Titel (Historie)", u"Titel", Art::Text},
    {u"Text (Historie)", u"Textfeld", Art::Notiz},
};

constexpr Feld ErsatzteilFelder[] = {
    {u"Art (Ersatzteil)", u"Art", Art::Vorgabe},
    {u"Hersteller (Ersatzteil)", u"Hersteller", Art::Vorgabe},
    {u"Artikelnummer (Ersatzteil)", u"ArtikelNummer", Art::Text},
    {u"Anzahl (Ersatzteil)", u"Anzahl", Art::Dezimal},
    {u"Preis (Ersatzteil)", u"Preis", Art::Betrag},
    {u"Text (Ersatzteil)", u"Textfeld", Art::Notiz},
};

constexpr Feld FunktionFelder[] = {
    {u"Funktion (Funktion)", u"Funktion", Art::Vorgabe},
    {u"Nummer (Funktion)", u"Nummer", Art::Text},
    {u"Wert (Funktion)", u"Wert", Art::Text},
    {u"Text (Funktion)", u"Textfeld", Art::Notiz},
};

constexpr Feld LebenFelder[] = {
    {u"Dienststelle (Lebenslauf)", u"Dienststelle", Art::Text},
    {u"Von (Lebenslauf)", u"VonDatum", Art::Datum},
    {u"Bis (Lebenslauf)", u"BisDatum", Art::Datum},
    {u"Lackierung (Lebenslauf)", u"Lackierung", Art::Vorgabe},
    {u"Bild (Lebenslauf)", u"Bild", Art::Bild},
    {u"Einsatz (Lebenslauf)", u"Einsatz", Art::Text},
    {u"Umbauten (Lebenslauf)", u"Umbauten", Art::Text},
    {u"Text (Lebenslauf)", u"Textfeld", Art::Notiz},
};

constexpr Feld ZugbildungFelder[] = {
    {u"Zug (Zugbildung)", u"Zug", Art::Vorgabe},
    {u"Wagen Nr. (Zugbildung)", u"WagenNr", Art::Text},
    {u"Titel (Zugbildung)", u"Titel", Art::Text},
    {u"Text (Zugbildung)", u"Textfeld", Art::Notiz},
};

const Feld *Finde(std::span<const Feld> tabelle, const QString &schluessel)
{
    for (const Feld &feld : tabelle)
        if (schluessel.compare(QStringView(feld.schluessel), Qt::CaseInsensitive) == 0)
            return &feld;
    return nullptr;
}

// The fields of one row of a dependent table, in the order of the area's keys.
class AbschnittDrucker
{
public:
    AbschnittDrucker(SteckbriefLauf &lauf, Bereich bereich, std::span<const Feld> tabelle)
        : m_lauf(lauf)
        , m_bereich(bereich)
        , m_tabelle(tabelle)
    {
    }

    void DruckeFelder(const RecordSet &zeile)
    {
        const QStringList &namen = m_lauf.namen[m_bereich];
        const QStringList &captions = m_lauf.ausgabe[m_bereich];
        for (int i = 0; i < namen.size(); ++i) {
            if (const Feld *feld = Finde(m_tabelle, namen[i]))
                DruckeFeld(zeile, *feld, i, captions.value(i));
            DoEvents();
        }
    }

private:
    void DruckeFeld(const RecordSet &zeile, const Feld &feld, int i, const QString &caption)
    {
        const QString spalte = QString::fromUtf16(feld.spalte);
        switch (feld.art) {
        case Art::Text:
            m_lauf.DruckeZeileText(false, caption, zeile.text(spalte));
            break;
        case Art::Vorgabe:
            m_lauf.DruckeZeileText(false, caption, Hilfsroutinen::ID2Vorgabe(zeile.text(spalte)));
            break;
        case Art::Datum:
            m_lauf.DruckeZeileText(false, caption, StringUtils::Date2Text(zeile.date(spalte).date()));
            break;
        case Art::Dezimal:
            m_lauf.DruckeZeileText(false, caption, StringUtils::Double2Text(zeile.dbl(spalte), false));
            break;
        case Art::Betrag:
            m_lauf.DruckeZeileText(false, caption, StringUtils::Betrag2Text(zeile.int64(spalte), false, true));
            break;
        case Art::Notiz:
            m_lauf.DruckeZeileStyled(m_lauf.IsTitelFeld(i), caption, zeile.text(spalte),
                                     zeile.text(u"TextStyled"_s));
            break;
        case Art::Bild:
            m_lauf.DruckeZeileBild(m_lauf.IsTitelFeld(i), caption, m_lauf.BildZeile(m_bereich, zeile), spalte);
            break;
        }
    }

    SteckbriefLauf &m_lauf;
    Bereich m_bereich;
    std::span<const Feld> m_tabelle;
};

// The pattern of every dependent section: nothing without rows or chosen
// fields; else an empty line, the heading, and the rows one empty line apart.
// The rows are the count given from the first given row of the select.
template<typename Danach>
void DruckeAbschnitt(SteckbriefLauf &lauf, RecordSet *zeilen, QPair<int, int> bereichZeilen, Bereich bereich,
                     const QString &ueberschrift, std::span<const Feld> tabelle, Danach danach)
{
    const auto [von, anzahl] = bereichZeilen;
    if (!zeilen || anzahl < 1 || lauf.namen[bereich].isEmpty())
        return;
    AbschnittDrucker drucker(lauf, bereich, tabelle);
    lauf.DruckeZeilenVorschub();
    lauf.DruckeZeileUeberschrift(ueberschrift);
    zeilen->moveTo(von);
    for (int n = 1; n <= anzahl; ++n) {
        drucker.DruckeFelder(*zeilen);
        danach(*zeilen);
        zeilen->moveNext();
        if (n < anzahl)
            lauf.DruckeZeilenVorschub();
    }
}

void Nichts(const RecordSet &)
{
}

} // namespace

void SteckbriefLauf::LeseAbhaengige(const QStringList &modellIds)
{
    using DBInterface::ExportTabelle;
    // A section whose area has no chosen field prints nothing: no need to read it.
    const std::array<std::pair<ExportTabelle, bool>, BlockArten> tabellen = {{
        {ExportTabelle::HistorieSteckbrief, !namen[Historie].isEmpty()},
        {ExportTabelle::Ersatzteile, !namen[Historie].isEmpty() && !namen[Ersatzteil].isEmpty()},
        {ExportTabelle::Funktionen, !namen[Funktion].isEmpty()},
        {ExportTabelle::Leben, !namen[Leben].isEmpty()},
        {ExportTabelle::Zugbildung, !namen[Zugbildung].isEmpty()},
    }};
    m_block = {};
    m_block.ids = modellIds;
    for (size_t art = 0; art < tabellen.size(); ++art) {
        if (!tabellen[art].second)
            continue;
        m_block.tabellen[art] = DBInterface::DBSelModelleBlock(tabellen[art].first, modellIds);
    }
}

void SteckbriefLauf::DruckeAbhaengige(const QString &modellID)
{
    if (!m_block.ids.contains(modellID))
        LeseAbhaengige({modellID});
    DruckeHistorie(modellID);
    const auto drucke = [&](BlockArt art, Bereich bereich, const QString &ueberschrift,
                            std::span<const Feld> felder) {
        const DBInterface::BlockZeilen &tabelle = m_block.tabellen[art];
        DruckeAbschnitt(*this, tabelle.zeilen.get(), tabelle.Bereich(modellID), bereich, ueberschrift, felder, Nichts);
    };
    drucke(BlockFunktionen, Funktion, Resourcen::ResFunktionenDP(), FunktionFelder);
    LeseLebenBilder(modellID);
    drucke(BlockLeben, Leben, Resourcen::ResLebenslaufDP(), LebenFelder);
    m_lebenBilder = {};
    drucke(BlockZug, Zugbildung, Resourcen::ResZugbildungDP(), ZugbildungFelder);
}

void SteckbriefLauf::LeseLebenBilder(const QString &modellID)
{
    // The block holds no picture: the pictures of this model's life events
    // are read now, with the model about to print, and dropped after it.
    m_lebenBilder = {};
    const bool gewaehlt = std::any_of(namen[Leben].cbegin(), namen[Leben].cend(), [](const QString &name) {
        const Feld *feld = Finde(LebenFelder, name);
        return feld && feld->art == Art::Bild;
    });
    if (!gewaehlt || m_block.tabellen[BlockLeben].Bereich(modellID).second == 0)
        return;
    m_lebenBilder.zeilen = DBInterface::DBSelLebenBilderModell(modellID);
    for (int zeile = 0; m_lebenBilder.zeilen && !m_lebenBilder.zeilen->eof(); ++zeile, m_lebenBilder.zeilen->moveNext())
        m_lebenBilder.zeileVon.insert(m_lebenBilder.zeilen->text(u"ID"_s), zeile);
}

const RecordSet &SteckbriefLauf::BildZeile(Bereich bereich, const RecordSet &zeile)
{
    if (bereich != Leben || !m_lebenBilder.zeilen)
        return zeile;
    const auto gefunden = m_lebenBilder.zeileVon.constFind(zeile.text(u"ID"_s));
    if (gefunden == m_lebenBilder.zeileVon.cend())
        return zeile; // the block's row: its picture path only
    m_lebenBilder.zeilen->moveTo(*gefunden);
    return *m_lebenBilder.zeilen;
}

void SteckbriefLauf::DruckeHistorie(const QString &modellID)
{
    const DBInterface::BlockZeilen &eintraege = m_block.tabellen[BlockHistorie];
    const DBInterface::BlockZeilen &teile = m_block.tabellen[BlockTeile];
    AbschnittDrucker teilDrucker(*this, Ersatzteil, ErsatzteilFelder);
    DruckeAbschnitt(*this, eintraege.zeilen.get(), eintraege.Bereich(modellID), Historie,
                    Resourcen::ResHistorieDP(), HistorieFelder, [&](const RecordSet &eintrag) {
                        const auto [von, anzahl] = teile.Bereich(eintrag.text(u"ID"_s));
                        if (!teile.zeilen || anzahl == 0)
                            return;
                        // Half a line sets the spare parts apart from their entry.
                        ZeilPos = int(std::lround(ZeilPos + m_g.TextHeight() / 2.0));
                        teile.zeilen->moveTo(von);
                        for (int i = 0; i < anzahl; ++i, teile.zeilen->moveNext())
                            teilDrucker.DruckeFelder(*teile.zeilen);
                    });
}

} // namespace Steckbrief
