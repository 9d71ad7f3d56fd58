// The six database commands driven through their menu items, with the file
// dialogs, the server input and the copy questions answered by the test.
#include "DbTestHilfen.h"
#include "TestSupport.h"
#include "WidgetTestHilfen.h"

#include "app/DatenbankWechselAktionen.h"
#include "app/ServerEingabe.h"
#include "core/GlobaleDaten.h"
#include "core/MenuHandlers.h"
#include "core/QuitRequest.h"
#include "core/Verbindungsdatei.h"
#include "sql/CubeSqlConnection.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"
#include "widgets/KopiereDBFrage.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Answers the next modal dialog of type T with the key once it shows.
template <typename T>
void BeantworteModal(Qt::Key taste, std::function<void(T &)> vorher = {})
{
    // The timer has no parent and deletes itself once it stops. It must be started before the
    // command that opens the dialog, because that command blocks inside the dialog's own event
    // loop, and the timer ticks there.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, taste, vorher, versuche = 0]() mutable {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // Ticks every 10 ms and gives up after 1000 ticks, about ten seconds, when no modal widget
        // of type T shows.
        if (!dialog && ++versuche < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        // After giving up no key is sent; the test's own expectations then report what went wrong.
        if (!dialog)
            return;
        // Runs while the dialog is still open, so the callback can fill fields or read their state
        // before the key closes it.
        if (vorher)
            vorher(*dialog);
        QTest::keyClick(dialog, taste);
    });
    timer->start();
}

// Each test starts with a local file Alt.rsd holding model 111, open as the global database. The
// window callbacks are replaced by counters, and the server input by a lambda that answers with
// the member server.
class DatenbankWechselAktionenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quit::Reset(); // a test of the application may have left its request
        WidgetDienste::SetzeDialoge(&dialoge);
        // Empty stored connection values, so the server input's first start host is an empty
        // string.
        Verbindungsdatei::InGlobale({});
        m_alterPfad = NeueDatei(u"Alt.rsd"_s, u"111"_s);
        // NeueDatei returns an empty path when the file cannot be created, which stops the test
        // here.
        ASSERT_FALSE(m_alterPfad.isEmpty());
        GlobaleDaten::Datenbank = Connection::createLocal(m_alterPfad);
        ASSERT_TRUE(GlobaleDaten::Datenbank->connect());
        GlobaleDaten::DatenbankTyp = DbKind::Local;
        GlobaleDaten::DatenbankPfad = m_alterPfad;
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
        DatenbankWechselAktionen::Fenster fenster;
        fenster.schliessen = [this] { ++geschlossen; };
        fenster.hauptfensterAktualisieren = [this] { ++aktualisiert; };
        // Records the host the input started from and answers with server. While server is empty
        // the command behaves as after Cancel, which AbbruchAendertNichts relies on.
        fenster.serverEingabe = [this](const ServerSettings &start) {
            serverStart << start.host;
            return server;
        };
        DatenbankWechselAktionen::SetzeFenster(std::move(fenster));
        // Registers the six commands in handlers, which Fuehre calls by item name.
        DatenbankWechselAktionen::Binde(handlers);
    }
    void TearDown() override
    {
        // Undoes the globals and services the set-up changed, so the next test sees no connection,
        // preferences, stored values, window callbacks or dialog stub from this one.
        Hilfsroutinen::TrenneZaehlerVerbindung();
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::VorEin.reset();
        Verbindungsdatei::InGlobale({});
        Hilfsroutinen::LeerePuffer();
        DatenbankWechselAktionen::SetzeFenster({});
        WidgetDienste::SetzeDialoge(nullptr);
    }

    // A new collection file holding one model with that ID.
    QString NeueDatei(const QString &name, const QString &modellId)
    {
        const QString pfad = m_ordner.filePath(name);
        // The file is created first and then opened with a connection of its own, so the model is
        // committed before any command switches to it.
        if (DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()) != DBAnlegen::Ergebnis::Ok)
            return {};
        auto db = Connection::createLocal(pfad);
        db->connect();
        db->execute(u"INSERT INTO Modelle (ID) VALUES (?)"_s, {modellId});
        db->commit();
        return pfad;
    }

    // Passes on the handler's result; an unbound item name gives false.
    bool Fuehre(const char *item) { return handlers.Ausfuehren(QString::fromLatin1(item)); }
    int Modelle(const QString &id)
    {
        return DbTest::Anzahl(*GlobaleDaten::Datenbank, u"SELECT count(*) FROM Modelle WHERE ID = ?"_s, {id});
    }

    // The open database is still the one of the set-up.
    void BleibtBeimAlten(Connection *vorher)
    {
        // The same pointer means no switch happened and the old connection was not replaced.
        EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
        EXPECT_TRUE(vorher->isConnected());
        EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
        EXPECT_EQ(GlobaleDaten::DatenbankPfad, m_alterPfad);
        // Values typed for a failed server attempt must not reach the globals.
        EXPECT_EQ(GlobaleDaten::DatenbankHost, QString()) << "the globals describe the open database";
        EXPECT_EQ(Modelle(u"111"_s), 1);
    }

    QTemporaryDir m_ordner;
    QString m_alterPfad;
    MenuHandlers handlers;
    DialogAttrappe dialoge;
    // Empty by default, which makes every server command in a test a cancelled input unless the
    // test sets it.
    std::optional<ServerSettings> server;
    QStringList serverStart;
    int geschlossen = 0;
    int aktualisiert = 0;
};

