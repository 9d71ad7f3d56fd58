#include "ServerEingabe.h"

#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// A validator, not setMaxLength: a longer stored value is shown whole.
QLineEdit *feld(QWidget *eltern, int top, const QString &text, const QString &beschriftung)
{
    auto *label = new QLabel(beschriftung, eltern);
    label->setGeometry(20, top + 2, 65, 18);
    auto *edit = new QLineEdit(text, eltern);
    edit->setGeometry(90, top, 150, 22);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,250}")), edit));
    edit->setAccessibleName(beschriftung);
    label->setBuddy(edit);
    return edit;
}

} // namespace

ServerEingabe::ServerEingabe(QWidget *parent)
    : QDialog(parent)
{
    using namespace GlobaleDaten;
    setWindowTitle(Fenstertitel());
    setFixedSize(260, 223);
    m_name = feld(this, 18, DatenbankName, ResNameDP());
    m_host = feld(this, 48, DatenbankHost, ResHostDP());
    m_port = feld(this, 78, QString::number(DatenbankPort), ResPortDP());
    m_user = feld(this, 108, DatenbankUserName, ResUserDP());
    m_passwort = feld(this, 138, DatenbankPassword, ResPasswordDP());
    m_passwort->setEchoMode(QLineEdit::Password);
    auto *abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    abbrechen->setGeometry(50, 183, 90, 20);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(160, 183, 80, 20);
    ok->setDefault(true);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, EventWrapper::Guard([this] { OK_Action(); }));
}

void ServerEingabe::OK_Action()
{
    using namespace GlobaleDaten;
    m_okGedrueckt = true;
    DatenbankName = m_name->text();
    DatenbankHost = m_host->text();
    DatenbankPort = FuehrendeZahl(m_port->text());
    DatenbankUserName = m_user->text();
    DatenbankPassword = m_passwort->text();
    accept();
}

QString ServerEingabe::Fenstertitel()
{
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
