// The About box: the program picture, the edition lettering, the version and
// the maker line with the release year. At start-up the same window is the
// splash: no OK button, "Starting..." instead, until the main window is up.
// One window at a time; closing it ends it, so the next access builds it anew.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class About : public QDialog
{
    Q_OBJECT
public:
    // The open window, or a new one (not yet shown) with the running
    // program's version and build number.
    static About *Instanz();
    static About *Offen();

    // With Alt, Ctrl or the Meta key held the version label shows the build
    // number too; tests put their own query of the keys in place.
    using TastenAbfrage = std::function<Qt::KeyboardModifiers()>;
    static void SetzeTastenAbfrage(TastenAbfrage abfrage);

    About(const QString &version, int buildNummer, Qt::KeyboardModifiers tasten, QWidget *parent = nullptr);
    ~About() override;

    // Turns the window into the start-up splash.
    void SetzeStart();

    static QString ResStarte();
    static QString ResHersteller();

    QLabel *Version() const { return m_version; }
    QLabel *Copyright() const { return m_copyright; }
    QLabel *StartText() const { return m_startText; }
    QPushButton *OK() const { return m_ok; }

protected:
    void done(int ergebnis) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes the box, never the splash

private:
    QLabel *m_version;
    QLabel *m_copyright;
    QPushButton *m_ok;
    QLabel *m_startText;
    QLabel *m_schriftLin;
};