TEST_F(DatenbankWechselAktionenTest, NeueUndVorhandeneLokaleDatei)
{
    // A buffered default value; the switch must empty the buffer, checked below.
    GlobaleDaten::VorgabePuffer.insert(u"x"_s, u"y"_s);
    dialoge.datei = m_ordner.filePath(u"Neu.rsd"_s);
    ASSERT_TRUE(Fuehre("LokalNeu"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, dialoge.datei);
    EXPECT_EQ(GlobaleDaten::Datenbank->path(), dialoge.datei);
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
    // Zero rows of model 111 show the new file is not a copy of Alt.rsd.
    EXPECT_EQ(Modelle(u"111"_s), 0) << "a new collection";
    EXPECT_TRUE(GlobaleDaten::VorgabePuffer.isEmpty());
    EXPECT_TRUE(GlobaleDaten::VorEin->IstOffen(u"Modelle"_s));
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(aktualisiert, 1);

    // A second switch, from the new file to another existing file holding model 222; both counters
    // rise to 2.
    dialoge.datei = NeueDatei(u"Andere.rsd"_s, u"222"_s);
    ASSERT_TRUE(Fuehre("LokalOeffnen"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, dialoge.datei);
    EXPECT_EQ(Modelle(u"222"_s), 1);
    EXPECT_EQ(geschlossen, 2);
    EXPECT_EQ(aktualisiert, 2);
}

TEST_F(DatenbankWechselAktionenTest, AbbruchAendertNichts)
{
    Connection *vorher = GlobaleDaten::Datenbank.get();
    // An empty path is how the dialog stub reports Cancel in the file dialog.
    dialoge.datei.clear();
    for (const char *item :
         {"LokalOeffnen", "RealServerNeu", "RealServerOeffnen", "PostgreSQLNeu", "PostgreSQLOeffnen"})
        EXPECT_TRUE(Fuehre(item)) << item;
    EXPECT_EQ(geschlossen, 0);
    // Four of the five items ask for server input; LokalOeffnen only asks for a file. None of them
    // closed a window.
    EXPECT_EQ(serverStart.size(), 4);
    // A new local database closes the windows first; after Cancel the main window comes back.
    EXPECT_TRUE(Fuehre("LokalNeu"));
    // A new local database closes the windows before asking for the file, so after Cancel the main
    // window is refreshed.
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(aktualisiert, 1);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    BleibtBeimAlten(vorher);
}

TEST_F(DatenbankWechselAktionenTest, FehlschlagendesZielLaesstDieOffeneDatenbank)
{
    Connection *vorher = GlobaleDaten::Datenbank.get();
    // A file that is no database.
    dialoge.datei = m_ordner.filePath(u"kaputt.rsd"_s);
    QFile kaputt(dialoge.datei);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // 4096 bytes of 'z' give a file that exists but cannot be opened as a database.
    kaputt.write(QByteArray(4096, 'z'));
    kaputt.close();
    EXPECT_TRUE(Fuehre("LokalOeffnen"));
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen[0].startsWith(u"The file "_s + dialoge.datei + u" is no database"_s))
        << dialoge.meldungen[0].toStdString();

    // A server nobody answers, for opening and for a new database.
    server = ServerSettings{u"bahn"_s, u"127.0.0.1"_s, 1, u"anna"_s, u"Geheim-42"_s};
    // Port 1 on the loopback address, so the connection attempt fails without any external server.
    for (const char *item : {"PostgreSQLOeffnen", "PostgreSQLNeu"}) {
        dialoge.meldungen.clear();
        EXPECT_TRUE(Fuehre(item));
        ASSERT_EQ(dialoge.meldungen.size(), 1) << item;
        EXPECT_TRUE(dialoge.meldungen[0].contains(u"127.0.0.1"_s)) << item;
        EXPECT_FALSE(dialoge.meldungen[0].contains(u"Geheim-42"_s)) << "the password is never shown";
    }
    // The first input starts empty because the stored values were cleared. The second starts from
    // what was typed for the first, although the globals stayed unchanged.
    EXPECT_EQ(serverStart, (QStringList{QString(), u"127.0.0.1"_s}))
        << "the second attempt starts from the typed values";
    EXPECT_EQ(geschlossen, 0) << "open editors stay while nothing is switched";
    BleibtBeimAlten(vorher);
}

// Every cubeSQL attempt fails with the client's unavailable message, for opening and for a new
// database.
TEST_F(DatenbankWechselAktionenTest, CubeSqlHatKeinenClient)
{
    Connection *vorher = GlobaleDaten::Datenbank.get();
    server = ServerSettings{u"bahn"_s, u"cube.local"_s, 4430, u"anna"_s, u"Geheim-42"_s};
    for (const char *item : {"RealServerOeffnen", "RealServerNeu"}) {
        dialoge.meldungen.clear();
        EXPECT_TRUE(Fuehre(item));
        ASSERT_EQ(dialoge.meldungen.size(), 1) << item;
        EXPECT_TRUE(dialoge.meldungen[0].contains(CubeSqlConnection::unavailableMessage())) << item;
        EXPECT_FALSE(dialoge.meldungen[0].contains(u"Geheim-42"_s));
    }
    BleibtBeimAlten(vorher);
}

TEST_F(DatenbankWechselAktionenTest, ServerEingabeFragtUndSchreibtErstNachDemWechsel)
{
    // The real server dialog: it shows the values of the open connection, the
    // password masked; what is typed reaches the globals only with a switch that works.
    DatenbankWechselAktionen::Fenster fenster;
    // No serverEingabe callback is set, so the command shows the real ServerEingabe dialog,
    // answered by BeantworteModal.
    fenster.schliessen = [this] { ++geschlossen; };
    DatenbankWechselAktionen::SetzeFenster(std::move(fenster));
    GlobaleDaten::DatenbankPassword = u"Geheim-42"_s;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    // Registered before Fuehre, which blocks in the dialog's modal loop. Field 1 takes the host,
    // and field 4 is the password whose echo mode is read.
    BeantworteModal<ServerEingabe>(Qt::Key_Return, [&echo](ServerEingabe &dialog) {
        const auto felder = dialog.findChildren<QLineEdit *>();
        felder[1]->setText(u"cube.local"_s);
        echo = felder[4]->echoMode();
    });
    EXPECT_TRUE(Fuehre("RealServerOeffnen"));
    EXPECT_EQ(echo, QLineEdit::Password);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen[0].contains(u"cube.local"_s));
    EXPECT_FALSE(dialoge.meldungen[0].contains(u"Geheim-42"_s));
    // The failed switch leaves host and kind as in the set-up.
    EXPECT_EQ(GlobaleDaten::DatenbankHost, QString());
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);

    // Escape cancels the input: no message and no window closed.
    BeantworteModal<ServerEingabe>(Qt::Key_Escape);
    dialoge.meldungen.clear();
    EXPECT_TRUE(Fuehre("PostgreSQLOeffnen"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    EXPECT_EQ(geschlossen, 0);
}

TEST_F(DatenbankWechselAktionenTest, PostgreSqlOeffnenNeuMitKopieUndZurueck)
{
    MQ_REQUIRE_PG(pg);
    (void)pg;
    DbTest::PgDatenbank vorhanden;
    ASSERT_TRUE(vorhanden.ok()) << vorhanden.fehler().toStdString();
    {
        auto db = vorhanden.verbinde();
        // A server collection filled with model 333 through a connection of its own, so the
        // command finds existing content to open.
        ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*db, DbKind::PostgreSql, DbTest::Zaehler()));
        db->execute(u"INSERT INTO Modelle (ID) VALUES ('333')"_s);
        db->commit();
    }
    // Open an existing server collection.
    server = vorhanden.verbinde()->serverSettings();
    ASSERT_TRUE(Fuehre("PostgreSQLOeffnen"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    // The input was asked once, starting with an empty host.
    EXPECT_EQ(serverStart, QStringList{QString()}) << "the dialog starts from the open connection's values";
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::PostgreSql);
    EXPECT_EQ(GlobaleDaten::Datenbank->kind(), DbKind::PostgreSql);
    EXPECT_EQ(GlobaleDaten::DatenbankName, server->database);
    EXPECT_EQ(Modelle(u"333"_s), 1);
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(aktualisiert, 1);

    // Back to the local file, then a new server database with the file copied up.
    dialoge.datei = m_alterPfad;
    ASSERT_TRUE(Fuehre("LokalOeffnen"));
    ASSERT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
    DbTest::PgDatenbank neu;
    ASSERT_TRUE(neu.ok());
    server = neu.verbinde()->serverSettings();
    // Accepts the upload question with Return; registered before the blocking command.
    BeantworteModal<KopiereDBServer>(Qt::Key_Return);
    ASSERT_TRUE(Fuehre("PostgreSQLNeu"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::PostgreSql);
    EXPECT_EQ(GlobaleDaten::DatenbankName, server->database);
    // Model 111 came from Alt.rsd, the file open before the switch.
    EXPECT_EQ(Modelle(u"111"_s), 1) << "the local collection arrived on the server";

    // A new local file offers the download from that server.
    dialoge.datei = m_ordner.filePath(u"Runter.rsd"_s);
    // Accepts the download question offered because the open database is on the server.
    BeantworteModal<KopiereDBLokal>(Qt::Key_Return);
    ASSERT_TRUE(Fuehre("LokalNeu"));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, dialoge.datei);
    EXPECT_EQ(Modelle(u"111"_s), 1) << "the server collection came down";
    // Separated here, while this test's server databases still exist; TearDown calls it again.
    Hilfsroutinen::TrenneZaehlerVerbindung();
}

} // namespace
