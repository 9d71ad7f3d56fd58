// The main window while the collection's model list is not there yet: an
// empty window whose closing quits the program while GlobaleDaten::AutoBeenden is set.
#pragma once

#include <QMainWindow>

class LeeresHauptfenster : public QMainWindow
{
    Q_OBJECT
public:
    explicit LeeresHauptfenster(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
