/*
 * Prints the rows of a list view page by page through a PageGraphics target. Column positions come
 * from the on-screen widths, scaled by the ratio of the print font to the view font measured on
 * one sample text. DruckeDokument walks the pages, while DruckeSeite advances the shared row
 * counter AktZeile whether or not a page is output, so pages outside the chosen range still
 * consume their rows. Each cell follows the model's font, alignment and indent roles.
 */
#include "ListenDruck.h"

#include "PageGraphics.h"
#include "SeitenText.h"
#include "StopTasten.h"

#include "widgets/ListenModell.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Drucken {

namespace {

// Any fixed text of 21 letters of mixed widths.
const QString Probe = u"MiWlaQxyzBTfgkRsHnoeI"_s;

} // namespace

ListenDruck::ListenDruck(QAbstractItemView *liste, const QString &titel, Ausgabe &ausgabe, int faktor,
                         double schriftGroesse)
    : m_liste(liste)
    , m_titel(titel)
    , m_ausgabe(ausgabe)
    , m_faktor(faktor)
    , m_schriftGroesse(schriftGroesse)
{
}

// Ends when the rows run out, when output is cancelled, past the printer's last page, or when a
// stop key is pressed. NeueSeite runs only before the second and later printed pages.
void ListenDruck::DruckeDokument()
{
    PageGraphics &g = *m_ausgabe.grafik;
    StopTasten stop;
    AktZeile = 0;
    bool begonnen = false;
    for (int seite = 1;; ++seite) {
        if (m_ausgabe.ziel == Ziel::Drucker && seite > g.LastPage())
            return;
        if (IsDrucken(m_ausgabe, seite)) {
            if (begonnen)
                NeueSeite(m_ausgabe);
            if (m_ausgabe.abgebrochen)
                return;
            DruckeRahmen(seite, m_titel, g, m_ausgabe.pdf, LinkerRandSkaliert, DruckRandSkaliert);
            begonnen = true;
        }
        if (!DruckeSeite(seite) || m_ausgabe.abgebrochen)
            return;
        // The stop keys end the document between pages; the pages so far stay.
        if (YieldGestoppt())
            return;
    }
}

// Rows run from one text height below the title line down to the bottom margin. The function
// returns false once the rows are used up, and true when the page is full.
bool ListenDruck::DruckeSeite(int seite)
{
    PageGraphics &g = *m_ausgabe.grafik;
    const QList<int> spalten = CalcSpaltenPos();
    const bool drucken = IsDrucken(m_ausgabe, seite);
    if (drucken)
        DruckeUeberschrift(spalten, seite);
    const int zeilen = m_liste->model() ? m_liste->model()->rowCount() : 0;
    int y = CalcTitelZeilPos(g, seite, DruckRandSkaliert) + g.TextHeight();
    while (y < g.Height() - g.TextHeight() - DruckRandSkaliert) {
        if (AktZeile >= zeilen)
            return false;
        if (drucken)
            DruckeZeile(spalten, y);
        ++AktZeile;
        // The stop result is ignored here; DruckeDokument checks it between pages.
        YieldGestoppt();
        y += g.TextHeight();
    }
    return true;
}

void ListenDruck::DruckeUeberschrift(const QList<int> &spalten, int seite)
{
    PageGraphics &g = *m_ausgabe.grafik;
    const QAbstractItemModel *modell = m_liste->model();
    const int y = CalcTitelZeilPos(g, seite, DruckRandSkaliert);
    // spalten holds n+1 boundaries, so c runs over the n columns, each ending one column gap short
    // of the next boundary.
    for (int c = 0; c + 1 < spalten.size(); ++c) {
        const QString titel = modell->headerData(c, Qt::Horizontal).toString();
        StringUtils::PrintStringLeft(g, m_ausgabe.pdf, titel, spalten[c], y,
                                     spalten[c + 1] - spalten[c] - SpaltenabstandSkaliert, true);
    }
}

