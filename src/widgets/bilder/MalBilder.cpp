// Draws the program's pictures and wait-cursor frames into a folder at build
// time; the build puts them into the application's resources. Pictures shown
// with white transparent are drawn on white.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Shared by several pictures, so the lettering, the locomotive and the icons match in colour.
const QColor Dunkelblau(20, 50, 110);
const QColor Rotbraun(150, 40, 30);

using Malen = std::function<void(QPainter &, const QSize &)>;

// Picks a format with alpha only when the ground colour is partly transparent, fills the image
// with it, lets the callback draw, then writes ordner/name with the file type taken from the
// name's suffix. On failure it prints the path and returns false.
bool speichern(const QString &ordner, const QString &name, QSize groesse, const QColor &grund, const Malen &malen)
{
    QImage bild(groesse, grund.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bild.fill(grund);
    {
        QPainter painter(&bild);
        painter.setRenderHint(QPainter::Antialiasing);
        malen(painter, groesse);
    }
    const QString pfad = QDir(ordner).filePath(name);
    if (!bild.save(pfad)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
        return false;
    }
    return true;
}

// A filled arrow pointing right inside the rectangle, turned by the angle.
void pfeil(QPainter &p, const QSize &g, qreal winkel, const QColor &farbe)
{
    // Moving the origin to the centre makes the rotation turn the arrow about the middle of the
    // picture.
    p.translate(g.width() / 2.0, g.height() / 2.0);
    p.rotate(winkel);
    // The arrow reaches 42 % of the size from the centre each way: for 24×24 that is 10.08 px,
    // which leaves a margin of about 2 px.
    const qreal w = g.width() * 0.42;
    const qreal h = g.height() * 0.42;
    QPainterPath pfad;
    // The outline starts at the tip, runs back to the head's base at -0.1w, and narrows to a shaft
    // of half-height 0.4h that ends at -w.
    pfad.moveTo(w, 0);
    pfad.lineTo(-w * 0.1, -h);
    pfad.lineTo(-w * 0.1, -h * 0.4);
    pfad.lineTo(-w, -h * 0.4);
    pfad.lineTo(-w, h * 0.4);
    pfad.lineTo(-w * 0.1, h * 0.4);
    pfad.lineTo(-w * 0.1, h);
    pfad.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(pfad);
}

// A plain triangle pointing the way of the angle.
void dreieck(QPainter &p, const QSize &g, qreal winkel, const QColor &farbe)
{
    p.translate(g.width() / 2.0, g.height() / 2.0);
    p.rotate(winkel);
    // For a 12 px picture r is 4.8: the tip sits 4.8 px ahead of the centre, and the base runs
    // 2.88 px behind it, spanning ±4.8 px.
    const qreal r = g.width() * 0.4;
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPolygon(QPolygonF({QPointF(r, 0), QPointF(-r * 0.6, -r), QPointF(-r * 0.6, r)}));
}

void aboutbild(QPainter &p, const QSize &bild)
{
    // Laid out 360 wide and scaled to the picture's width, so the whole
    // locomotive shows; the sky takes what height is left.
    const qreal s = bild.width() / 360.0;
    p.scale(s, s);
    const QSize g(360, qCeil(bild.height() / s));
    QLinearGradient himmel(0, 0, 0, g.height());
    himmel.setColorAt(0, QColor(120, 170, 230));
    himmel.setColorAt(1, QColor(220, 235, 250));
    p.fillRect(QRect(QPoint(0, 0), g), himmel);
    // A 40-unit band of ground along the bottom; the rails and locomotive below are placed
    // relative to the bottom, so they stay on it whatever the height.
    p.fillRect(0, g.height() - 40, g.width(), 40, QColor(110, 150, 80));
    // Rails and sleepers.
    p.setPen(QPen(QColor(90, 70, 50), 4));
    // Sleepers are 6 units long and start every 14 units.
    for (int x = 0; x < g.width(); x += 14)
        p.drawLine(x, g.height() - 22, x + 6, g.height() - 22);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(0, g.height() - 26, g.width(), g.height() - 26);
    // A small locomotive.
    p.setPen(Qt::NoPen);
    p.setBrush(Dunkelblau);
    p.drawRect(90, g.height() - 90, 150, 50);
    p.drawRect(200, g.height() - 120, 50, 80);
    p.setBrush(Rotbraun);
    p.drawRect(110, g.height() - 112, 18, 22);
    p.setBrush(QColor(240, 240, 200));
    p.drawRect(210, g.height() - 110, 30, 22);
    p.setBrush(QColor(30, 30, 30));
    // Three wheels of radius 14, centred 36 units above the bottom, so they touch the rails drawn
    // 26 units up.
    for (int x : {115, 160, 215})
        p.drawEllipse(QPoint(x, g.height() - 36), 14, 14);
    p.setPen(Qt::white);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(30);
    schrift.setBold(true);
    p.setFont(schrift);
    p.drawText(QRect(0, 12, g.width(), 40), Qt::AlignCenter, QStringLiteral("Mac-Quil"));
}

void schriftzug(QPainter &p, const QSize &g, const QColor &farbe)
{
    QFont schrift(QStringLiteral("DejaVu Sans"));
    // Integer arithmetic: a 38 px strip gets 228 / 10 = 22 px letters.
    schrift.setPixelSize(g.height() * 6 / 10);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(farbe);
    p.drawText(QRect(QPoint(0, 0), g), Qt::AlignCenter, QStringLiteral("Mac-Quil"));
}

void kalender(QPainter &p, const QSize &g)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 250, 240));
    // The half-pixel offsets put the 1 px outline on pixel centres, so antialiasing keeps it
    // sharp.
    p.drawRect(QRectF(1.5, 2.5, g.width() - 3, g.height() - 4));
    p.fillRect(QRectF(2, 3, g.width() - 4, 4), Rotbraun);
    p.setPen(QPen(Qt::darkGray, 1));
    // A dot grid 3 px apart below the red band. For 16×16, y takes 9 and 12 and x takes 4, 7 and
    // 10, which gives six dots.
    for (int y = 9; y < g.height() - 2; y += 3)
        for (int x = 4; x < g.width() - 3; x += 3)
            p.drawPoint(x, y);
}

