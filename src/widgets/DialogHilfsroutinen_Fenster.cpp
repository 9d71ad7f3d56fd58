// Dialog preparation, the animated wait cursor and list helpers.
#include "DialogHilfsroutinen.h"

#include "core/Lokalisierung.h"
#include "widgets/Bilder.h"
#include "widgets/WidgetEinstellungen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>


namespace DialogHilfsroutinen {

namespace {

// Current frame (1 to 3) of the wait cursor shared by all windows; it is 0 until WarteCursorSet
// first runs.
int g_aktWarteCursor = 0;

// The frames are the program's pictures; without them (no resources) the
// system's wait cursor stands in.
const QCursor &WarteCursorBild(int frame)
{
    static const QCursor ersatz(Qt::WaitCursor);
    const QCursor *bild = frame == 1 ? Bilder::WarteCursor1()
                        : frame == 2 ? Bilder::WarteCursor2()
                                     : Bilder::WarteCursor3();
    // A missing frame picture falls back to one static system wait cursor.
    return bild ? *bild : ersatz;
}

} // namespace

void DialogPrepare(QWidget *window, QPushButton *, QPushButton *)
{
    // Without a window, or before the settings exist, nothing changes.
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
    // Not auto-default, so Return still presses OK while Cancel has the focus.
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
    // Restarts the caller's timer as a repeating one and shows frame 1.
    timer.setSingleShot(false);
    timer.start();
    return WarteCursorBild(1);
}

QCursor WarteCursorNext()
{
    // Cycles 1, 2, 3, 1; from 0 or any other value it begins again at 1.
    g_aktWarteCursor = g_aktWarteCursor == 1 ? 2 : g_aktWarteCursor == 2 ? 3 : 1;
    return WarteCursorBild(g_aktWarteCursor);
}

std::optional<QCursor> WarteCursorReset(QTimer &timer)
{
    // Stops the animation and returns no cursor, which SetzeAppCursor treats as restoring the
    // arrow; the frame counter is left as it was.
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
        // Pops every stacked override cursor, not just one, so the arrow returns however many were
        // pushed.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else if (QApplication::overrideCursor()) {
        // Replacing the top cursor rather than pushing a new one keeps the stack from growing with
        // each animation frame.
        QApplication::changeOverrideCursor(*cursor);
    } else {
        QApplication::setOverrideCursor(*cursor);
    }
}

bool ListSprung(const QString &key, QAbstractItemView *list)
{
    QAbstractItemModel *model = list->model();
    // Only a single-character key is searched.
    if (!model || key.size() != 1)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString text = index.data().toString();
        // Case folding compares first letters, so key 'b' matches "Berlin"; rows with an empty
        // first cell are skipped.
        if (!text.isEmpty() && text.at(0).toCaseFolded() == key.at(0).toCaseFolded()) {
            list->scrollTo(index, QAbstractItemView::PositionAtTop);
            // Only scrolls and repaints; the current index and the selection are left alone.
            list->viewport()->update();
            return true;
        }
    }
    return false;
}

namespace {

class ListSprungFilter : public QObject
{
public:
    explicit ListSprungFilter(QAbstractItemView *list) : QObject(list), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Navigation keys are swallowed so they cannot move the selection.
            return true;
        default:
            break;
        }
        const QString text = key->text();
        // Non-printing text and key chords with Ctrl or Alt fall through to normal handling.
        if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        ListSprung(text, m_list);
        return true;
    }

private:
    QAbstractItemView *m_list;
};

} // namespace

void InstalliereListSprung(QAbstractItemView *list)
{
    list->installEventFilter(new ListSprungFilter(list));
}

void SetNichtSortieren(QTableView *list)
{
    list->setSortingEnabled(false);
    // Hiding the indicator and making the sections unclickable keeps the header from sorting or
    // showing an arrow.
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->horizontalHeader()->setSectionsClickable(false);
}

QLabel *NeuesEtikett(QWidget *inhalt, const QString &name, const QString &text, const QRect &ort)
{
    auto *etikett = new QLabel(text, inhalt);
    etikett->setObjectName(name);
    // A caption a pixel wider than designed in this font may use the gap after it.
    etikett->setGeometry(ort.x(), ort.y(), std::max(ort.width(), etikett->sizeHint().width()), ort.height());
    return etikett;
}

QComboBox *NeuesPopup(QWidget *inhalt, const QString &name, const QRect &ort, const QString &zugang)
{
    auto *pop = new QComboBox(inhalt);
    pop->setObjectName(name);
    pop->setGeometry(ort);
    // The accessible name is separate from the object name used for lookup.
    pop->setAccessibleName(zugang);
    return pop;
}

void SetzeLetztKategorie(const std::array<QComboBox *, 5> &popups, std::array<int, 6> &choices)
{
    for (int k = 0; k < 5; ++k)
        choices[k + 1] = popups[k] ? popups[k]->currentIndex() : -1;
}

void SetzeLetztKategorie(int value, std::array<int, 6> &choices)
{
    // Sets all five category slots to the same value; element 0 again stays unchanged.
    for (int k = 1; k <= 5; ++k)
        choices[k] = value;
}

std::optional<QColor> ListenHintergrund(int row)
{
    WidgetEinstellungen *settings = WidgetDienste::Einstellungen();
    // Odd rows get no colour, and so do negative rows, since their remainder is -1; all rows get
    // none when the settings are missing or the option is off.
    if (row % 2 != 0 || !settings || !settings->GetListHintergrund())
        return std::nullopt;
    return settings->GetListFarbe();
}

} // namespace DialogHilfsroutinen
