// The window of a running update download: a hint, a bar counting thousands
// of bytes and a cancel button that asks the download to stop. It has no
// close box: the download closes it when the transfer ends, whichever way.
#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class UpdateFortschritt : public QDialog
{
    Q_OBJECT
public:
    // The open window, or a new one, shown at once (the caller goes on).
    static UpdateFortschritt *Instanz();
    // The open window, or nullptr.
    static UpdateFortschritt *Offen();
    // Closes the open window, if any.
    static void Schliesse();

    // New maximum; the value starts again at 0.
    void SetzeStart(int maximum);
    // Advances the wait cursor and sets the bar's value.
    void SetzeAktWert(int wert);
    // The window waits for something else than the download (the version
    // check): its own hint, and the cancel button runs the action.
    void SetzeWarten(const QString &hinweis, std::function<void()> abbrechen);

    static QString ResHinweis();

    QProgressBar *Balken() const { return m_balken; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Escape presses Abbrechen; only the download closes it

private:
    UpdateFortschritt();
    void Abbrechen_Action();

    QLabel *m_hinweis;
    QProgressBar *m_balken;
    QPushButton *m_abbrechen;
    QTimer m_warteCursorTimer;
    std::function<void()> m_abbrechenAktion;
    bool m_schliessen = false;
};
