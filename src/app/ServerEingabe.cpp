/*
 * Modal dialog with five fields: database name, host, port, user and password. The constructor
 * that takes no values fills the fields from GlobaleDaten and writes the typed values back on OK.
 * The constructor that takes ServerSettings only reports the values through Eingaben. Frage runs
 * the second kind over the active window and returns the values only when OK was pressed.
 */
#include "ServerEingabe.h"

#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// A validator, not setMaxLength: a longer stored value is shown whole.
QLineEdit *feld(QWidget *eltern, int top, const QString &text, const QString &beschriftung)
{
    // Labels sit at x 20 and fields at x 90, and callers step top by 30 for each row.
    auto *label = new QLabel(beschriftung, eltern);
    label->setGeometry(20, top + 2, 65, 18);
    auto *edit = new QLineEdit(text, eltern);
    edit->setGeometry(90, top, 150, 22);
    // The validator is parented to the edit, so it is deleted with it. The pattern accepts any
    // text of up to 250 characters.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,250}")), edit));
    edit->setAccessibleName(beschriftung);
    label->setBuddy(edit);
    return edit;
}

} // namespace

ServerEingabe::ServerEingabe(QWidget *parent)
    : ServerEingabe({GlobaleDaten::DatenbankName, GlobaleDaten::DatenbankHost, GlobaleDaten::DatenbankPort,
                     GlobaleDaten::DatenbankUserName, GlobaleDaten::DatenbankPassword},
                    parent)
{
    // Set after the delegated constructor has built the dialog, so only this constructor writes
    // the values back into the globals.
    m_schreibeGlobale = true;
}

ServerEingabe::ServerEingabe(const ServerSettings &start, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(Fenstertitel());
    // The fixed size fits five rows, from y 18 to y 138, and the buttons at y 183.
    setFixedSize(260, 223);
    m_name = feld(this, 18, start.database, ResNameDP());
    m_host = feld(this, 48, start.host, ResHostDP());
    m_port = feld(this, 78, QString::number(start.port), ResPortDP());
    m_user = feld(this, 108, start.user, ResUserDP());
    m_passwort = feld(this, 138, start.password, ResPasswordDP());
    // Password echo hides only the display; Eingaben still returns the plain text.
    m_passwort->setEchoMode(QLineEdit::Password);
    auto *abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    abbrechen->setGeometry(50, 183, 90, 20);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(160, 183, 80, 20);
    ok->setDefault(true);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // OK runs through EventWrapper::Guard, while Cancel goes straight to reject.
    connect(ok, &QPushButton::clicked, this, EventWrapper::Guard([this] { OK_Action(); }));
}

ServerSettings ServerEingabe::Eingaben() const
{
    // The port text is turned into a number by FuehrendeZahl; all other fields are taken as typed.
    return {m_name->text(), m_host->text(), FuehrendeZahl(m_port->text()), m_user->text(),
            m_passwort->text()};
}

std::optional<ServerSettings> ServerEingabe::Frage(const ServerSettings &start)
{
    ServerEingabe eingabe(start, QApplication::activeWindow());
    // exec blocks until OK or Cancel. A quit requested in the meantime is checked before the
    // result is read.
    eingabe.exec();
    Quit::ThrowIfRequested();
    if (!eingabe.GetOKGedrueckt())
        return std::nullopt;
    return eingabe.Eingaben();
}

void ServerEingabe::OK_Action()
{
    // The flag is set before accept, so GetOKGedrueckt is already true when exec returns.
    m_okGedrueckt = true;
    if (m_schreibeGlobale) {
        const ServerSettings s = Eingaben();
        GlobaleDaten::DatenbankName = s.database;
        GlobaleDaten::DatenbankHost = s.host;
        GlobaleDaten::DatenbankPort = s.port;
        GlobaleDaten::DatenbankUserName = s.user;
        GlobaleDaten::DatenbankPassword = s.password;
    }
    accept();
}

QString ServerEingabe::Fenstertitel()
{
    // Each text comes from Lokalisiert under its key, with the English text as the default.
    return Lokalisiert("ServerEingabe.Fenstertitel", QStringLiteral("Enter Server data"));
}

QString ServerEingabe::ResNameDP()
{
    return Lokalisiert("ServerEingabe.ResNameDP", QStringLiteral("Name:"));
}

QString ServerEingabe::ResHostDP()
{
    return Lokalisiert("ServerEingabe.ResHostDP", QStringLiteral("Host:"));
}

QString ServerEingabe::ResPortDP()
{
    return Lokalisiert("ServerEingabe.ResPortDP", QStringLiteral("Port:"));
}

QString ServerEingabe::ResUserDP()
{
    return Lokalisiert("ServerEingabe.ResUserDP", QStringLiteral("User:"));
}

QString ServerEingabe::ResPasswordDP()
{
    return Lokalisiert("ServerEingabe.ResPasswordDP", QStringLiteral("Password:"));
}
