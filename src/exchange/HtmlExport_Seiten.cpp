// The frame of every page of the HTML site, and the record sub pages: a
// model's history (each entry with its spare-part page), functions, life
// cycle and trains, each a table of the fields chosen for its area, from
// the rows read for the model's block.
#include "HtmlExport.h"

#include "ExportTexte.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "db/Voreinstellungen.h"

#include <QDate>
#include <QDir>
#include <QUrl>

#include <span>

using namespace Qt::Literals::StringLiterals;

enum class ZellArt { Text, Vorgabe, Datum, Anzahl, Betrag, Bild };

// A field key of an area, the column it shows and how.
struct HtmlFeld {
    QStringView schluessel;
    QLatin1StringView spalte;
    ZellArt art;
};

namespace {

constexpr HtmlFeld HistorieFelder[] = {
    {u"Aktion (Historie)", "Aktion"_L1, ZellArt::Vorgabe},
    {u"Datum (Historie)", "Datum"_L1, ZellArt::Datum},
    {u"Titel (Historie)", "Titel"_L1, ZellArt::Text},
    {u"Text (Historie)", "Textfeld"_L1, ZellArt::Text},
};
constexpr HtmlFeld ErsatzFelder[] = {
    {u"Art (Ersatzteil)", "Art"_L1, ZellArt::Vorgabe},
    {u"Hersteller (Ersatzteil)", "Hersteller"_L1, ZellArt::Vorgabe},
    {u"Artikelnummer (Ersatzteil)", "ArtikelNummer"_L1, ZellArt::Text},
    {u"Anzahl (Ersatzteil)", "Anzahl"_L1, ZellArt::Anzahl},
    {u"Preis (Ersatzteil)", "Preis"_L1, ZellArt::Betrag},
    {u"Text (Ersatzteil)", "Textfeld"_L1, ZellArt::Text},
};
constexpr HtmlFeld FunktionenFelder[] = {
    {u"Funktion (Funktion)", "Funktion"_L1, ZellArt::Vorgabe},
    {u"Nummer (Funktion)", "Nummer"_L1, ZellArt::Text},
    {u"Wert (Funktion)", "Wert"_L1, ZellArt::Text},
    {u"Text (Funktion)", "Textfeld"_L1, ZellArt::Text},
};
constexpr HtmlFeld LebenFelder[] = {
    {u"Dienststelle (Lebenslauf)", "Dienststelle"_L1, ZellArt::Text},
    {u"Von (Lebenslauf)", "VonDatum"_L1, ZellArt::Datum},
    {u"Bis (Lebenslauf)", "BisDatum"_L1, ZellArt::Datum},
    {u"Lackierung (Lebenslauf)", "Lackierung"_L1, ZellArt::Vorgabe},
    {u"Bild (Lebenslauf)", "Bild"_L1, ZellArt::Bild},
    {u"Einsatz (Lebenslauf)", "Einsatz"_L1, ZellArt::Text},
    {u"Umbauten (Lebenslauf)", "Umbauten"_L1, ZellArt::Text},
    {u"Text (Lebenslauf)", "Textfeld"_L1, ZellArt::Text},
};
constexpr HtmlFeld ZugbildungFelder[] = {
    {u"Zug (Zugbildung)", "Zug"_L1, ZellArt::Vorgabe},
    {u"Wagen Nr. (Zugbildung)", "WagenNr"_L1, ZellArt::Text},
    {u"Titel (Zugbildung)", "Titel"_L1, ZellArt::Text},
    {u"Text (Zugbildung)", "Textfeld"_L1, ZellArt::Text},
};

QString X(const QString &text)
{
    return HtmlExport::HtmlText(text);
}

} // namespace

// What tells the record sub pages apart.
struct HtmlSeite {
    HtmlExport::Bereich bereich;
    std::span<const HtmlFeld> felder;
    QString (*stamm)();                       // the page name's stem
    QString (Voreinstellungen::*ueberschrift)();
    // The block select of the page's rows, in the page's order: history
    // entries by date, spare parts by ID, functions by function, life
    // events by their dates, trains by ID (the record ID settles ties).
    DBInterface::ExportTabelle tabelle;
    const HtmlSeite *unterseite;              // a history entry's spare parts
};

namespace {

using T = DBInterface::ExportTabelle;

const HtmlSeite ErsatzteilSeite{HtmlExport::Ersatz, ErsatzFelder, &Export::ErsatzSeite, &Voreinstellungen::GetHTMLErsatz,
                                T::Ersatzteile, nullptr};
const HtmlSeite ModellSeiten[] = {
    {HtmlExport::Historie, HistorieFelder, &Export::HistorieSeite, &Voreinstellungen::GetHTMLHistorie, T::Historie,
     &ErsatzteilSeite},
    {HtmlExport::Funktionen, FunktionenFelder, &Export::FunktionenSeite, &Voreinstellungen::GetHTMLFunktionen,
     T::Funktionen, nullptr},
    {HtmlExport::Leben, LebenFelder, &Export::LebenSeite, &Voreinstellungen::GetHTMLLeben, T::Leben, nullptr},
    {HtmlExport::Zugbildung, ZugbildungFelder, &Export::ZugbildungSeite, &Voreinstellungen::GetHTMLZugbildung,
     T::Zugbildung, nullptr},
};

} // namespace

