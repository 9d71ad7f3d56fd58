/*
 * Shows one picture in a scrollable window of its own. The canvas paints the picture shifted by
 * the two scroll bars' values, and any change of either bar repaints it. The constructor builds
 * the menu bar, canvas and bars, restores the rectangle stored under "Vollbild" and lays them out.
 * SetzeBild then keeps the picture, caps and fits the window size to it and renames the
 * Window-menu entry. Anordnen places the children on each resize and recomputes the scroll ranges
 * from the picture and canvas sizes, and closing stores the rectangle again.
 */
#include "EinzelFenster.h"

#include "core/Lokalisierung.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterMenue.h"
#include "widgets/FensterRoutinen.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {
// Room the vertical bar and the horizontal bar add to the picture when SetzeBild works out the
// largest window size.
constexpr int ScrollVertBreite = 16;
constexpr int ScrollHoriHoehe = 17;
// Every window of this kind loads and stores its rectangle under this one key, so a new window
// opens where the last one was closed.
const QString FensterKey = u"Vollbild"_s;
} // namespace

// Draws the visible part of the picture, shifted by the scroll bars.
class EinzelFenster::Leinwand : public QWidget
{
public:
    explicit Leinwand(EinzelFenster *window) : QWidget(window), m_window(window) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Until SetzeBild runs there is no picture, and the canvas shows only its auto-filled
        // background.
        if (m_window->m_aktBild.isNull())
            return;
        QPainter painter(this);
        // Negative offsets scroll the picture. With a horizontal value of 30, picture column 30
        // lands on the canvas's left edge, and whatever lies outside the canvas is clipped.
        painter.drawImage(QPoint(-m_window->m_scrollHori->value(), -m_window->m_scrollVert->value()),
                          m_window->m_aktBild);
    }

private:
    EinzelFenster *m_window;
};

QString EinzelFenster::ResFensterTitel()
{
    return Lokalisiert("EinzelFenster.ResFensterTitel", u"Full picture"_s);
}

EinzelFenster::EinzelFenster(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ResFensterTitel());
    setMinimumSize(100, 100);
    setMaximumSize(32000, 32000);
    resize(429, 193);

    // This may be null. When it is, MenueHoehe gives 0, the canvas starts at the top and the
    // keyboard close action below is added instead.
    m_menueLeiste = WidgetDienste::Menue()->MenueLeiste(this);
    m_anzeige = new Leinwand(this);
    m_anzeige->setObjectName(u"Anzeige"_s);
    m_anzeige->setFocusPolicy(Qt::NoFocus);
    m_anzeige->setAutoFillBackground(true);
    m_scrollVert = new QScrollBar(Qt::Vertical, this);
    m_scrollVert->setObjectName(u"ScrollVert"_s);
    // The range stays 0 to 0 until CalcScrollbars sets the maximum from the picture.
    m_scrollVert->setRange(0, 0);
    m_scrollVert->setSingleStep(2);
    m_scrollVert->setPageStep(20);
    m_scrollHori = new QScrollBar(Qt::Horizontal, this);
    m_scrollHori->setObjectName(u"ScrollHori"_s);
    m_scrollHori->setRange(0, 0);
    m_scrollHori->setSingleStep(5);
    m_scrollHori->setPageStep(50);
    for (QScrollBar *bar : {m_scrollVert, m_scrollHori})
        connect(bar, &QScrollBar::valueChanged, m_anzeige, qOverload<>(&QWidget::update));

    if (m_menueLeiste) {
        // The window's own height is the designed one below the menu bar.
        resize(width(), height() + MenueHoehe());
    } else {
        // Without the shared menu bar the window still closes from the keyboard.
        auto *close = new QAction(this);
        close->setShortcut(QKeySequence::Close);
        connect(close, &QAction::triggered, this, &QWidget::close);
        addAction(close);
    }

    // LadeFensterInfo restores the stored rectangle and adds the Window-menu entry under the
    // current title. Anordnen then lays out for the restored size.
    DialogHilfsroutinen::DialogPrepare(this);
    FensterRoutinen::LadeFensterInfo(this, FensterKey);
    Anordnen();
}

void EinzelFenster::SetzeBild(const QImage &picture, const QString &name)
{
    m_aktBild = picture;
    // A picture smaller than the minimum size keeps the minimum.
    const QSize maximum(std::max(minimumWidth(), picture.width() + ScrollVertBreite),
                        std::max(minimumHeight(), picture.height() + ScrollHoriHoehe + MenueHoehe()));
    // Example without a menu bar: an 800x600 picture gives a maximum of 816x617, while a 50x40
    // picture gives 100x100 from the minimum size.
    setMaximumSize(maximum);
    // Only the primary screen is checked. A side that is not smaller than the screen keeps its
    // current length.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QSize size = this->size();
    if (maximum.width() < screen.width())
        size.setWidth(maximum.width());
    if (maximum.height() < screen.height())
        size.setHeight(maximum.height());
    resize(size);
    Anordnen(); // a hidden window gets its resize event only when shown
    if (!name.isEmpty()) {
        // The menu finds entries by title, so the entry is removed under the old title and added
        // again under the new one.
        WidgetDienste::Menue()->FensterMenueDelete(windowTitle());
        setWindowTitle(windowTitle() + u" ("_s + name + u')');
        WidgetDienste::Menue()->FensterMenueAdd(windowTitle());
    }
}

bool EinzelFenster::FensterBefehl(const QString &name)
{
    // Any other command returns false and is left to the menu bar's dispatch.
    if (name != u"AblageSchliessen")
        return false;
    close();
    return true;
}

int EinzelFenster::MenueHoehe() const
{
    return m_menueLeiste ? m_menueLeiste->sizeHint().height() : 0;
}

void EinzelFenster::CalcScrollbars()
{
    // Example: an 800-pixel-wide picture on a 500-pixel-wide canvas gives a maximum of 300, so at
    // 300 the picture's right edge meets the canvas's. A narrower picture gives 0.
    const int horizontal = m_aktBild.isNull() ? 0 : std::max(0, m_aktBild.width() - m_anzeige->width());
    const int vertical = m_aktBild.isNull() ? 0 : std::max(0, m_aktBild.height() - m_anzeige->height());
    m_scrollHori->setMaximum(horizontal); // a value above the maximum comes down to it
    m_scrollVert->setMaximum(vertical);
}

void EinzelFenster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Anordnen();
}

void EinzelFenster::Anordnen()
{
    const int oben = MenueHoehe();
    const int w = width();
    const int h = height() - oben;
    if (m_menueLeiste)
        m_menueLeiste->setGeometry(0, 0, w, oben);
    // Example for 429x193 without a menu bar: the canvas is 414x179 at (0, 0), the vertical bar is
    // at (414, 0) and 16x179, and the horizontal bar is at (-1, 178) and 416x17.
    m_anzeige->setGeometry(0, oben, w - 15, h - 14);
    m_scrollVert->setGeometry(w - 15, oben, ScrollVertBreite, h - 14);
    m_scrollHori->setGeometry(-1, oben + h - 15, w - 13, ScrollHoriHoehe);
    // This runs after the canvas has its new size, because the ranges depend on that size.
    CalcScrollbars();
    m_anzeige->update();
}

void EinzelFenster::closeEvent(QCloseEvent *event)
{
    // The rectangle is stored before the base close, so it is the window's last geometry, and the
    // Window-menu entry is removed under the current title.
    FensterRoutinen::SpeichereFensterInfo(this, FensterKey);
    QWidget::closeEvent(event);
}
