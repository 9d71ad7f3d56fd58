/*
 * Writes the index page of the HTML export and drives the rest of the site. run reads the output
 * field catalogue into per-area key and title lists. It then prepares the folder, the file-name
 * register, the thumbnail height, the model columns and the shared page texts, and writes the
 * index page's title row and one row per list row. SchreibeZeilen reads a block of models and
 * their dependent rows into m_block through LeseBlock, and each model row's cells and sub pages
 * then read from it. The first failure lands in m_fehler, stops the writing and keeps the index
 * page from being put in place.
 */
#include "HtmlExport.h"

#include "ExportTexte.h"
#include "ListenLeser.h"

#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/ModellSpalten.h"
#include "db/Nachschlagen.h"
#include "db/Voreinstellungen.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// Deleted in this order, each at its first occurrence, ignoring case.
constexpr QStringView BereichsZusaetze[] = {
    u" (Historie)",   u" (History)",   u" (Ersatzteil)", u" (Spare Part)",      u" (Funktion)",  u" (Function)",
    u" (Lebenslauf)", u" (Life Cycle)", u" (Asset history)", u" (Zugbildung)", u" (Marshaling)",
};

QString X(const QString &text)
{
    return HtmlExport::HtmlText(text);
}

} // namespace

QString HtmlExport::HtmlText(const QString &text)
{
    return ExportDatei::Referenziert(text, u"<br>");
}

QString HtmlExport::name() const
{
    return u"HTML"_s;
}

QString HtmlExport::dateiTyp() const
{
    return u"HTML-Datei"_s;
}

QString HtmlExport::vorschlag() const
{
    return Export::ResInhaltsSeite();
}

QString HtmlExport::EntferneBereich(const QString &titel)
{
    QString text = titel;
    // Each suffix is searched in the text the earlier ones left and removed once: "Titel
    // (Historie) (History)" becomes "Titel (History)", then "Titel"; a suffix appearing twice
    // keeps its second copy.
    for (const QStringView zusatz : BereichsZusaetze) {
        const qsizetype stelle = text.indexOf(zusatz, 0, Qt::CaseInsensitive);
        if (stelle >= 0)
            text.remove(stelle, zusatz.size());
    }
    return text;
}

bool HtmlExport::ErstelleFeldNamen(Arbeitsanzeige &anzeige)
{
    // Both lists are cleared first, so a failed catalogue read leaves them empty rather than
    // holding the last export's fields.
    for (size_t b = 0; b < BereichAnzahl; ++b) {
        m_namen[b].clear();
        m_ausgabe[b].clear();
    }
    const auto katalog = DBInterface::DBSelListenAusgabe();
    if (!katalog)
        return false;
    const bool deutsch = GlobaleDaten::VarianteDeutsch();
    for (; !katalog->eof(); katalog->moveNext()) {
        if (!katalog->boolean(u"ExportHTML"_s))
            continue;
        const int bereich = katalog->integer(u"Bereich"_s);
        // Catalogue areas run 1 to 6 and map to Bereich by subtracting one (2 is Historie); any
        // other value shows an error and the row is skipped.
        if (bereich < 1 || bereich > BereichAnzahl) {
            anzeige.Meldung(Export::ResFehler());
            continue;
        }
        // The German field name is the key, since columns and record fields are matched by it;
        // only the title follows the language, and both lists grow in step.
        const QString schluessel = katalog->text(u"FeldDeutsch"_s);
        m_namen[size_t(bereich - 1)].append(schluessel);
        m_ausgabe[size_t(bereich - 1)].append(deutsch ? schluessel : katalog->text(u"FeldEnglisch"_s));
    }
    return true;
}

