/*
 * Implements the picture canvas. SetzeBild stores the picture and drops the scaled copy.
 * paintEvent draws either an empty frame or the picture, placed by ZielRechteck and cached in
 * m_gezeigt. BildAus is the single reader of dropped data, used both to accept a drag and to take
 * the drop, so the two always agree. m_gedrueckt and m_druck carry a left press over to the move
 * that starts a drag out.
 */
#include "LebenBild.h"

#include "core/Resourcen.h"
#include "db/BildSpeicher.h"
#include "menus/CMRoutinen.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <cmath>

LebenBild::LebenBild(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Bild"));
    setAccessibleName(QStringLiteral("Bild"));
    setAcceptDrops(true);
    setToolTip(Resourcen::HlpBildEinsetzen());
}

void LebenBild::SetzeBild(const QImage &bild)
{
    m_bild = bild;
    // The cached copy is cleared, so the next paint scales the new picture.
    m_gezeigt = QImage();
    setToolTip(m_bild.isNull() ? Resourcen::HlpBildEinsetzen() : QString());
    update();
}

// The larger of the two ratios decides. Example: a 400×200 picture on a 198×78 canvas gives rx ≈
// 2.02 and ry ≈ 2.56, so the width becomes lround(400 / 2.564) = 156 and the result is {42, 0,
// 156, 78}, flush right.
QRect LebenBild::ZielRechteck(QSize bild, QSize leinwand)
{
    if (bild.width() <= 0 || bild.height() <= 0 || leinwand.width() <= 0 || leinwand.height() <= 0)
        return {};
    const double rx = double(bild.width()) / leinwand.width();
    const double ry = double(bild.height()) / leinwand.height();
    int breite = leinwand.width();
    int hoehe = leinwand.height();
    if (rx > ry)
        hoehe = int(std::lround(bild.height() / rx));
    else
        breite = int(std::lround(bild.width() / ry));
    return {leinwand.width() - breite, leinwand.height() - hoehe, breite, hoehe};
}

// Image data is preferred over a file, and only the first local file URL is used. A path is
// reported whenever a picture results, even when the picture came from the image data.
QImage LebenBild::BildAus(const QMimeData *daten, QString *pfad)
{
    if (pfad)
        pfad->clear();
    if (!daten)
        return {};
    QString datei;
    for (const QUrl &url : daten->urls())
        if (url.isLocalFile()) {
            datei = url.toLocalFile();
            break;
        }
    QImage bild;
    if (daten->hasImage())
        bild = qvariant_cast<QImage>(daten->imageData());
    if (bild.isNull() && !datei.isEmpty())
        bild = Hilfsroutinen::GetBildByPfad(datei);
    if (!bild.isNull() && pfad)
        *pfad = datei;
    return bild;
}

void LebenBild::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    if (m_bild.isNull()) {
        maler.setPen(Qt::black);
        // The rectangle is shrunk by one pixel on the right and bottom, so the 1-pixel frame stays
        // inside the widget.
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    const QRect ziel = ZielRechteck(m_bild.size(), size());
    if (ziel.isEmpty())
        return;
    // A full-size picture is scaled once per canvas size: the editor repaints
    // the canvas far more often than the picture or the size change.
    const qreal verhaeltnis = devicePixelRatioF();
    // The target size is in device pixels: 156×78 at ratio 2 gives a 312×156 image, which
    // setDevicePixelRatio draws at 156×78 logical pixels.
    const QSize pixel = (QSizeF(ziel.size()) * verhaeltnis).toSize();
    if (m_gezeigt.isNull() || m_gezeigt.size() != pixel || m_gezeigt.devicePixelRatio() != verhaeltnis) {
        m_gezeigt = m_bild.scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_gezeigt.setDevicePixelRatio(verhaeltnis);
    }
    maler.drawImage(ziel.topLeft(), m_gezeigt);
}

void LebenBild::contextMenuEvent(QContextMenuEvent *event)
{
    // A tag of 0, which means nothing was chosen, emits no signal.
    if (const int tag = CMRoutinen::CMBild(!m_bild.isNull(), event->globalPos()))
        Q_EMIT Kontext(tag);
}

void LebenBild::mousePressEvent(QMouseEvent *event)
{
    m_gedrueckt = event->button() == Qt::LeftButton;
    m_druck = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void LebenBild::mouseMoveEvent(QMouseEvent *event)
{
    // A drag starts only after a left press has moved at least startDragDistance by Manhattan
    // length. Clearing m_gedrueckt means one press starts at most one drag.
    if (!m_gedrueckt || m_bild.isNull() || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_druck).manhattanLength() < QApplication::startDragDistance())
        return;
    m_gedrueckt = false;
    auto *drag = new QDrag(this);
    auto *daten = new QMimeData;
    daten->setImageData(m_bild);
    drag->setMimeData(daten);
    // The drag offers only a copy, so the canvas keeps its picture.
    drag->exec(Qt::CopyAction);
}

void LebenBild::dragEnterEvent(QDragEnterEvent *event)
{
    // Content that yields no picture is refused here, so it never reaches dropEvent.
    if (!BildAus(event->mimeData(), nullptr).isNull())
        event->acceptProposedAction();
}

void LebenBild::dropEvent(QDropEvent *event)
{
    QString pfad;
    const QImage bild = BildAus(event->mimeData(), &pfad);
    if (!bild.isNull()) {
        event->acceptProposedAction();
        Q_EMIT Abgelegt(bild, pfad);
    }
    update();
}
