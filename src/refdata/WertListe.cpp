/*
 * A QListWidget with coloured row backgrounds, single selection and in-place editing. It remembers
 * the row being edited and emits BearbeitungBeendet with that item whenever the editor closes.
 * BeendeBearbeitung forces an open editor to commit and close, so callers read final texts before
 * they save. After SperreApostroph, apostrophe key presses are dropped, both in the list and in
 * the editors it opens.
 */
#include "WertListe.h"

#include "widgets/DialogHilfsroutinen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

class ZeilenHintergrund : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // When ListenHintergrund gives no colour for the row, the style's own background stays.
        if (const auto farbe = DialogHilfsroutinen::ListenHintergrund(index.row()))
            option->backgroundBrush = *farbe;
    }
};

bool IstApostroph(QEvent *event)
{
    // Compares the text the key produces, so an apostrophe is caught whatever key combination
    // typed it.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"'";
}

} // namespace

WertListe::WertListe(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new ZeilenHintergrund(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void WertListe::SperreApostroph()
{
    m_ohneApostroph = true;
}

bool WertListe::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool begonnen = QListWidget::edit(index, trigger, event);
    // The persistent index follows the row if rows move while the editor is open. The filter goes
    // on the line editors found under the viewport, where the list's item editors sit.
    if (begonnen && index.isValid()) {
        m_bearbeitet = index;
        if (m_ohneApostroph)
            for (QLineEdit *editor : viewport()->findChildren<QLineEdit *>())
                editor->installEventFilter(this);
    }
    return begonnen;
}

void WertListe::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QListWidget::closeEditor(editor, hint);
    // The item is fetched before the index is cleared. Clearing first means a later close with no
    // edit started emits nothing. The signal fires for every close, cancelled edits included, with
    // the item's current text.
    QListWidgetItem *eintrag = m_bearbeitet.isValid() ? item(m_bearbeitet.row()) : nullptr;
    m_bearbeitet = QPersistentModelIndex();
    if (eintrag)
        Q_EMIT BearbeitungBeendet(eintrag);
}

void WertListe::BeendeBearbeitung()
{
    // Without an open editor there is nothing to commit.
    if (state() != QAbstractItemView::EditingState)
        return;
    for (QLineEdit *editor : viewport()->findChildren<QLineEdit *>()) {
        if (editor->isHidden())
            continue; // an editor already closed, waiting for its deletion
        // commitData writes the editor's text into the item before closeEditor emits
        // BearbeitungBeendet.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool WertListe::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key press before the line editor sees it.
    if (m_ohneApostroph && IstApostroph(event))
        return true;
    return QListWidget::eventFilter(watched, event);
}

void WertListe::keyPressEvent(QKeyEvent *event)
{
    // An apostrophe is also dropped in the list itself, before the view's own key handling.
    if (m_ohneApostroph && IstApostroph(event))
        return;
    QListWidget::keyPressEvent(event);
}
