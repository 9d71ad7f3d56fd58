// Fact sheets: the run state, page breaks, the field catalogue with the
// value column, and the two text-style stores.
#include "Steckbrief.h"

#include "PageGraphics.h"
#include "PdfDocument.h"

#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogDienst.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Steckbrief {

namespace {

// Tried in this order; each drops its first occurrence only.
constexpr const char16_t *Bereiche[] = {
    u" (Historie)",   u" (History)",    u" (Ersatzteil)",     u" (Spare Part)",
    u" (Funktion)",   u" (Function)",   u" (Lebenslauf)",     u" (Life Cycle)",
    u" (Asset history)", u" (Zugbildung)", u" (Marshaling)",
};

} // namespace

// Starts the first page three text lines down, the same top offset that Seitenvorschub sets after
// every page break; the height is that of the style m_g has at construction.
SteckbriefLauf::SteckbriefLauf(Drucken::Ausgabe &ausgabe, int linkerRand, int rand, int skala,
                               const QString &pdfSchrift)
    : LinkerRandSkaliert(linkerRand)
    , DruckRandSkaliert(rand)
    , m_ausgabe(ausgabe)
    , m_g(*ausgabe.grafik)
    , m_pdf(ausgabe.pdf)
    , m_skala(skala)
    , m_pdfSchrift(pdfSchrift)
{
    ZeilPos = 3 * m_g.TextHeight();
}

// Each listed suffix is matched case-insensitively with its leading blank, and only its first
// occurrence is removed. Because every suffix is tried in turn, "Typ (Historie) (History)" loses
// both and becomes "Typ", while "Typ(Historie)" is left unchanged.
void EntferneBereich(QString &titel)
{
    for (const char16_t *bereich : Bereiche) {
        const QString suffix = QString::fromUtf16(bereich);
        const qsizetype pos = titel.indexOf(suffix, 0, Qt::CaseInsensitive);
        if (pos >= 0)
            titel.remove(pos, suffix.size());
    }
}

bool SteckbriefLauf::IsTitelFeld(int index) const
{
    // Only the field at index 0 can be a title, and only while the settings ask for one.
    return index == 0 && Einstellung().titel;
}

SteckbriefLauf::Einstellungen SteckbriefLauf::Einstellung() const
{
    // An override stored in m_einstellungen wins. Otherwise the values are read from the global
    // presets on every call, and without presets a default-constructed Einstellungen is returned.
    if (m_einstellungen)
        return *m_einstellungen;
    Einstellungen einstellung;
    if (Voreinstellungen *vorEin = GlobaleDaten::VorEin.get()) {
        einstellung.titel = vorEin->GetSteckbriefTitel();
        einstellung.seite = vorEin->GetSteckbriefSeite();
        einstellung.trenn = vorEin->GetSteckbriefTrenn();
        einstellung.bildVon = vorEin->GetSteckbriefBildGroesseVon();
        einstellung.bildBis = vorEin->GetSteckbriefBildGroesseBis();
    }
    return einstellung;
}