bool HtmlExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    KeinFehler();
    m_fehler.clear();
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    if (!vorEin)
        return Fehler(Export::ResKatalogFehler());
    anzeige.Start(Export::ResExportiere(), 0);
    // An unreadable catalogue writes nothing: the pages would lack their columns.
    if (!ErstelleFeldNamen(anzeige)) {
        anzeige.Ende();
        return Fehler(Export::ResKatalogFehler());
    }
    m_ordner = QFileInfo(ziel).absolutePath();
    m_index = QFileInfo(ziel).fileName();
    // A new register for each export, given the index page's name before any sub page or picture
    // asks for one.
    m_dateien = NamensRegister();
    m_dateien.Frei(m_index);
    // A height below 1 (0 is stored for a non-number) takes the default.
    m_vorschauHoehe = vorEin->GetHTMLVorschauHoehe();
    if (m_vorschauHoehe < 1)
        m_vorschauHoehe = 10;

    m_modellSpalten.clear();
    // Built in Namen(Modell) order, so each column lines up with the title HTMLTitelModell writes
    // from Ausgabe(Modell).
    for (const QString &schluessel : Namen(Modell))
        m_modellSpalten.push_back(ModellSpalten::Finde(schluessel));
    m_bilder.Leere();
    LeseTexte();
    m_schreiber = std::make_unique<OrdnerSchreiber>();

    TextAusgabe aus(ziel);
    HTMLKopfZeile(aus);
    aus.Zeile(u"<h1><DIV align=center>"_s + X(vorEin->GetHTMLUebersicht()) + u"</DIV></h1>"_s);
    aus.Zeile(u"<TABLE border=0>"_s);
    HTMLTitelModell(aus);
    SchreibeZeilen(aus, ListenLeser(quelle), anzeige);
    aus.Zeile(u"</TABLE>"_s);
    HTMLFussZeile(aus);
    // After a failed page the index page stays as it was: it would link to
    // it. The pages and pictures reach the disk before the index page.
    const bool ok = !Gestoppt() && m_schreiber->Warte(&m_fehler) && ExportDatei::SichereOrdner(m_ordner, &m_fehler) &&
                    Schliesse(aus);
    m_schreiber.reset();
    anzeige.Ende();
    return ok || Fehler(m_fehler);
}

bool HtmlExport::Schliesse(TextAusgabe &aus)
{
    if (aus.Schliesse())
        return true;
    // A file handed to the writer fails for an earlier one that failed: that one is named.
    if (m_fehler.isEmpty() && m_schreiber->Warte(&m_fehler))
        m_fehler = ExportDatei::SchreibFehler(aus.Pfad(), aus.Fehler());
    return false;
}

void HtmlExport::HTMLTitelModell(TextAusgabe &aus) const
{
    aus.Schreibe(u"<TR>");
    for (const QString &titel : Ausgabe(Modell))
        aus.Schreibe(u"<TD><B>"_s + X(EntferneBereich(StringUtils::KategorienNamenErsetzung(titel))) + u"</B></TD>"_s);
    Voreinstellungen &vorEin = *GlobaleDaten::VorEin;
    // One column per area with chosen fields, in the order HTMLSchreibeUnterseiten writes their
    // cells; spare parts show on the history pages instead.
    const std::pair<Bereich, QString> spalten[] = {{Historie, vorEin.GetHTMLHistorie()},
                                                   {Funktionen, vorEin.GetHTMLFunktionen()},
                                                   {Leben, vorEin.GetHTMLLeben()},
                                                   {Zugbildung, vorEin.GetHTMLZugbildung()}};
    for (const auto &[bereich, titel] : spalten) {
        if (!Ausgabe(bereich).isEmpty())
            aus.Schreibe(u"<TD><B>"_s + X(titel) + u"</B></TD>"_s);
    }
    aus.Schreibe(u"</TR>");
}

void HtmlExport::SchreibeZeilen(TextAusgabe &aus, const ListenLeser &leser, Arbeitsanzeige &anzeige)
{
    const std::vector<int> &zeilen = leser.Zeilen();
    const size_t block = DBInterface::ExportBlock;
    // Rows go in chunks of ExportBlock: with a block of 100, 250 rows give chunks 0 to 99, 100 to
    // 199 and 200 to 249.
    for (size_t von = 0; von < zeilen.size(); von += block) {
        const size_t bis = std::min(zeilen.size(), von + block);
        std::vector<std::optional<QString>> ids;
        QStringList modellIds;
        for (size_t i = von; i < bis; ++i) {
            // One entry per row, empty for a row without a model, so ids[i - von] stays paired
            // with row i while modellIds holds only real IDs.
            ids.push_back(leser.ModellId(zeilen[i]));
            if (ids.back())
                modellIds.append(*ids.back());
        }
        LeseBlock(modellIds);
        for (size_t i = von; i < bis; ++i) {
            HTMLModellZeile(aus, ids[i - von], zeilen[i]);
            // On a failure or a broken index file the rows stop and the block is dropped.
            if (Gestoppt() || !aus.ok()) {
                m_block.clear();
                return;
            }
            DoEvents();
            anzeige.Weiter();
        }
    }
    m_block.clear();
}

