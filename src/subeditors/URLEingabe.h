// The link dialog: title, address and a short text of a new web link among a
// model's documents. The title follows the address as it is typed, until
// the user types a title of their own. The
// address is handed back as typed; links open only through the link opener.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class URLEingabe : public QDialog
{
    Q_OBJECT
public:
    explicit URLEingabe(QWidget *parent = nullptr);

    // The three texts after OK; false and empty texts after Cancel.
    bool GetWerte(QString &titel, QString &url, QString &text) const;

    QLineEdit *Titel() const { return m_titel; }
    QLineEdit *URL() const { return m_url; }
    QLineEdit *Text() const { return m_text; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

    static QString ResFenstertitel();
    static QString ResURLDP();

private:
    QLineEdit *m_titel;
    QLineEdit *m_url;
    QLineEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_abbrechen;
    QString m_vorschlag; // the title last taken from the address
    QString m_diagTitel, m_diagURL, m_diagText;
    bool m_diagOK = false;
};