QString HtmlExport::Link(const QString &datei)
{
    // A file name as a relative address: "%" of an encoded ID, a quote or a
    // blank cannot break out of the attribute or name another file.
    return QString::fromLatin1(QUrl::toPercentEncoding(datei));
}

void HtmlExport::LeseBlock(const QStringList &modellIds)
{
    m_block.clear();
    if (modellIds.isEmpty())
        return;
    m_block[T::Modelle] = DBInterface::DBSelModelleBlock(T::Modelle, modellIds);
    // Only the rows of pages that are written: an area without chosen fields has none.
    for (const HtmlSeite &seite : ModellSeiten) {
        if (Namen(seite.bereich).isEmpty() || Ausgabe(seite.bereich).isEmpty())
            continue;
        m_block[seite.tabelle] = DBInterface::DBSelModelleBlock(seite.tabelle, modellIds);
        const HtmlSeite *unter = seite.unterseite;
        if (unter && !Namen(unter->bereich).isEmpty() && !Ausgabe(unter->bereich).isEmpty())
            m_block[unter->tabelle] = DBInterface::DBSelModelleBlock(unter->tabelle, modellIds);
    }
    LadeVorgabeNamen();
}

void HtmlExport::LadeVorgabeNamen()
{
    // The default values the block's cells name, looked up together.
    QStringList ids;
    const auto sammle = [&](T tabelle, const QString &spalte) {
        RecordSet *const zeilen = m_block[tabelle].zeilen.get();
        for (int i = 0; zeilen && i < zeilen->recordCount(); ++i) {
            zeilen->moveTo(i);
            ids.append(zeilen->text(spalte));
        }
    };
    for (const ModellSpalten::Spalte *spalte : m_modellSpalten) {
        if (spalte && spalte->regel == ModellSpalten::Regel::Vorgabe)
            sammle(T::Modelle, spalte->feld);
    }
    for (const HtmlSeite &seite : ModellSeiten) {
        for (const HtmlSeite *s = &seite; s; s = s->unterseite) {
            if (!m_block.contains(s->tabelle))
                continue;
            for (const HtmlFeld &feld : s->felder) {
                if (feld.art == ZellArt::Vorgabe && Namen(s->bereich).contains(feld.schluessel, Qt::CaseInsensitive))
                    sammle(s->tabelle, feld.spalte);
            }
        }
    }
    Hilfsroutinen::LadeVorgaben(ids);
}

void HtmlExport::LeseTexte()
{
    const QString programm = X(GlobaleDaten::ProgName());
    // The texts go out as ASCII with references; the detail link's text, a
    // translation's, goes out as it stands, in UTF-8.
    m_texte.kopf = u"<HTML>\n<HEAD>\n<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
                   "<META NAME=\"generator\" CONTENT=\"Created by "_s +
                   programm + u"\">\n<TITLE>"_s + programm + u"</TITLE>\n</HEAD>\n"_s;
    const QString zeile = StringUtils::ErsetzeText(Export::ResUntertitel(), StringUtils::Date2Text(QDate::currentDate()));
    m_texte.fuss = u"<br>\n<b>"_s + X(zeile) + u"</b>\n</HTML>\n"_s;
    m_texte.zurueck = X(Resourcen::ResZurueck());
    m_texte.detail = Export::ResDetail();
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    m_texte.notiz = X(vorEin->GetHTMLNotiz());
    for (const HtmlSeite &seite : ModellSeiten) {
        m_texte.ueberschrift[size_t(seite.bereich)] = X((vorEin->*seite.ueberschrift)());
        if (seite.unterseite)
            m_texte.ueberschrift[size_t(seite.unterseite->bereich)] = X((vorEin->*seite.unterseite->ueberschrift)());
    }
    // After the headings: a page's title row names its sub pages' heading.
    for (const HtmlSeite &seite : ModellSeiten) {
        for (const HtmlSeite *s = &seite; s; s = s->unterseite)
            m_texte.titelZeile[size_t(s->bereich)] = TitelZeile(*s);
    }
}

void HtmlExport::HTMLKopfZeile(TextAusgabe &aus) const
{
    aus.Schreibe(m_texte.kopf);
}

void HtmlExport::HTMLFussZeile(TextAusgabe &aus) const
{
    aus.Schreibe(m_texte.fuss);
}

