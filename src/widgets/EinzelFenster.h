// The full-size picture window: one picture at its own size in a resizable,
// scrollable document window of its own, listed in the Window menu. Every
// opening makes a new window; all of them share the window key "Vollbild".
#pragma once

#include "widgets/FensterMenue.h"

#include <QImage>
#include <QWidget>

class QMenuBar;
class QScrollBar;

// With the shared menu bar of its own; File > Close closes it, and while it is
// in front the database, reorganise, backup and preferences items are off.
class EinzelFenster : public QWidget, public FensterBefehle
{
    Q_OBJECT
public:
    explicit EinzelFenster(QWidget *parent = nullptr);

    bool FensterBefehl(const QString &name) override;

    // Fits the window to the picture where it fits on the main screen and
    // adds the name to the title.
    void SetzeBild(const QImage &picture, const QString &name);

    static QString ResFensterTitel();

    QWidget *Anzeige() const { return m_anzeige; }
    QScrollBar *ScrollVert() const { return m_scrollVert; }
    QScrollBar *ScrollHori() const { return m_scrollHori; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class Leinwand;

    void Anordnen(); // the canvas and scroll bars follow the window's edges
    void CalcScrollbars();

    int MenueHoehe() const;

    QImage m_aktBild;
    QMenuBar *m_menueLeiste;
    QWidget *m_anzeige;
    QScrollBar *m_scrollVert;
    QScrollBar *m_scrollHori;
};
