// The speed tool: a stopwatch that times a model over a test distance and
// shows the time, the model's speed, the prototype's speed by the scale of
// the chosen gauge and that speed corrected as the eye sees it. It keeps
// only its bounds, the gauge and the distance text.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tacho : public QMainWindow
{
    Q_OBJECT
public:
    // One gauge: its name, scale number N (scale 1:N) and correction divisor.
    struct Nenngroesse {
        const char *name;
        double massstab;
        double korrektur;
    };
    static const Nenngroesse Nenngroessen[12];

    // The values shown for a distance, a time and a gauge index.
    struct Werte {
        QString zeit, modell, original, korrigiert;
    };
    static Werte Berechne(double zentimeter, double sekunden, int nenngroesse);
    // The distance in centimetres: the number at the start of the text, "." as
    // the decimal mark; 0 when the text begins with none.
    static double LeseDistanz(const QString &text);

    // The clock in seconds; monotonic unless a test sets its own.
    static void SetzeUhr(std::function<double()> uhr);

    static Tacho *Instanz();
    static Tacho *Offen();
    ~Tacho() override;

    QComboBox *NennGroesse() const { return m_nennGroesse; }
    QLineEdit *Distanz() const { return m_distanz; }
    QPushButton *StartStop() const { return m_startStop; }
    QPushButton *Schliessen() const { return m_schliessen; }
    QGroupBox *AusgabeBox() const { return m_ausgabeBox; }
    QLabel *Zeit() const { return m_zeit; }
    QLabel *Modell() const { return m_modell; }
    QLabel *Original() const { return m_original; }
    QLabel *Korrigiert() const { return m_korrigiert; }
    bool TimerAktiv() const { return m_timerAktiv; }
    QTimer &Wiederholung() { return m_wiederholung; }

    static QString ResFensterTitel();
    static QString ResStart();
    static QString ResStop();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    Tacho();
    void ErstelleSteuerelemente();
    void Oeffne();
    void Ausgeben();
    void DistanzTesten();
    void DimOK();
    void StartStop_Action();

    QComboBox *m_nennGroesse = nullptr;
    QLineEdit *m_distanz = nullptr;
    QGroupBox *m_ausgabeBox = nullptr;
    QLabel *m_zeit = nullptr;
    QLabel *m_modell = nullptr;
    QLabel *m_original = nullptr;
    QLabel *m_korrigiert = nullptr;
    QPushButton *m_startStop = nullptr;
    QPushButton *m_schliessen = nullptr;
    QTimer m_wiederholung;
    double m_startZeit = 0;
    double m_endeZeit = 0;
    bool m_timerAktiv = false;
    bool m_distanzOK = false;
};
