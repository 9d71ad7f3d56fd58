/*
 * Paints a list cell as a non-editable pop-up field. First the style draws the row's own
 * background and selection, then a combo-box frame with its arrow, inset by one pixel. The cell's
 * text is cut to the width of the field's text area, and the cell's font is used only inside a
 * saved painter state. The view's style is used, or the application's when the cell has no widget.
 */
#include "PopUpZelle.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void PopUpZelle::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem zelle = option;
    initStyleOption(&zelle, index);
    const QWidget *liste = option.widget;
    QStyle *stil = liste ? liste->style() : QApplication::style();
    // The row's background and selection, as in the other cells.
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &zelle, painter, liste);

    QStyleOptionComboBox feld;
    feld.rect = option.rect.adjusted(1, 1, -1, -1);
    feld.palette = option.palette;
    // Only the enabled flag carries over, so the field is never drawn hovered, focused or
    // selected; the row background shows the selection.
    feld.state = option.state & QStyle::State_Enabled;
    feld.direction = option.direction;
    feld.fontMetrics = zelle.fontMetrics;
    feld.frame = true;
    feld.editable = false;
    // The text width comes from the style's edit-field rectangle, so elided text stops before the
    // arrow.
    const QRect text = stil->subControlRect(QStyle::CC_ComboBox, &feld, QStyle::SC_ComboBoxEditField, liste);
    feld.currentText = zelle.fontMetrics.elidedText(zelle.text, Qt::ElideRight, text.width());
    painter->save();
    painter->setFont(zelle.font);
    stil->drawComplexControl(QStyle::CC_ComboBox, &feld, painter, liste);
    stil->drawControl(QStyle::CE_ComboBoxLabel, &feld, painter, liste);
    painter->restore();
}