void HtmlExport::HTMLModellZeile(TextAusgabe &aus, const std::optional<QString> &id, int zeile)
{
    // Only a list of models names models; the rows of other lists, and a
    // model deleted meanwhile, take the empty form of every cell.
    const DBInterface::BlockZeilen &modelle = m_block[DBInterface::ExportTabelle::Modelle];
    if (id && !modelle.zeilen)
        return; // the select failed: no row, as for a model that cannot be read
    RecordSet *daten = nullptr;
    if (id) {
        // Bereich gives the start and count of this model's rows in the block; a count of zero
        // leaves daten null and the cells empty.
        const auto [von, anzahl] = modelle.Bereich(*id);
        if (anzahl > 0) {
            modelle.zeilen->moveTo(von);
            daten = modelle.zeilen.get();
        }
    }
    // The owner is passed on only when the model row was found, so a missing model writes empty
    // sub page cells rather than pages.
    const std::optional<QString> besitzer = daten ? id : std::nullopt;
    aus.Schreibe(u"<TR");
    if (zeile % 2 == 0)
        aus.Schreibe(u" bgColor=#eeeeee ");
    aus.Zeile(u">");
    for (const ModellSpalten::Spalte *spalte : m_modellSpalten) {
        aus.Schreibe(u"<TD>");
        // A key with no column still gets an empty cell, keeping the row aligned with the title
        // row.
        if (spalte)
            aus.Schreibe(ModellZelle(*spalte, daten, besitzer.value_or(QString())));
        aus.Zeile(u"</TD>");
        if (Gestoppt())
            return;
    }
    HTMLSchreibeUnterseiten(aus, besitzer);
    aus.Zeile(u"</TR>");
}

// Without a model row, the text, date, picture and note rules give an empty cell, while Dezimal,
// Jahr and Betrag still give an empty right-aligned DIV.
QString HtmlExport::ModellZelle(const ModellSpalten::Spalte &spalte, const RecordSet *modell, const QString &id)
{
    using R = ModellSpalten::Regel;
    const QString feld = spalte.feld;
    const auto rechts = [](const QString &text) -> QString { return u"<DIV align=right>"_s + X(text) + u"</DIV>"_s; };
    switch (spalte.regel) {
    case R::Text:
        return modell ? X(modell->text(feld)) : QString();
    case R::Vorgabe:
        return modell ? X(Hilfsroutinen::ID2Vorgabe(modell->text(feld))) : QString();
    case R::Kategorie:
        return modell ? X(Hilfsroutinen::Nummer2Kategorie(modell->text(feld))) : QString();
    case R::Anzahl:
        return modell && modell->int64(feld) != 0 ? rechts(QString::number(modell->int64(feld))) : QString();
    case R::Dezimal:
        return rechts(modell ? StringUtils::Double2Text(modell->dbl(feld), false) : QString());
    case R::Jahr:
        return rechts(modell ? StringUtils::Jahr2Text(modell->integer(feld)) : QString());
    case R::Betrag:
        return rechts(modell ? StringUtils::Betrag2Text(modell->int64(feld), false, true) : QString());
    case R::Datum:
        return modell ? X(StringUtils::Date2Text(modell->date(feld).date())) : QString();
    case R::Marke:
        return modell && modell->boolean(feld) ? u"<DIV align=center>X</DIV>"_s : QString();
    case R::Bild: {
        if (!modell)
            return {};
        const QString gruppe = spalte.zusatz; // "Bild1" to "Bild4"
        // For "Bild3" the number is 3 and the file key is the model ID plus "3"; the select runs
        // only if Bild calls the lambda.
        const int nummer = gruppe.back().digitValue();
        return HTMLSchreibeBild(id + gruppe.back(), m_bilder.Bild(*modell, gruppe, gruppe + "Pfad"_L1, false, [&] {
                                    return DBInterface::DBSelModellBild(id, nummer);
                                }));
    }
    case R::Notiz:
        return modell ? HTMLSchreibeNotiz(id, modell->text(feld), modell->text(spalte.zusatz)) : QString();
    }
    return {};
}
