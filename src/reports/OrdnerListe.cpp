/*
 * A table view whose first column shows each row indented by its depth, with a disclosure arrow on
 * folder rows, and whose mouse and key handlers turn clicks on the arrow, double clicks and the
 * Right and Left keys into open and close calls on its own folder model. The delegate reads depth,
 * indent, folder and open state from the model's roles. The mouse handler hit-tests the same
 * rectangle the delegate draws the arrow in. Opening every folder runs the model's single pass
 * while a progress window is kept moving through the pass's per-row callback. Column widths can be
 * measured over every row, not only the rows on screen.
 */
#include "OrdnerListe.h"

#include "core/DoEvents.h"
#include "widgets/Fortschritt.h"
#include "widgets/ListenModell.h"

#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <array>

namespace {

// Paints first-column cells in three layers: the row's panel across the full cell, the arrow for
// folder rows, then the text shifted right by the indent; other columns paint as usual.
class OrdnerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int tiefe = index.data(OrdnerListenModell::TiefeRolle).toInt();
        const int einzug = index.data(ListenModell::EinzugRolle).toInt();
        // The row's background (and selection) under the indent too.
        QStyleOptionViewItem hinten = option;
        // initStyleOption fills the option from the index's roles, so the panel is drawn with the
        // row's background colour and selection state under the indent as well.
        initStyleOption(&hinten, index);
        QStyle *stil = option.widget ? option.widget->style() : QApplication::style();
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &hinten, painter, option.widget);
        if (index.data(OrdnerListenModell::OrdnerRolle).toBool()) {
            QStyleOption pfeil;
            // The arrow sits one indent step per depth level from the left. With depth 2 and
            // Einzug 16 it covers left+32 to left+48, and the text from EinzugRolle starts at
            // left+(2+1)*16 = left+48, right behind it.
            pfeil.rect = QRect(option.rect.left() + tiefe * OrdnerListe::Einzug, option.rect.top(),
                               OrdnerListe::Einzug, option.rect.height());
            pfeil.palette = option.palette;
            pfeil.state = option.state;
            const bool offen = index.data(OrdnerListenModell::OffenRolle).toBool();
            stil->drawPrimitive(offen ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &pfeil,
                                painter, option.widget);
        }
        QStyleOptionViewItem text = option;
        text.rect.setLeft(option.rect.left() + einzug);
        text.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, text, index);
    }
};

} // namespace

OrdnerListe::OrdnerListe(QWidget *parent) : QTableView(parent), m_modell(new OrdnerListenModell(this))
{
    setModel(m_modell);
    setItemDelegateForColumn(0, new OrdnerDelegate(this));
}

void OrdnerListe::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0 && event->button() == Qt::LeftButton) {
        // Same geometry as the delegate's arrow, so only a left click inside the drawn arrow of a
        // folder row toggles it. Such a click returns before the base handler, so it neither
        // selects the row nor moves the current index.
        const int links = visualRect(index).left() + m_modell->ZeileAn(index.row()).tiefe * Einzug;
        const int x = event->position().toPoint().x();
        if (x >= links && x < links + Einzug && m_modell->ZeileAn(index.row()).ordner) {
            m_modell->Umschalten(index.row());
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void OrdnerListe::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Any row is toggled; on a row that is not a folder the model leaves it unchanged. The base
    // handler still runs afterwards.
    if (index.isValid())
        m_modell->Umschalten(index.row());
    QTableView::mouseDoubleClickEvent(event);
}

void OrdnerListe::keyPressEvent(QKeyEvent *event)
{
    const int zeile = currentIndex().row();
    // Only with a current row: Right opens it and Left closes it, and neither key reaches the base
    // handler, so neither moves the current column.
    if (zeile >= 0 && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        if (event->key() == Qt::Key_Right)
            m_modell->Oeffne(zeile);
        else
            m_modell->Schliesse(zeile);
        return;
    }
    QTableView::keyPressEvent(event);
}

void OrdnerListe::AlleOeffnen(const QString &hinweis)
{
    Fortschritt *fortschritt = Fortschritt::Fenster();
    fortschritt->show();
    fortschritt->SetzeStart(hinweis, 0);
    fortschritt->SetzeRefreshRate(1);
    // The window is kept alive on a time budget, not redrawn after every row.
    QElapsedTimer seitBewegt;
    seitBewegt.start();
    // The callback runs after every row the model lays out: events are processed each time, and
    // the progress window moves at most once per 50 ms.
    m_modell->OeffneAlle([&] {
        if (seitBewegt.elapsed() >= 50) {
            fortschritt->Bewege();
            seitBewegt.restart();
        }
        DoEvents();
    });
    fortschritt->close();
}

void OrdnerListe::AlleSchliessen()
{
    m_modell->SchliesseAlle();
}

int OrdnerListe::InhaltsBreite(int spalte) const
{
    // The widest cell is among the longest texts, bold or plain: only those
    // two are measured in full, with the cell's own font and margins.
    std::array<int, 2> laengste = {-1, -1};
    std::array<qsizetype, 2> laenge = {-1, -1};
    // laenge and laengste are indexed by the row's bold flag (0 plain, 1 bold). Example: plain
    // texts "12" and "1234" and bold "999" leave rows of "1234" and "999" as the only two
    // measured.
    for (int r = 0; r < m_modell->rowCount(); ++r) {
        const OrdnerListenModell::Zeile &z = m_modell->ZeileAn(r);
        const qsizetype n = z.zellen.value(spalte).size();
        if (n > laenge[z.fett]) {
            laenge[z.fett] = n;
            laengste[z.fett] = r;
        }
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Starts from the heading's own size hint, so the column is never narrower than its heading.
    int breite = horizontalHeader()->sectionSizeHint(spalte);
    // An entry of -1 means no row of that kind exists and is skipped.
    for (int r : laengste)
        if (r >= 0)
            breite = std::max(breite, itemDelegateForIndex(m_modell->index(r, spalte))
                                          ->sizeHint(option, m_modell->index(r, spalte))
                                          .width());
    return breite;
}
