// The server-input dialog: database name, host, port, user name and password
// of a database server, filled from and written back to the connection values
// of GlobaleDaten on OK. It neither connects nor checks.
#pragma once

#include <QDialog>

class QLineEdit;

class ServerEingabe : public QDialog
{
    Q_OBJECT
public:
    explicit ServerEingabe(QWidget *parent = nullptr);

    bool GetOKGedrueckt() const { return m_okGedrueckt; }

    static QString Fenstertitel();
    static QString ResNameDP();
    static QString ResHostDP();
    static QString ResPortDP();
    static QString ResUserDP();
    static QString ResPasswordDP();

private:
    void OK_Action();

    QLineEdit *m_name;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_passwort;
    bool m_okGedrueckt = false;
};
