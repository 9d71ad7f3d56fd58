// The yield of a run the user may stop (printing, fact sheets, a long
// export): while the run lasts, an event filter on the application lets only
// its stop keys through (Escape, Ctrl+.) and swallows every other input, so
// nothing can re-enter the run; the run asks Abbruch() after each yield.
//
//     AbbrechbarerLauf lauf;
//     for (...) {
//         ...
//         lauf.Yield();
//         if (lauf.Abbruch()) break;
//     }
#pragma once

#include <QObject>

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
    // Whether a stop key was pressed since the run began.
    bool Abbruch() const { return m_abbruch; }

    // Whether the key event is one of the stop keys.
    static bool IstStopTaste(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    qint64 m_letzterYield = -1;
    bool m_abbruch = false;
};
