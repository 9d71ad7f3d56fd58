// The server-input dialog: database name, host, port, user name and password
// of a database server. It neither connects nor checks.
#pragma once

#include "sql/Connection.h"

#include <QDialog>

#include <optional>

class QLineEdit;

class ServerEingabe : public QDialog
{
    Q_OBJECT
public:
    // Shows the connection values of GlobaleDaten and writes the typed ones
    // back on OK (the database choice at start-up).
    explicit ServerEingabe(QWidget *parent = nullptr);
    // Shows the given values and only keeps the typed ones on OK: a switch
    // while a database is open stores them once the new connection works.
    explicit ServerEingabe(const ServerSettings &start, QWidget *parent = nullptr);

    bool GetOKGedrueckt() const { return m_okGedrueckt; }
    // The values typed, as they stand.
    ServerSettings Eingaben() const;

    // Shows the dialog modally over the active window with the given values;
    // the typed values on OK, nothing on Cancel.
    static std::optional<ServerSettings> Frage(const ServerSettings &start);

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
    bool m_schreibeGlobale = false;
};
