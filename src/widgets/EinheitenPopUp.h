// The unit conversion pop-up over a unit button: a value typed in any unit of
// the quantity is shown converted into the field's unit; OK hands the
// converted number back, Cancel the field's own text.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;

class EinheitenPopUp : public QDialog
{
    Q_OBJECT
public:
    explicit EinheitenPopUp(QWidget *parent = nullptr);

    // Prepare the pop-up for one quantity at screen position (x, y); the
    // field holds the value in the target unit.
    void SetzeGeschwindigkeit(const QLineEdit *field, int x, int y, const QString &unit);
    void SetzeAnzug(const QLineEdit *field, int x, int y, const QString &unit);
    void SetzeLaenge(const QLineEdit *field, int x, int y, const QString &unit);
    void SetzeGewicht(const QLineEdit *field, int x, int y, const QString &unit);
    void SetzeLeistung(const QLineEdit *field, int x, int y, const QString &unit);

    // Writes the result (or the field's own text after Cancel) into the field.
    void LeseWert(QLineEdit *field) const;

private:
    void Setze(const QLineEdit *field, int x, int y, const QString &unit, const QString &units,
               const QString &factors);
    void CalcNachWert();
    void ReCalcVonWert();
    void VonPop_Change(int row);
    void OK_Action();

    QLineEdit *m_vonWert;
    QComboBox *m_vonPop;
    QLabel *m_nachWert;
    QString m_ausgabeText;
    QList<double> m_faktoren;
    double m_nachFaktor = 0;
    QString m_nachEinheit;
    double m_altFaktor = 0;
    int m_vorherZeile = -1;
};