void brief(QPainter &p, const QSize &g)
{
    p.setPen(QPen(Dunkelblau, 1.2));
    p.setBrush(QColor(235, 240, 250));
    const QRectF r(1.5, 3.5, g.width() - 3, g.height() - 7);
    p.drawRect(r);
    // The envelope flap: a V from both top corners to 1 px below the centre.
    p.drawPolyline(QPolygonF({r.topLeft(), QPointF(r.center().x(), r.center().y() + 1), r.topRight()}));
}

void globus(QPainter &p, const QSize &g)
{
    const QRectF r(1.5, 1.5, g.width() - 3, g.height() - 3);
    p.setPen(QPen(Dunkelblau, 1.2));
    p.setBrush(QColor(170, 210, 240));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    // One meridian: the outline narrowed by 30 % of the width on each side.
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void zahnrad(QPainter &p, const QSize &g)
{
    p.translate(g.width() / 2.0, g.height() / 2.0);
    const qreal r = g.width() * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    // Eight teeth, 45° apart. Each reaches from 0.85r to 1.45r out, so it sticks 0.45r past the
    // body; for 24 px, r is 7.2.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45);
        p.drawRect(QRectF(-r * 0.25, -r * 1.45, r * 0.5, r * 0.6));
        p.restore();
    }
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), r * 0.4, r * 0.4);
}

