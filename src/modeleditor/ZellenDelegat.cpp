#include "ZellenDelegat.h"

QWidget *ZellenDelegat::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (!editor)
        return nullptr;
    m_zellen.insert(editor, index);
    // The entry lives as long as the editor: the view deletes it only after
    // the close has been reported.
    connect(editor, &QObject::destroyed, this, [this, editor] { m_zellen.remove(editor); });
    return editor;
}

QModelIndex ZellenDelegat::Zelle(const QWidget *editor) const
{
    return m_zellen.value(editor);
}
