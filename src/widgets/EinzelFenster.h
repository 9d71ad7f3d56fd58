// The full-size picture window: one picture at its own size in a resizable,
// scrollable document window of its own, listed in the Window menu. Every
// opening makes a new window; all of them share the window key "Vollbild".
#pragma once

#include <QImage>
#include <QWidget>

class QScrollBar;

class EinzelFenster : public QWidget
{
    Q_OBJECT
public:
    explicit EinzelFenster(QWidget *parent = nullptr);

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

    QImage m_aktBild;
    QWidget *m_anzeige;
    QScrollBar *m_scrollVert;
    QScrollBar *m_scrollHori;
};
