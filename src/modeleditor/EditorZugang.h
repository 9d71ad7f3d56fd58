// What the parts of the model editor (its pictures, documents and dependent
// lists) reach of the window they sit in: the events its controls report to
// the handlers registered by name, and a narrow access to the window itself.
// A part owns its state and knows nothing else of the window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class Connection;
class QAbstractItemView;
class QEvent;
class QPainter;
class QWidget;

namespace ModellEditor {

// The events controls report to the window.
enum class Ereignis : quint8 {
    Action, Change, Open, TextChange, GotFocus, LostFocus, SelChange, DoubleClick, Up, Down, MouseDown, KeyDown,
    CellTextChange, CellLostFocus, Paint, DropObject, DragEnter, Error, DownloadComplete, ReceiveProgress,
};
QString EreignisName(Ereignis ereignis);

// One event as a handler receives it: the control first, then what the
// event carries.
struct EreignisDaten {
    QObject *steuer = nullptr;
    int index = -1;                    // the member's index in its array
    Ereignis art = Ereignis::Action;
    QEvent *qt = nullptr;              // the key, mouse, focus, paint or drag event behind it
    QPoint ort;                        // MouseDown: relative to the control
    QString taste;                     // KeyDown: the key as text
    int zeile = -1;                    // CellTextChange, CellLostFocus
    int spalte = -1;
    QPainter *maler = nullptr;         // Paint
    int code = 0;                      // Error: the error code; DownloadComplete: the HTTP status
    QUrl adresse;                      // DownloadComplete
    QString datei;                     // DownloadComplete: the file written
    qint64 empfangen = 0, gesamt = 0;  // ReceiveProgress
};

// A handler: true takes a MouseDown or KeyDown from the control, or refuses
// a drag (DragEnter); ignored for other events.
using Handler = std::function<bool(EreignisDaten &)>;

// The window as every part sees it: the parent of the part's dialogs and
// messages, its controls by name (an array member with its index), and its
// handler table ("<control>_<event>", names ignoring case).
struct FensterZugang {
    QWidget *fenster = nullptr;
    std::function<QObject *(QStringView name, int index)> steuer;
    std::function<void(const QString &name, Handler handler)> setzeHandler;

    template <class T>
    T *Hole(QStringView name, int index = -1) const
    {
        return qobject_cast<T *>(steuer(name, index));
    }
};

// What a part that writes dependent rows of the model needs besides: the
// model's ID, the database, a failed write's message on the window, and the
// window refreshed (fields re-tested, lists rebuilt) after a write.
struct DatenZugang : FensterZugang {
    std::function<QString()> modellId;
    std::function<Connection *()> datenbank;
    std::function<void(const QString &text)> melde;
    std::function<void()> aktualisiere;
};

// A list being filled shows its busy wheel and the wait cursor; at the end
// they go.
void FuellBeginn(const FensterZugang &zugang, QWidget *liste, QStringView rad);
void FuellEnde(const FensterZugang &zugang, QWidget *liste, QStringView rad);
// Asks, then deletes the selected rows of the list from the bottom up as one
// transaction, says so on the window when that failed and was rolled back,
// and refreshes the window.
bool LoescheMarkierte(const DatenZugang &zugang, const QAbstractItemView *liste,
                      const std::function<bool(int zeile)> &loesche);

} // namespace ModellEditor
