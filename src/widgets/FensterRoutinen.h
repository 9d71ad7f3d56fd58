// Window memory: position, size, list column widths and the open flag of
// each window under its window key, and the help viewer's rectangle.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QTableView;
class QWidget;

// The help viewer's rectangle while the program runs.
namespace UniHelpGlobals {
extern int UHelpLeft;
extern int UHelpTop;
extern int UHelpWidth;
extern int UHelpHeight;
} // namespace UniHelpGlobals

namespace FensterRoutinen {

// Restores position (only onto a screen) and size (never below the minimum),
// marks the window open and adds its Window-menu entry.
void LadeFensterInfo(QWidget *window, const QString &key);
// The same, keeping the designed size.
void LadeDialogInfo(QWidget *window, const QString &key);
// Stores the rectangle; while windows keep their state also clears the open
// flag and refreshes the menus; removes the Window-menu entry.
void SpeichereFensterInfo(QWidget *window, const QString &key);

// Whether (left, top) lies in the usable area of some screen.
bool IsInScreen(int left, int top);
bool IsInScreen(const QList<QRect> &areas, int left, int top);

// Column widths for a list of the given width: the width text when it has
// one plain number per column, else equal widths that add up to width - 15,
// each at least its minimum (the list then scrolls sideways).
QList<int> SpaltenBreiten(const QString &widths, int columns, int listWidth, const QList<int> &minimum = {});
// The width each column's heading needs to be read whole.
QList<int> UeberschriftBreiten(const QTableView *list);
// Sets the list's widths from the numbered window value "Wert" + key.
void SetzeSpaltenWerte(const QString &key, int index, QTableView *list);
// Applies a width text to the list, or equal widths when it does not fit,
// none narrower than its heading.
void TesteSpaltenWerte(QTableView *list, const QString &widths);
// Stores the list's actual widths joined by "," as "Wert" + key.
void SpeichereSpaltenWerte(const QString &key, int index, const QTableView *list);

// The help viewer's rectangle: loaded at start-up (moved to 10, 50 when off
// every screen), stored at shutdown.
void LadeHilfeFensterPos();
void SpeichereHilfeFensterPos();

} // namespace FensterRoutinen
