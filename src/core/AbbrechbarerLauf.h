// The yield of a run the user may stop (printing, fact sheets, a long
// export): while the run lasts, an event filter on the application lets only
// its stop keys through (Escape, Ctrl+.) and swallows every other input, so
// nothing can re-enter the run; the run asks Abbruch() after each yield.
// The clicks of the run's own Cancel button get through (LasseDurch).
//
//     AbbrechbarerLauf lauf;
//     for (...) {
//         ...
//         lauf.Yield();
//         if (lauf.Abbruch()) break;
//     }
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class AbbrechbarerLauf : public QObject
{
public:
    AbbrechbarerLauf();
    ~AbbrechbarerLauf() override;

    AbbrechbarerLauf(const AbbrechbarerLauf &) = delete;
    AbbrechbarerLauf &operator=(const AbbrechbarerLauf &) = delete;

    // Processes pending events, input included, about every 50 ms. A quit
    // requested meanwhile ends the run (throws QuitRequest).
    void Yield();
    // Whether a stop key was pressed since the run began, or Stoppe() called.
    bool Abbruch() const { return m_abbruch; }
    void Stoppe() { m_abbruch = true; }
    // Lets mouse input aimed at the object through: the run's Cancel button
    // and the window that delivers its clicks.
    void LasseDurch(QObject *ziel) { m_durchlass.append(ziel); }

    // Whether the key event is one of the stop keys.
    static bool IstStopTaste(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QList<QPointer<QObject>> m_durchlass;
    qint64 m_letzterYield = -1;
    bool m_abbruch = false;
};
