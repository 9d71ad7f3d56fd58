// The PDF settings dialog: paper, orientation, font, size and the two
// margins of a PDF output. It remembers its six controls under "WertePDF"
// however it closes; GetWerte gives the choices after OK.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DruckPDF : public QDialog
{
    Q_OBJECT
public:
    explicit DruckPDF(QWidget *parent = nullptr);

    // Greys the two margin rows (the charts); their values still count.
    void DisableBorder();
    // Format ("a3".."legal"), orientation ("p", "l"), font, size, left
    // margin, margin; true only after OK.
    bool GetWerte(QString &format, QString &ausrichtung, QString &schrift, int &groesse, int &links,
                  int &rand) const;

    // The largest margin a field takes.
    static constexpr int MaxRand = 20000;

    static QString ResFensterTitel();
    static QString ResPapierformatDP();
    static QString ResPapierformate();
    static QString ResAusrichtungDP();
    static QString ResAusrichtungen();
    static QString ResGroesseDP();
    static QString ResRandDP();
    static QString ResLinksDP();

    void done(int result) override;

private:
    void OK_Action();
    void SpeichereWerte();
    void Pruefe();

    QComboBox *m_papierformat;
    QComboBox *m_ausrichtung;
    QComboBox *m_schriftArt;
    QComboBox *m_schriftGroesse;
    QLineEdit *m_blattRand;
    QLineEdit *m_blattLinks;
    QList<QWidget *> m_randZeilen;
    QPushButton *m_ok;

    QString m_papierformatSave;
    int m_blattRandSave = 0;
    int m_blattLinksSave = 0;
    bool m_okGedrueckt = false;
    QString m_ausrichtungSave;
    QString m_schriftArtSave;
    int m_schriftGroesseSave = 0;
};