// One frame of the spinning wait cursor: eight spokes, the bright one moved on per frame.
void warteCursor(QPainter &p, const QSize &g, int frame)
{
    p.translate(g.width() / 2.0, g.height() / 2.0);
    for (int i = 0; i < 8; ++i) {
        // abstand is the spoke's distance behind the bright spoke. Adding 24 keeps the left side
        // of % non-negative for frames 0 to 2, and each frame moves the bright spoke 3 places
        // (135°). Alpha falls by 28 per step, from 255 down to 59 at abstand 7.
        const int abstand = (i - frame * 3 + 24) % 8;
        p.setPen(QPen(QColor(30, 30, 30, 255 - abstand * 28), 3, Qt::SolidLine, Qt::RoundCap));
        p.save();
        p.rotate(i * 45);
        // The spokes run from 5 to 12 px off the centre, well inside the 32 px frame.
        p.drawLine(QPointF(0, -5), QPointF(0, -12));
        p.restore();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Lets the tool run without a display; a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text with QPainter needs a QGuiApplication, so it is created before any picture.
    QGuiApplication anwendung(argc, argv);
    // Exit 2 means wrong usage, 1 means some picture failed to save, 0 means all were written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    // Creates the folder together with any missing parents; if that fails, the saves below fail
    // and report it.
    QDir().mkpath(ordner);
    const QColor weiss(Qt::white);
    // A fully transparent ground makes speichern choose a format with alpha, which the PNG cursor
    // frames keep.
    const QColor leer(0, 0, 0, 0);
    const QColor pfeilFarbe(40, 80, 160);
    // Combining with &= still attempts every picture after a failure, while the exit code reports
    // any failure.
    bool ok = true;
    // The About box's picture and lettering at the size of their places.
    ok &= speichern(ordner, "Aboutbild.bmp", {241, 177}, weiss, aboutbild);
    ok &= speichern(ordner, "SchriftzugMac.bmp", {198, 38}, weiss, [](QPainter &p, const QSize &g) { schriftzug(p, g, Dunkelblau); });
    ok &= speichern(ordner, "SchriftzugWin.bmp", {198, 38}, weiss, [](QPainter &p, const QSize &g) { schriftzug(p, g, Rotbraun); });
    ok &= speichern(ordner, "SchriftzugLin.bmp", {198, 38}, weiss, [](QPainter &p, const QSize &g) { schriftzug(p, g, QColor(30, 100, 40)); });
    ok &= speichern(ordner, "KalenderIcon.bmp", {16, 16}, weiss, kalender);
    ok &= speichern(ordner, "LinksPfeilGross.bmp", {24, 24}, weiss, [&](QPainter &p, const QSize &g) { pfeil(p, g, 180, pfeilFarbe); });
    ok &= speichern(ordner, "RechtsPfeilGross.bmp", {24, 24}, weiss, [&](QPainter &p, const QSize &g) { pfeil(p, g, 0, pfeilFarbe); });
    ok &= speichern(ordner, "Linkspfeil.bmp", {12, 12}, weiss, [](QPainter &p, const QSize &g) { dreieck(p, g, 180, Qt::black); });
    ok &= speichern(ordner, "Rechtspfeil.bmp", {12, 12}, weiss, [](QPainter &p, const QSize &g) { dreieck(p, g, 0, Qt::black); });
    ok &= speichern(ordner, "Hochpfeil.bmp", {12, 12}, weiss, [](QPainter &p, const QSize &g) { dreieck(p, g, -90, Qt::black); });
    ok &= speichern(ordner, "Tiefpfeil.bmp", {12, 12}, weiss, [](QPainter &p, const QSize &g) { dreieck(p, g, 90, Qt::black); });
    ok &= speichern(ordner, "MailIcon.bmp", {16, 16}, weiss, brief);
    ok &= speichern(ordner, "WebIcon.bmp", {16, 16}, weiss, globus);
    ok &= speichern(ordner, "ErsatzteilBild.bmp", {24, 24}, weiss, zahnrad);
    ok &= speichern(ordner, "navnextmask.bmp", {10, 10}, weiss, [](QPainter &p, const QSize &g) { dreieck(p, g, 0, Qt::darkGray); });
    // Frames are written as WarteCursor1.png to WarteCursor3.png.
    for (int frame = 0; frame < 3; ++frame) {
        ok &= speichern(ordner, QStringLiteral("WarteCursor%1.png").arg(frame + 1), {32, 32}, leer,
                        [frame](QPainter &p, const QSize &g) { warteCursor(p, g, frame); });
    }
    return ok ? 0 : 1;
}
