// The editable one-column list of the reference data editors: values edited
// in place, each row carrying its key in the item data, even rows in the
// list colour of the preferences. It reports every ended edit, changed or not.
#pragma once

#include <QListWidget>

class WertListe : public QListWidget
{
    Q_OBJECT
public:
    explicit WertListe(QWidget *parent = nullptr);
    using QListWidget::edit;

    // Ends an edit still open, keeping the typed text (OK pressed meanwhile).
    void BeendeBearbeitung();
    // Swallows the key "'" in the list and in its cell editor.
    void SperreApostroph();

Q_SIGNALS:
    void BearbeitungBeendet(QListWidgetItem *item);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPersistentModelIndex m_bearbeitet;
    bool m_ohneApostroph = false;
};
