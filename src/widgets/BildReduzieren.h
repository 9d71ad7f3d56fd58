// The picture size reduction dialog: which lists to treat and the maximum
// width and height; OK shrinks every larger stored picture and then
// reorganises the database. Starts with its defaults every time.
#pragma once

#include "db/BildReduktion.h"

#include <QDialog>

class Arbeitsanzeige;
class QCheckBox;
class QLineEdit;
class QPushButton;

class BildReduzieren : public QDialog
{
    Q_OBJECT
public:
    explicit BildReduzieren(QWidget *parent = nullptr);

    static QString ResListen();       // "Lists:"
    static QString ResMaxGroesseDP(); // "Max size:"
    static QString ResMaxBreiteDP();  // "Maximum width:"
    static QString ResMaxHoeheDP();   // "Maximum heigth:"

    // The choices as the run takes them.
    BildReduktion::Optionen Optionen() const;
    // Where progress and messages go (tests); the windows by default.
    void SetzeAnzeige(Arbeitsanzeige *anzeige) { m_anzeige = anzeige; }

    QCheckBox *ListeModelle;
    QCheckBox *ListeLebenslauf;
    QCheckBox *ListeDokumente;
    QLineEdit *MaxBreite;
    QLineEdit *MaxHoehe;
    QPushButton *Abbrechen;
    QPushButton *OK;

private:
    void DimOK();
    void OK_Action();

    Arbeitsanzeige *m_anzeige = nullptr;
};