void ListenDruck::DruckeZeile(const QList<int> &spalten, int y)
{
    const QAbstractItemModel *modell = m_liste->model();
    for (int c = 0; c + 1 < spalten.size(); ++c)
        DruckeNormalZelle(spalten, y, c, modell->index(AktZeile, c).data().toString());
}

void ListenDruck::DruckeNormalZelle(const QList<int> &spalten, int y, int spalte, const QString &text)
{
    PageGraphics &g = *m_ausgabe.grafik;
    const QModelIndex zelle = m_liste->model()->index(AktZeile, spalte);
    const QVariant schrift = zelle.data(Qt::FontRole);
    const bool fett = schrift.isValid() && schrift.value<QFont>().bold();
    const int ausrichtung = zelle.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    const int p = spalten[spalte];
    const int w = spalten[spalte + 1] - p;
    const int gap = SpaltenabstandSkaliert;
    // Centred text is placed at the middle of the cell minus the gap; right-aligned text ends one
    // gap before the next boundary.
    if (ausrichtung & Qt::AlignHCenter)
        StringUtils::PrintStringCenter(g, m_ausgabe.pdf, text, p + (w - gap) / 2, y, w - gap, fett);
    else if (ausrichtung & Qt::AlignRight)
        StringUtils::PrintStringRight(g, m_ausgabe.pdf, text, p + w - gap, y, w, fett);
    else {
        // The cell's offset on screen (a folder row's indent), in the output font.
        const int amSchirm = zelle.data(ListenModell::EinzugRolle).toInt();
        // For example, a screen indent of 20 with a font factor of 1.25 and m_faktor 2 gives
        // lround(25) * 2 = 50.
        const int einzug = amSchirm > 0 ? int(std::lround(GetSchriftFaktor() * amSchirm)) * m_faktor : 0;
        StringUtils::PrintStringLeft(g, m_ausgabe.pdf, text, p + einzug, y, w - gap - einzug, fett);
    }
}

int ListenDruck::SpaltenBreiteAmSchirm(int spalte) const
{
    // Hidden columns count as 0 wide. Views that are neither tables nor trees fall back to the
    // size hint.
    if (auto *tabelle = qobject_cast<QTableView *>(m_liste))
        return tabelle->isColumnHidden(spalte) ? 0 : tabelle->columnWidth(spalte);
    if (auto *baum = qobject_cast<QTreeView *>(m_liste))
        return baum->isColumnHidden(spalte) ? 0 : baum->columnWidth(spalte);
    return m_liste->sizeHintForColumn(spalte);
}

QList<int> ListenDruck::CalcSpaltenPos() const
{
    const PageGraphics &g = *m_ausgabe.grafik;
    const int n = m_liste->model() ? m_liste->model()->columnCount() : 0;
    const double f = GetSchriftFaktor();
    const double rechts = g.Width() - DruckRandSkaliert;
    double x = LinkerRandSkaliert;
    QList<int> spalten{LinkerRandSkaliert};
    for (int c = 0; c < n; ++c) {
        // Each column adds its scaled screen width plus 10, times m_faktor. For example, a factor
        // of 1.2, a width of 100 and m_faktor 3 add 390. The clamp to the right margin squeezes
        // the trailing columns to zero width.
        x = std::min(x + (std::lround(f * SpaltenBreiteAmSchirm(c)) + 10) * m_faktor, rechts);
        spalten.append(int(std::lround(x)));
    }
    return spalten;
}

double ListenDruck::GetSchriftFaktor() const
{
    const PageGraphics &g = *m_ausgabe.grafik;
    // For example, a sample 105 wide on screen and 126 in print gives a factor of 1.2; a zero
    // screen width falls back to 1.0.
    const double a = std::lround(QFontMetricsF(m_liste->font()).horizontalAdvance(Probe));
    const double b =
        std::lround(QFontMetricsF(PageGraphics::Schrift(g.TextFont(), m_schriftGroesse)).horizontalAdvance(Probe));
    return a > 0 ? b / a : 1.0;
}

} // namespace Drucken
