// The one progress window of the program: a hint and a bar in a modal frame
// that is shown without waiting, so the caller's loop runs on while the other
// windows are locked, with the animated wait cursor until it closes.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class Fortschritt : public QDialog
{
    Q_OBJECT
public:
    // The open progress window, or a new one, opened and shown at once.
    static Fortschritt *Fenster();

    // Begins a phase: hint, maximum (0: indeterminate bar), rate back to 500.
    void SetzeStart(const QString &hint, int maximum);
    // One counted step, up to the maximum.
    void Weiter();
    // Keeps the window alive: redraws on every (rate + 1)-th call.
    void Bewege();
    void SetzeRefreshRate(int rate);
    void SetzeAktWert(int value);
    // The Cancel button of a run the user may stop, shown below the bar.
    QPushButton *ZeigeAbbrechen();

    QString Hinweis() const;
    int Wert() const;
    int Maximum() const;
    // How often the window was redrawn at once (for the steps above).
    int Neuzeichnungen() const { return m_neuzeichnungen; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // no close box: Escape does not close it either

private:
    Fortschritt();
    void ZeichneNeu();

    static QPointer<Fortschritt> s_fenster;

    QLabel *m_hinweis;
    QProgressBar *m_balken;
    QPushButton *m_abbrechen = nullptr;
    QTimer m_warteCursorTimer;
    int m_refreshRate = 0;
    int m_refreshValue = 0;
    int m_neuzeichnungen = 0;
};
