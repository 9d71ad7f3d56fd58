// A list cell drawn as a pop-up field: the cell's text in the frame of a
// pop-up button with its arrow, over the row's background, so the user sees
// that a click on the cell offers a choice.
#pragma once

#include <QStyledItemDelegate>

class PopUpZelle : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
