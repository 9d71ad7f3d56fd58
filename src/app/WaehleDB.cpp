/*
 * Start-up dialog for opening or creating a local file, a cubeSQL database or a PostgreSQL
 * database, or for quitting. The three buttons call Auswaehlen_Action, Neu_Action and
 * Beenden_Action. These read the type from the combo box and branch to the local or the server
 * path. Those paths open or create through DatenbankOeffnen and DBAnlegen, and on success set
 * GlobaleDaten::DatenbankTyp and accept. Every question and message goes through the public
 * std::function members, which the constructor fills with real dialogs. A refused database or Quit
 * sets ForceQuit and m_beendenGewaehlt.
 */
#include "WaehleDB.h"

#include "ServerEingabe.h"

#include "core/EventWrapper.h"
#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"
#include "core/Resourcen.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/DatenbankOeffnen.h"
#include "widgets/DialogDienst.h"
#include "db/Unversehrtheit.h"
#include "widgets/KopiereDBFrage.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

QString dateiFilter(const QString &typ)
{
    return FileTypes::NameFilters(typ).join(QStringLiteral(";;"));
}

// Record IDs of a new collection: the counter, never below the current time
// in seconds since 1904, as every ID of the program.
QString naechsteId()
{
    // Seconds from 1904-01-01 00:00 to now, both in local time, held in a double like
    // LastUniqueID.
    const double jetzt = double(QDateTime(QDate(1904, 1, 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime()));
    // Example: with LastUniqueID at 100 and now at 3900000000, the ID is 3900000001. When
    // LastUniqueID is ahead of now, it just goes up by one, so IDs never repeat within a run.
    GlobaleDaten::LastUniqueID = std::max(GlobaleDaten::LastUniqueID, jetzt) + 1;
    // Format 'f' with 0 decimals writes the whole number with no exponent and no decimal point.
    return QString::number(GlobaleDaten::LastUniqueID, 'f', 0);
}

QString zeilen(QString text)
{
    // CRLF is replaced first; the other order would turn each CRLF into two line breaks. Example:
    // "a\r\nb\rc" becomes "a\nb\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

WaehleDB::WaehleDB(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(Fenstertitel());
    // The dialog has a fixed size, and every geometry below is absolute.
    setFixedSize(513, 275);
    auto *warnung = new QLabel(this);
    warnung->setGeometry(20, 20, 32, 32);
    warnung->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto *hinweis = new QLabel(zeilen(ResHinweis()), this);
    hinweis->setGeometry(73, 20, 420, 159);
    hinweis->setWordWrap(true);
    hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *typText = new QLabel(ResdatenbanktypDP(), this);
    typText->setGeometry(163, 192, 102, 18);
    m_typ = new QComboBox(this);
    m_typ->setGeometry(269, 191, 224, 20);
    // The localized list is split on CR. Its order must stay local, cubeSQL, PostgreSQL to match
    // gewaehlteArt.
    m_typ->addItems(ResDatenbankTypen().split(u'\r'));
    m_typ->setAccessibleName(ResdatenbanktypDP());
    typText->setBuddy(m_typ);
    auto *beenden = new QPushButton(Resourcen::ResBeenden(), this);
    beenden->setGeometry(64, 235, 80, 20);
    auto *neu = new QPushButton(Resourcen::ResNeu(), this);
    neu->setGeometry(303, 235, 80, 20);
    auto *auswaehlen = new QPushButton(ResOeffnen(), this);
    auswaehlen->setGeometry(413, 235, 80, 20);
    auswaehlen->setDefault(true);
    connect(beenden, &QPushButton::clicked, this, EventWrapper::Guard([this] { Beenden_Action(); }));
    connect(neu, &QPushButton::clicked, this, EventWrapper::Guard([this] { Neu_Action(); }));
    connect(auswaehlen, &QPushButton::clicked, this, EventWrapper::Guard([this] { Auswaehlen_Action(); }));

    fragDateiOeffnen = [](QWidget *eltern, const QString &typ) {
        // The dialog starts in GlobaleDaten::PrefOrdner; an empty result means it was cancelled.
        return QFileDialog::getOpenFileName(eltern, QString(), GlobaleDaten::PrefOrdner, dateiFilter(typ));
    };
    fragDateiSpeichern = [](QWidget *eltern, const QString &typ, const QString &vorschlag) {
        // A name typed without the extension gets it; a name is taken as typed.
        const QString pfad = WidgetDienste::Dialoge()->DateiSichern(eltern, QString(), vorschlag, dateiFilter(typ));
        Quit::ThrowIfRequested();
        return pfad;
    };
    fragServer = [](QWidget *eltern) {
        // This uses the ServerEingabe constructor that writes the typed values into GlobaleDaten
        // on OK. The server paths below take no settings of their own and rely on those globals.
        ServerEingabe eingabe(eltern);
        eingabe.exec();
        Quit::ThrowIfRequested();
        return eingabe.GetOKGedrueckt();
    };
    // The copy question goes straight to KopiereDBFrage. A Fehlgeschlagen status makes the
    // new-database paths drop what they created.
    fragKopie = &KopiereDBFrage::Frage;
    zeigeMeldung = [](QWidget *eltern, const QString &text) {
        QMessageBox::warning(eltern, GlobaleDaten::ProgName(), zeilen(text));
        Quit::ThrowIfRequested();
    };
}

int WaehleDB::gewaehlteArt() const
{
    // Index 0 is local and 1 is cubeSQL. Every other index, including the -1 of an empty box,
    // falls to PostgreSQL.
    switch (m_typ->currentIndex()) {
    case 0:
        return DbKind::Local;
    case 1:
        return DbKind::CubeSql;
    default:
        return DbKind::PostgreSql;
    }
}

void WaehleDB::Auswaehlen_Action()
{
    // Cleared on each attempt; only a refused database below sets it again.
    m_beendenGewaehlt = false;
    // The open database is closed through Unversehrtheit::SchliesseSauber and dropped before the
    // new choice, even if that choice is then cancelled.
    if (auto &alt = GlobaleDaten::Datenbank) {
        Unversehrtheit::SchliesseSauber(*alt);
        alt.reset();
    }
    const int kind = gewaehlteArt();
    if (kind == DbKind::Local)
        oeffneLokal();
    else
        oeffneServer(kind);
}

void WaehleDB::oeffneLokal()
{
    const QString pfad = fragDateiOeffnen(this, QStringLiteral("Datenbank"));
    // An empty path means the file dialog was cancelled, and the choice dialog stays open.
    if (pfad.isEmpty())
        return;
    const auto ausgang = DatenbankOeffnen::OeffneLokal(pfad);
    switch (ausgang.ergebnis) {
    case DatenbankOeffnen::Ergebnis::Geoeffnet:
        // The type is set only on success, and accept then ends exec with Accepted.
        GlobaleDaten::DatenbankTyp = DbKind::Local;
        accept();
        return;
    case DatenbankOeffnen::Ergebnis::Abgelehnt:
        // A refused database shows its message and asks for the program to quit.
        zeigeMeldung(this, ausgang.meldung);
        GlobaleDaten::ForceQuit = true;
        m_beendenGewaehlt = true;
        Quit::Request();
    case DatenbankOeffnen::Ergebnis::Fehlgeschlagen:
        // A damaged file says what is wrong with it; the choice stays open.
        zeigeMeldung(this, ausgang.meldung.isEmpty() ? ResNoDB() : ausgang.meldung);
        return;
    }
}

void WaehleDB::oeffneServer(int kind)
{
    // Cancel in the server dialog leaves the choice dialog open.
    if (!fragServer(this))
        return;
    // The connection values come from GlobaleDaten, as the server dialog wrote them on OK.
    const auto ausgang = DatenbankOeffnen::OeffneServer(kind);
    if (ausgang.ergebnis == DatenbankOeffnen::Ergebnis::Geoeffnet) {
        GlobaleDaten::DatenbankTyp = kind;
        accept();
        return;
    }
    zeigeMeldung(this, ausgang.meldung);
    // Only a refusal quits; any other failure keeps the dialog open for another try.
    if (ausgang.ergebnis == DatenbankOeffnen::Ergebnis::Abgelehnt) {
        GlobaleDaten::ForceQuit = true;
        m_beendenGewaehlt = true;
        Quit::Request();
    }
}

void WaehleDB::Neu_Action()
{
    m_beendenGewaehlt = false;
    const int kind = gewaehlteArt();
    if (kind == DbKind::Local)
        neuLokal();
    else
        neuServer(kind);
}

void WaehleDB::neuLokal()
{
    // The suggested file is ResDBName inside PrefOrdner.
    const QString vorschlag = QDir(GlobaleDaten::PrefOrdner).filePath(DBAnlegen::ResDBName());
    const QString pfad = fragDateiSpeichern(this, QStringLiteral("Datenbank"), vorschlag);
    if (pfad.isEmpty())
        return;
    // Kept so that the previous path can be put back below when the copy fails.
    const QString vorherigerPfad = GlobaleDaten::DatenbankPfad;
    // naechsteId is passed as the ID source for the records of the new file.
    const auto ergebnis = DBAnlegen::NeueLokaleDatenbank(pfad, DbKind::Local, naechsteId);
    if (ergebnis != DBAnlegen::Ergebnis::Ok) {
        // A result with no message text returns without showing anything.
        if (const QString meldung = DBAnlegen::Meldung(ergebnis); !meldung.isEmpty())
            zeigeMeldung(this, meldung);
        return;
    }
    // The collection of the stored server can come down into the new file;
    // a file the copy left half filled is never taken.
    if (DatenbankKopie::DownloadAngeboten() && fragKopie(this, false) == DatenbankKopie::Status::Fehlgeschlagen) {
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::DatenbankPfad = vorherigerPfad;
        // The half-filled file is deleted from disk after the database has been dropped.
        QFile::remove(pfad);
        return;
    }
    GlobaleDaten::DatenbankTyp = DbKind::Local;
    accept();
}

void WaehleDB::neuServer(int kind)
{
    if (!fragServer(this))
        return;
    using namespace GlobaleDaten;
    // The connection is built from the GlobaleDaten values that the server dialog wrote.
    auto db = DatenbankOeffnen::NeueServerVerbindung(kind);
    if (!db->connect()) {
        // A failed connect leaves GlobaleDaten::Datenbank as it was.
        zeigeMeldung(this, DatenbankOeffnen::ServerFehlerMeldung(*db, DatenbankOeffnen::ServerGlobale()));
        return;
    }
    // The database is installed globally before LegeInhaltAn, which receives it by reference.
    Datenbank = std::move(db);
    if (!DBAnlegen::LegeInhaltAn(*Datenbank, kind, naechsteId)) {
        // Two messages appear in turn: the creation error, then the server's own error text.
        zeigeMeldung(this, DBAnlegen::ResAnlegeFehler());
        zeigeMeldung(this, DatenbankOeffnen::ServerFehlerMeldung(DatenbankOeffnen::ServerGlobale()));
        return;
    }
    // A local collection can move up to the new server; a server database
    // the copy left half filled is not taken.
    if (fragKopie(this, true) == DatenbankKopie::Status::Fehlgeschlagen) {
        Datenbank.reset();
        return;
    }
    DatenbankTyp = kind;
    accept();
}

void WaehleDB::Beenden_Action()
{
    // ForceQuit is set before done, so callers see it together with ProgBeenden.
    GlobaleDaten::ForceQuit = true;
    m_beendenGewaehlt = true;
    // Calls done(Rejected) directly rather than reject, because reject is overridden to call this
    // method.
    done(QDialog::Rejected);
}

void WaehleDB::reject()
{
    // Escape and the window's close button quit as the Quit button does.
    Beenden_Action();
}

QString WaehleDB::Fenstertitel()
{
    return Lokalisiert("WaehleDB.Fenstertitel", QStringLiteral("Choose database"));
}

QString WaehleDB::ResHinweis()
{
    // Paragraphs are separated with CR, and zeilen turns them into line breaks before display.
    return Lokalisiert("WaehleDB.ResHinweis",
                       QStringLiteral("This program uses a database for storing all informations (trains,...). "
                                      "At startup no database was found. This may have several reasons. "
                                      "For example the file \"Trains.rsd\" was deleted or moved into another folder. "
                                      "Or the database server is not running.\r\r"
                                      "You have now  the possibility to select an existing database (e.g. "
                                      "\"Trains.rsd\") or create a new one."));
}

QString WaehleDB::ResdatenbanktypDP()
{
    return Lokalisiert("WaehleDB.ResdatenbanktypDP", QStringLiteral("Database type:"));
}

QString WaehleDB::ResDatenbankTypen()
{
    return Lokalisiert("WaehleDB.ResDatenbankTypen",
                       QStringLiteral("Local database (Standard)\rcubeSQL Server\rPostgreSQL Server"));
}

QString WaehleDB::ResOeffnen()
{
    return Lokalisiert("WaehleDB.ResOeffnen", QStringLiteral("Open"));
}

QString WaehleDB::ResNoDB()
{
    return Lokalisiert("WaehleDB.ResNoDB", QStringLiteral("You selected no valid database."));
}
