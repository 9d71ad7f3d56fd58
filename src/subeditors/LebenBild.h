// The picture canvas of the life-cycle editor: the picture scaled whole into
// the canvas against its right and bottom edges, or an empty black frame;
// it takes pictures and local picture files dropped on it and drags its
// picture out once the mouse has moved the drag distance.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMimeData;

class LebenBild : public QWidget
{
    Q_OBJECT
public:
    explicit LebenBild(QWidget *parent = nullptr);

    void SetzeBild(const QImage &bild);
    const QImage &Bild() const { return m_bild; }
    // The picture as the canvas draws it: scaled once for the canvas's size
    // (and pixel ratio), not on every paint. Null while there is no picture
    // or nothing has been painted since the picture or the size changed.
    const QImage &Gezeigt() const { return m_gezeigt; }

    // Where a picture of that size is drawn in a canvas of that size: the
    // whole picture, proportions kept, small ones enlarged, against the
    // right and bottom edges. Empty for a picture without size.
    static QRect ZielRechteck(QSize bild, QSize leinwand);
    // The picture a dropped item offers, with the path of its local file
    // (empty when it carries none); a null picture when it offers none.
    static QImage BildAus(const QMimeData *daten, QString *pfad);

Q_SIGNALS:
    // A picture was dropped; the path names its file, or is empty.
    void Abgelegt(const QImage &bild, const QString &pfad);
    // The context menu's entry (the picture menu's tag).
    void Kontext(int tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QImage m_bild;
    QImage m_gezeigt;
    QPoint m_druck;
    bool m_gedrueckt = false;
};
