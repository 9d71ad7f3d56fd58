// The print-spooler settings dialog: paper, resolution, the page picture's
// size and margins in pixels, and the print and delete commands. It
// remembers its choices and fields under "WerteCUPS" however it closes and
// stores the commands on OK as the user's. Commands an open collection
// holds are only shown beside them, for the user to take.
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class SammlungsHinweis;
class QLineEdit;
class QPushButton;

class DruckCUPS : public QDialog
{
    Q_OBJECT
public:
    explicit DruckCUPS(QWidget *parent = nullptr);
    ~DruckCUPS() override;

    // Paper name, scale factor, resolution, width, height, left margin,
    // margin; true only after OK.
    bool GetWerte(QString &papier, int &skalierfaktor, int &aufloesung, int &breite, int &hoehe, int &links,
                  int &rand) const;
    // The charts: paper name, width and height.
    bool GetWerte(QString &papier, int &breite, int &hoehe) const;

    // Bounds of the page picture; margins reach from 0 to the largest size.
    static constexpr int MaxGroesse = 20000;

    static QString StandardDrucken(); // "lpr -o media=^1 ^2"
    static QString StandardLoeschen(); // "rm ^1"

    static QString ResFensterTitel();
    static QString ResPapierformatDP();
    static QString ResPapierFormate();
    static QString ResAufloesungDP();
    static QString ResAufloesungen();
    static QString ResDetailsDP();
    static QString ResRandDP();
    static QString ResBreiteDP();
    static QString ResLinksDP();
    static QString ResHoeheDP();
    static QString ResDruckParameterDP();
    static QString ResDruckenDP();
    static QString ResLoeschenDP();

    void done(int result) override;

private:
    void BaueDetails();
    void BaueBefehle();
    void SetDetail();
    void SpeichereWerte();
    void OK_Action();
    void Pruefe();

    QComboBox *m_papierformat;
    QComboBox *m_aufloesung;
    QLineEdit *m_rand;
    QLineEdit *m_breite;
    QLineEdit *m_links;
    QLineEdit *m_hoehe;
    QLineEdit *m_druckPara;
    QLineEdit *m_loeschPara;
    // The commands as the dialog showed them: OK stores only what was changed,
    // so that the built-in command shown for a command not set is not pinned.
    QString m_druckGezeigt;
    QString m_loeschGezeigt;
    QPushButton *m_ok;
    std::unique_ptr<SammlungsHinweis> m_druckHinweis;
    std::unique_ptr<SammlungsHinweis> m_loeschHinweis;

    QString m_papierformatSave;
    int m_skalierfaktorSave = 0;
    int m_aufloesungSave = 0;
    int m_breiteSave = 0;
    int m_hoeheSave = 0;
    int m_linksSave = 0;
    int m_randSave = 0;
    bool m_okGedrueckt = false;
};
