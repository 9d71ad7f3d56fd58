// The modal window around the category tree editor: OK stores the level
// names; every way out empties the category text cache and rebuilds the
// model list. One instance at a time, reached through Instanz().
#pragma once

#include <QDialog>

#include <functional>

class KategorienContainer;
class QPushButton;

class KategorienBearbeiten : public QDialog
{
    Q_OBJECT
public:
    // The open window, or a new one.
    static KategorienBearbeiten *Instanz();
    // The main window's full refresh, run after every close (set at start-up).
    static void SetzeGesamtAktualisieren(std::function<void()> refresh);

    static QString ResFensterTitel();

    KategorienContainer *KatContainer() const { return m_katContainer; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

protected:
    void done(int result) override;

private:
    explicit KategorienBearbeiten(QWidget *parent = nullptr);

    KategorienContainer *m_katContainer;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
};
