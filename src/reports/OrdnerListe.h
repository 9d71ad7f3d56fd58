// The list box with folder rows: the first cell of a row stands indented by
// its depth behind a disclosure arrow on folder rows; a click on the arrow,
// a double click, or Right and Left open and close a folder.
#pragma once

#include "OrdnerListenModell.h"

#include <QTableView>

class OrdnerListe : public QTableView
{
    Q_OBJECT
public:
    explicit OrdnerListe(QWidget *parent = nullptr);

    OrdnerListenModell *Modell() const { return m_modell; }
    // Opens every folder of every level ("+"), with the progress window
    // showing the hint; closes every folder ("-"), leaving the top rows.
    void AlleOeffnen(const QString &hinweis);
    void AlleSchliessen();
    // The width a column needs for its heading and the texts of every row
    // (the view's own hint looks only at the rows on screen).
    int InhaltsBreite(int spalte) const;
    // Width of the arrow and of one step of depth.
    static constexpr int Einzug = OrdnerListenModell::Einzug;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    OrdnerListenModell *m_modell;
};
