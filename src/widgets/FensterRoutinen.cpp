/*
 * Stores and restores window rectangles, list column widths and the help viewer's rectangle
 * through the WidgetEinstellungen service, and touches no store when there is none. Loading moves
 * a window only to a point inside some screen's usable area, and only where the platform lets
 * programs place windows. It then marks the key open and adds the Window-menu entry, and storing
 * removes that entry again. Column widths are kept as comma-separated numbers, and a text that
 * does not match the column count gives way to equal widths raised to each heading's width.
 */
#include "FensterRoutinen.h"

#include "core/GlobaleDaten.h"
#include "widgets/FensterMenue.h"
#include "widgets/WidgetEinstellungen.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace UniHelpGlobals {
// These defaults hold until LadeHilfeFensterPos reads stored values.
int UHelpLeft = 50;
int UHelpTop = 80;
int UHelpWidth = 600;
int UHelpHeight = 350;
} // namespace UniHelpGlobals

namespace FensterRoutinen {

namespace {

// Display servers that place windows themselves ignore a requested position.
bool KannFensterPlatzieren()
{
    return !QGuiApplication::platformName().startsWith(u"wayland"_s);
}

QList<QRect> NutzbareFlaechen()
{
    QList<QRect> areas;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas.append(screen->availableGeometry());
    return areas;
}

void Lade(QWidget *window, const QString &key, bool withSize)
{
    WidgetEinstellungen *settings = WidgetDienste::Einstellungen();
    if (!settings)
        return;
    int left = 0, top = 0, width = 0, height = 0;
    // With nothing stored the designed geometry stays, but the window is still marked open and
    // listed.
    if (settings->GetFensterInfo(key, left, top, width, height)) {
        QRect rect = window->geometry();
        // A stored point that is no longer on any screen, such as one on a removed monitor, is
        // ignored, and the size is still restored.
        if (IsInScreen(left, top) && KannFensterPlatzieren())
            rect.moveTo(left, top);
        if (withSize) {
            // Example: a stored width of 50 with a minimum width of 100 gives 100.
            rect.setWidth(std::max(window->minimumWidth(), width));
            rect.setHeight(std::max(window->minimumHeight(), height));
        }
        window->setGeometry(rect);
    }
    settings->SetOffen(key);
    WidgetDienste::Menue()->FensterMenueAdd(window->windowTitle());
}

} // namespace

void LadeFensterInfo(QWidget *window, const QString &key)
{
    Lade(window, key, true);
}

void LadeDialogInfo(QWidget *window, const QString &key)
{
    Lade(window, key, false);
}

void SpeichereFensterInfo(QWidget *window, const QString &key)
{
    if (WidgetEinstellungen *settings = WidgetDienste::Einstellungen()) {
        const QRect rect = window->geometry();
        settings->SetFensterInfo(key, rect.left(), rect.top(), rect.width(), rect.height());
        // The open flag is cleared only while window state is being kept.
        if (GlobaleDaten::FensterStatusSpeichern) {
            settings->ResetOffen(key);
            WidgetDienste::Menue()->AktualisiereMenues();
        }
    }
    // This runs even without a settings service, so the Window-menu entry always goes.
    WidgetDienste::Menue()->FensterMenueDelete(window->windowTitle());
}

bool IsInScreen(const QList<QRect> &areas, int left, int top)
{
    return std::any_of(areas.cbegin(), areas.cend(), [&](const QRect &a) {
        // The test is half-open. An area at x 0 with width 1920 accepts left values from 0 to
        // 1919, but not 1920.
        return a.x() <= left && left < a.x() + a.width() && a.y() <= top && top < a.y() + a.height();
    });
}

bool IsInScreen(int left, int top)
{
    return IsInScreen(NutzbareFlaechen(), left, top);
}

QList<int> SpaltenBreiten(const QString &widths, int columns, int listWidth, const QList<int> &minimum)
{
    if (columns <= 0)
        return {};
    const QStringList fields = widths.isEmpty() ? QStringList() : widths.split(u',');
    // Example for 3 columns: "120, 80,200" gives 120, 80, 200. "120,x,200", or a text with two
    // fields, falls back to equal widths, and a negative number becomes 0.
    if (fields.size() == columns) {
        QList<int> result;
        bool usable = true;
        for (const QString &field : fields) {
            bool ok = false;
            const int w = field.trimmed().toInt(&ok);
            usable = usable && ok; // "*" and "%" entries never come from the store
            result.append(std::max(0, w));
        }
        if (usable)
            return result;
    }
    // Example: a list width of 415 with 3 columns leaves 400, so the widths are 133, 133 and 134,
    // with the remainder going to the last column. A minimum list of {150} raises the first to
    // 150.
    const int available = std::max(0, listWidth - 15);
    const int each = available / columns;
    QList<int> result(columns, each);
    result.last() = available - (columns - 1) * each;
    for (int i = 0; i < std::min<qsizetype>(columns, minimum.size()); ++i)
        result[i] = std::max(result[i], minimum[i]);
    return result;
}

QList<int> UeberschriftBreiten(const QTableView *list)
{
    QList<int> result;
    const QAbstractItemModel *model = list->model();
    const QHeaderView *header = list->horizontalHeader();
    if (!model)
        return result;
    const QFontMetrics metrics(header->font());
    // The heading's margins on both sides and room for the sort mark.
    const int extra = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
        + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
    for (int i = 0; i < model->columnCount(); ++i)
        result.append(metrics.horizontalAdvance(model->headerData(i, Qt::Horizontal).toString()) + extra);
    return result;
}

void TesteSpaltenWerte(QTableView *list, const QString &widths)
{
    // Without a model there are no columns, so no widths are set.
    const int columns = list->model() ? list->model()->columnCount() : 0;
    const QList<int> result = SpaltenBreiten(widths, columns, list->width(), UeberschriftBreiten(list));
    for (int i = 0; i < result.size(); ++i)
        list->setColumnWidth(i, result[i]);
}

void SetzeSpaltenWerte(const QString &key, int index, QTableView *list)
{
    QString widths;
    if (WidgetEinstellungen *settings = WidgetDienste::Einstellungen())
        settings->GetFensterWert(key, index, widths);
    TesteSpaltenWerte(list, widths);
}

void SpeichereSpaltenWerte(const QString &key, int index, const QTableView *list)
{
    WidgetEinstellungen *settings = WidgetDienste::Einstellungen();
    if (!settings || !list->model())
        return;
    QStringList widths;
    for (int i = 0; i < list->model()->columnCount(); ++i)
        widths.append(QString::number(list->columnWidth(i)));
    settings->SetFensterWert(key, index, widths.join(u','));
}

void LadeHilfeFensterPos()
{
    using namespace UniHelpGlobals;
    if (WidgetEinstellungen *settings = WidgetDienste::Einstellungen())
        settings->GetHilfePositionen(UHelpWidth, UHelpHeight, UHelpTop, UHelpLeft);
    // A stored position off every screen is replaced by 10, 50, and the stored size is kept.
    if (!IsInScreen(UHelpLeft, UHelpTop)) {
        UHelpLeft = 10;
        UHelpTop = 50;
    }
}

void SpeichereHilfeFensterPos()
{
    using namespace UniHelpGlobals;
    if (WidgetEinstellungen *settings = WidgetDienste::Einstellungen())
        settings->SetHilfePositionen(UHelpWidth, UHelpHeight, UHelpTop, UHelpLeft);
}

} // namespace FensterRoutinen
