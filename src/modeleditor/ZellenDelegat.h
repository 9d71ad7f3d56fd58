// The item delegate of a list edited in place that knows which cell each of
// its editors edits, also while the editor closes: the view moves its
// current cell on Tab before anyone hears of the close, so the current index
// no longer names the edited row by then.
#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class ZellenDelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // The cell the editor was opened on; invalid for a widget that is no
    // editor of this delegate (or once it is gone).
    QModelIndex Zelle(const QWidget *editor) const;

private:
    mutable QHash<const QWidget *, QPersistentModelIndex> m_zellen;
};
