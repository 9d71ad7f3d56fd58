// The preview list of the tabular import windows over the preview rows: the
// cells as read on the alternating row background, a refused cell bold on
// light red with the check's message as its tip, a row that replaces an
// existing model in blue.
#pragma once

#include "exchange/TabellenImport.h"

#include <QAbstractTableModel>

class VorschauModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit VorschauModell(QObject *parent = nullptr);

    Vorschau &Daten() { return m_vorschau; }
    // Shows the rows and marks as they are now.
    void Neu(Vorschau vorschau);
    void Geaendert();
    // Removes the rows, given in any order.
    void Entferne(QList<int> zeilen);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Vorschau m_vorschau;
};