void SteckbriefLauf::ErstelleFeldNamen()
{
    // Reset before the catalogue is read, so a failed read still leaves the value column at the
    // left margin. In that case the caption lists and WertSpalteBreite keep their previous values.
    WertSpalteStart = LinkerRandSkaliert;
    const auto katalog = DBInterface::DBSelListenAusgabe();
    if (!katalog)
        return;
    for (int b = 0; b < BereichAnzahl; ++b) {
        namen[b].clear();
        ausgabe[b].clear();
    }
    // namen always collects the German title, while ausgabe collects the shown caption, which is
    // English unless the program variant is German.
    const bool deutsch = GlobaleDaten::Variante().compare(u"Deutsch"_s, Qt::CaseInsensitive) == 0;
    QString caption;
    for (; !katalog->eof(); katalog->moveNext()) {
        // caption is declared outside the loop, so a record not marked for the sheet measures the
        // last shown caption again rather than one of its own.
        if (katalog->boolean(u"Steckbrief"_s)) {
            const QString deutschTitel = katalog->text(u"FeldDeutsch"_s);
            caption = deutsch ? deutschTitel : katalog->text(u"FeldEnglisch"_s);
            EntferneBereich(caption);
            const int bereich = katalog->integer(u"Bereich"_s);
            // The catalogue numbers areas from 1 and the arrays from 0. A caption whose area lies
            // outside 1..BereichAnzahl raises a warning and is not listed, but it still counts
            // toward the column width below.
            if (bereich >= 1 && bereich <= BereichAnzahl) {
                if (bereich == 1)
                    caption = StringUtils::KategorienNamenErsetzung(caption);
                namen[bereich - 1].append(deutschTitel);
                ausgabe[bereich - 1].append(caption);
            } else {
                WidgetDienste::Dialoge()->Meldung(nullptr, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                                  u"Fehler"_s, QMessageBox::Ok);
            }
        }
        // The value column starts right of the widest caption, in bold.
        m_g.SetBold(true);
        // The PDF width is widened by 10% plus one unit. For example, a caption 100 wide at a left
        // margin of 20 gives 20 + 110 + 1 = 131.
        const double kandidat = m_pdf ? LinkerRandSkaliert + 1.1 * m_pdf->GetStringWidth(caption + u": "_s) + 1
                                      : LinkerRandSkaliert + m_g.StringWidth(caption + u": "_s);
        WertSpalteStart = std::max(WertSpalteStart, int(std::lround(kandidat)));
        // Recomputed after each record, so the width always matches the current start of the
        // column.
        WertSpalteBreite = m_g.Width() - DruckRandSkaliert - WertSpalteStart;
    }
    m_g.SetBold(false);
}

// a is the normal line height and b the height of what is printed next. The page breaks once
// ZeilPos + b − a reaches the page height less three lines of a and the bottom margin. For
// example, with height 1000, margin 40, a 20, b 50 and ZeilPos 870, the sum is 900, which is not
// below 1000 − 60 − 40 = 900, so the page breaks. Returns true when it did.
bool SteckbriefLauf::Seitenvorschub(int a, int b)
{
    if (ZeilPos + b - a < m_g.Height() - 3 * a - DruckRandSkaliert)
        return false;
    // Pages outside the output range get no frame and no new sheet, but ZeilPos and AktSeite still
    // advance, so later page numbers stay right.
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        Drucken::DruckeRahmen(AktSeite, QString(), m_g, m_pdf, LinkerRandSkaliert, DruckRandSkaliert);
        // The printer gets no blank sheet after the last page of its range.
        if (m_ausgabe.ziel != Drucken::Ziel::Drucker || Drucken::IsDrucken(m_ausgabe, AktSeite + 1))
            Drucken::NeueSeite(m_ausgabe);
    }
    ZeilPos = 3 * a;
    ++AktSeite;
    return true;
}

void SteckbriefLauf::DruckeZeilenVorschub()
{
    const int h = m_g.TextHeight();
    // Moves down one line unless a page break already put ZeilPos at the top of the next page.
    if (!Seitenvorschub(h, h))
        ZeilPos += h;
}

void SteckbriefLauf::StandardTextStyleSave()
{
    // The standard style is whatever m_g holds at this call; DruckeZeileStyled saves it before its
    // runs change the style.
    m_standard = TempTextStyleSave();
}

void SteckbriefLauf::StandardTextStyleRestore()
{
    TempTextStyleRestore(m_standard);
}

TextStil SteckbriefLauf::TempTextStyleSave() const
{
    // Captures all six style attributes of m_g; the text size is truncated to a whole number.
    return {m_g.Bold(), m_g.TextFont(), m_g.Italic(), int(m_g.TextSize()), m_g.ForeColor(), m_g.Underline()};
}

void SteckbriefLauf::TempTextStyleRestore(const TextStil &stil)
{
    // Sets all six attributes, so a restore undoes any mix of run styles.
    m_g.SetBold(stil.bold);
    m_g.SetTextFont(stil.font);
    m_g.SetItalic(stil.italic);
    m_g.SetTextSize(stil.size);
    m_g.SetForeColor(stil.farbe);
    m_g.SetUnderline(stil.underline);
}

} // namespace Steckbrief
