// The calendar pop-up of a date field: the field's month (or today's) with
// its day pressed; arrows change the year, twelve buttons the month and a
// six-week grid from Monday the day; OK writes the chosen date into the field
// in the preference format, Cancel leaves the field's text as it was.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

class KalenderPopUp : public QDialog
{
    Q_OBJECT
public:
    explicit KalenderPopUp(QWidget *parent = nullptr);

    // Places the pop-up at (x, y) (above or left of the point where it would
    // reach the edge of a single screen) and shows the field's date or today.
    void SetzeDatum(const QLineEdit *field, int x, int y);
    // Writes the result into the field: the chosen date after OK, else the
    // text the field had.
    void LeseDatum(QLineEdit *field) const;

    int GetMonat() const;
    int GetTagIndex() const;
    int GetTag() const;
    int GetJahr() const;

private:
    void BaueKopf();
    void BaueTage();
    void SetzeTage(int day, int month, int year);
    void TageVerbergen(int first, int count);
    void AktualisiereTage();
    void SetzeJahr(int year);
    void Monat_Action(int index);
    void Tag_Action(int index);
    void OK_Action();

    QString m_ausgabeText;
    QLabel *m_jahr = nullptr;
    QToolButton *m_monat[13] = {};
    QToolButton *m_tag[43] = {};
};
