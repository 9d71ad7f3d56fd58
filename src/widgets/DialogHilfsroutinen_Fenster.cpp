// Dialog preparation, the animated wait cursor and list helpers.
#include "DialogHilfsroutinen.h"

#include "core/Lokalisierung.h"
#include "widgets/WidgetEinstellungen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace DialogHilfsroutinen {

namespace {

int g_aktWarteCursor = 0;

// One frame of the wait cursor: a ring of dots with the bright dot moved on
// by a third of the ring per frame.
QCursor ErzeugeWarteCursor(int frame)
{
    constexpr int size = 24;
    constexpr int dots = 9;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < dots; ++i) {
        const double angle = 2 * M_PI * i / dots;
        const QPointF centre(size / 2.0 + 8 * std::cos(angle), size / 2.0 + 8 * std::sin(angle));
        const bool bright = (i + dots - frame * 3) % dots < 3;
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(bright ? QColor(0, 0, 0) : QColor(150, 150, 150));
        painter.drawEllipse(centre, 2.5, 2.5);
    }
    return QCursor(pixmap, size / 2, size / 2);
}

const QCursor &WarteCursorBild(int frame)
{
    static const QCursor frames[] = {ErzeugeWarteCursor(0), ErzeugeWarteCursor(1), ErzeugeWarteCursor(2)};
    return frames[frame - 1];
}

} // namespace

void DialogPrepare(QWidget *window, QPushButton *, QPushButton *)
{
    if (!window || !WidgetDienste::Einstellungen())
        return;
    const auto buttons = window->findChildren<QToolButton *>();
    for (QToolButton *button : buttons)
        button->setFocusPolicy(Qt::NoFocus);
}

OkAbbrechenKnoepfe NeueOkAbbrechen(QDialog *dialog, const QRect &ok, const QRect &cancel, const QString &cancelName)
{
    auto *cancelButton = new QPushButton(Lokalisiert("Resourcen.ResAbbrechen", QStringLiteral("Cancel")), dialog);
    cancelButton->setObjectName(cancelName);
    cancelButton->setGeometry(cancel);
    cancelButton->setAutoDefault(false);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *okButton = new QPushButton(QStringLiteral("OK"), dialog);
    okButton->setObjectName(QStringLiteral("OK"));
    okButton->setGeometry(ok);
    okButton->setDefault(true);
    return {okButton, cancelButton};
}

QCursor WarteCursorSet(QTimer &timer)
{
    g_aktWarteCursor = 1;
    timer.setSingleShot(false);
    timer.start();
    return WarteCursorBild(1);
}

QCursor WarteCursorNext()
{
    g_aktWarteCursor = g_aktWarteCursor == 1 ? 2 : g_aktWarteCursor == 2 ? 3 : 1;
    return WarteCursorBild(g_aktWarteCursor);
}

std::optional<QCursor> WarteCursorReset(QTimer &timer)
{
    timer.stop();
    return std::nullopt;
}

int AktWarteCursor()
{
    return g_aktWarteCursor;
}

void SetzeAppCursor(const std::optional<QCursor> &cursor)
{
    if (!cursor) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor()) {
        QApplication::changeOverrideCursor(*cursor);
    } else {
        QApplication::setOverrideCursor(*cursor);
    }
}

bool ListSprung(const QString &key, QAbstractItemView *list)
{
    QAbstractItemModel *model = list->model();
    if (!model || key.size() != 1)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString text = index.data().toString();
        if (!text.isEmpty() && text.at(0).toCaseFolded() == key.at(0).toCaseFolded()) {
            list->scrollTo(index, QAbstractItemView::PositionAtTop);
            list->viewport()->update();
            return true;
        }
    }
    return false;
}

void SetNichtSortieren(QTableView *list)
{
    list->setSortingEnabled(false);
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->horizontalHeader()->setSectionsClickable(false);
}

void SetzeLetztKategorie(const std::array<QComboBox *, 5> &popups, std::array<int, 6> &choices)
{
    for (int k = 0; k < 5; ++k)
        choices[k + 1] = popups[k] ? popups[k]->currentIndex() : -1;
}

void SetzeLetztKategorie(int value, std::array<int, 6> &choices)
{
    for (int k = 1; k <= 5; ++k)
        choices[k] = value;
}

std::optional<QColor> ListenHintergrund(int row)
{
    WidgetEinstellungen *settings = WidgetDienste::Einstellungen();
    if (row % 2 != 0 || !settings || !settings->GetListHintergrund())
        return std::nullopt;
    return settings->GetListFarbe();
}

} // namespace DialogHilfsroutinen