void HtmlExport::HTMLSchreibeUnterseiten(TextAusgabe &aus, const std::optional<QString> &modellId)
{
    for (const HtmlSeite &seite : ModellSeiten) {
        SchreibeUnterseite(aus, seite, modellId, m_index);
        if (Gestoppt())
            return;
    }
}

QString HtmlExport::TitelZeile(const HtmlSeite &seite) const
{
    QString zeile = u"<TR>"_s;
    for (const QString &titel : Ausgabe(seite.bereich))
        zeile += u"<TD><B>"_s + X(EntferneBereich(titel)) + u"</B></TD>"_s;
    if (seite.unterseite && !Ausgabe(seite.unterseite->bereich).isEmpty())
        zeile += u"<TD><B>"_s + m_texte.ueberschrift[size_t(seite.unterseite->bereich)] + u"</B></TD>"_s;
    return zeile + u"</TR>"_s;
}

void HtmlExport::SchreibeUnterseite(TextAusgabe &aufrufer, const HtmlSeite &seite,
                                    const std::optional<QString> &besitzer, const QString &zurueck)
{
    // An area without chosen fields has no column and no pages.
    if (Ausgabe(seite.bereich).isEmpty())
        return;
    aufrufer.Schreibe(u"<TD>");
    const auto block = m_block.find(seite.tabelle);
    RecordSet *const zeilen = block != m_block.end() ? block->second.zeilen.get() : nullptr;
    const auto [von, anzahl] = zeilen && besitzer ? block->second.Bereich(*besitzer) : QPair<int, int>(0, 0);
    if (anzahl > 0 && !Namen(seite.bereich).isEmpty()) {
        const QString name = m_dateien.Frei(ExportDatei::Name(seite.stamm(), *besitzer, u".html"_s));
        TextAusgabe aus(QDir(m_ordner).filePath(name), *m_schreiber);
        HTMLKopfZeile(aus);
        aus.Zeile(u"<h1><DIV align=center>"_s + m_texte.ueberschrift[size_t(seite.bereich)] + u"</DIV></h1>"_s);
        aus.Zeile(u"<TABLE border=0>");
        aus.Schreibe(m_texte.titelZeile[size_t(seite.bereich)]);
        zeilen->moveTo(von);
        for (int nummer = 0; nummer < anzahl && !Gestoppt(); ++nummer, zeilen->moveNext()) {
            aus.Schreibe(u"<TR");
            if (nummer % 2 == 0)
                aus.Schreibe(u" bgColor=#eeeeee ");
            aus.Zeile(u">");
            for (const QString &schluessel : Namen(seite.bereich))
                aus.Schreibe(u"<TD>"_s + RecordZelle(seite, schluessel, *zeilen, *besitzer, nummer) + u"</TD>"_s);
            if (seite.unterseite)
                SchreibeUnterseite(aus, *seite.unterseite, zeilen->text(u"ID"_s), name);
            aus.Schreibe(u"</TR>");
        }
        aus.Zeile(u"</TABLE>");
        aus.Schreibe(u"<br><A href=\""_s + Link(zurueck) + u"\">"_s + m_texte.zurueck + u"</A><br>"_s);
        HTMLFussZeile(aus);
        // A page that failed is not linked, and the export stops.
        if (Gestoppt() || !Schliesse(aus))
            return;
        aufrufer.Schreibe(u"<A href=\""_s + Link(name) + u"\">"_s + m_texte.detail + u"</A>"_s);
    }
    aufrufer.Schreibe(u"</TD>");
}

QString HtmlExport::RecordZelle(const HtmlSeite &seite, const QString &schluessel, const RecordSet &zeile,
                                const QString &besitzer, int nummer)
{
    for (const HtmlFeld &feld : seite.felder) {
        if (schluessel.compare(feld.schluessel, Qt::CaseInsensitive) != 0)
            continue;
        const QString spalte = feld.spalte;
        switch (feld.art) {
        case ZellArt::Text:
            return X(zeile.text(spalte));
        case ZellArt::Vorgabe:
            return X(Hilfsroutinen::ID2Vorgabe(zeile.text(spalte)));
        case ZellArt::Datum:
            return X(StringUtils::Date2Text(zeile.date(spalte).date()));
        case ZellArt::Anzahl:
            return X(StringUtils::Double2Text(double(zeile.int64(spalte)), false));
        case ZellArt::Betrag:
            return X(StringUtils::Betrag2Text(zeile.int64(spalte), false, true));
        case ZellArt::Bild:
            // "Live" + model ID + the event's row on the page.
            return HTMLSchreibeBild(seite.stamm() + besitzer + QString::number(nummer),
                                    m_bilder.Bild(zeile, spalte, spalte + "Pfad"_L1, false, [&] {
                                        return DBInterface::DBSelLebenBild(zeile.text(u"ID"_s));
                                    }));
        }
    }
    return {}; // a key the page does not know: an empty cell
}
