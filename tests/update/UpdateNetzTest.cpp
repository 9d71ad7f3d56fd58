// The version check and the update download against a web server on
// 127.0.0.1: what each reply offers or says, and that only a complete,
// verified archive is installed or saved.
#include "DbTestHilfen.h"
#include "LoopbackServer.h"
#include "TestSchluessel.h"
#include "WidgetTestHilfen.h"
#include "ZipBauer.h"

#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "core/StringUtils.h"
#include "update/UpdateDienste.h"
#include "update/UpdateFortschritt.h"
#include "update/UpdateFragen.h"
#include "update/UpdateLaden.h"
#include "update/UpdatePaket.h"
#include "update/UpdatePruefen.h"
#include "update/VersionsSignatur.h"
#include "core/Debug.h"

#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The version file's path on the test server; the archive URL an offer carries is the server
// address followed by ArchivPfad.
const QString VersionPfad = u"/Seiten/QuilVersion.txt"_s;
const QString ArchivPfad = u"/Media/Programme/MacQuil.zip"_s;

// Builds the checksum line a version file carries: "sha256 ", the hex SHA-256 of the archive, a
// space and its byte count. For the seven bytes of "archive" it ends in " 7", which
// TheChecksumLineIsNoPartOfTheNotes reads back as groesse.
QByteArray PruefZeile(const QByteArray &archiv)
{
    return "sha256 " + QCryptographicHash::hash(archiv, QCryptographicHash::Sha256).toHex() + ' '
           + QByteArray::number(archiv.size());
}

// A text as the message box shows it: carriage returns break the line.
QStringList Gezeigt(const QString &text)
{
    // One shown message per text, so a check that shows something is expected to leave a one-entry
    // list in dialoge.meldungen.
    return {QString(text).replace(u'\r', u'\n')};
}

// Replaces the offer window, the program quit and the system log with hooks that record into the
// fields below, so each test can inspect what a check or a download did.
class UpdateNetz : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the hooks and limits below are set on top of it.
        WidgetTest::SetUp();
        // The private folder of this test alone: ctest runs the cases side by side.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(ordner.filePath(u"cache"_s)));
        // The same 10000 the Warte helper waits; TearDown puts back 60000.
        UpdateDienste::SetzeZeitLimit(10000);
        // The public half of this run's key replaces the release key, so only files signed by
        // schluessel verify.
        VersionsSignatur::SetzeSchluessel(schluessel.Oeffentlich());
        // Every system log line is collected in log; the signature tests count the lines that
        // mention "no valid signature".
        Debug::SetzeSystemLog([this](const QString &text) { log << text; });
        GlobaleDaten::DebugAusgeben = true;
        // An offer is recorded rather than shown: its answer goes to angebote and its archive URL
        // to archive.
        UpdatePruefen::SetzeAnbieten([this](const VersionsDatei::Antwort &a, const QUrl &archiv) {
            angebote.append(a);
            archive.append(archiv);
        });
        // Records whether the program would quit without closing (true) or normally (false).
        UpdateDienste::SetzeBeenden([this](bool ohneSchliessen) { beendet.append(ohneSchliessen); });
        // Installation writes into this folder inside the temporary directory, never into the real
        // program folder.
        UpdateDienste::SetzeProgrammOrdner(ordner.filePath(u"programm"_s));
        QDir().mkpath(ordner.filePath(u"programm"_s));
    }
    void TearDown() override
    {
        // Each hook and limit set in SetUp, and those a test changes (the deadline by SetzeFrist,
        // the manual flag), is set back so the next test starts from defaults.
        UpdatePruefen::SetzeAnbieten({});
        UpdateDienste::SetzeBeenden({});
        UpdateDienste::SetzeProgrammOrdner({});
        UpdateDienste::SetzeZeitLimit(60000);
        UpdateDienste::SetzeFrist(8000);
        VersionsSignatur::SetzeSchluessel({});
        Debug::SetzeSystemLog({});
        GlobaleDaten::DebugAusgeben = false;
        // Deletes the download a Download test registered as GlobaleDaten::UpdateVerfuegbar.
        delete GlobaleDaten::UpdateVerfuegbar;
        GlobaleDaten::UpdateManuell = false;
        qunsetenv("XDG_CACHE_HOME");
        WidgetTest::TearDown();
    }

    // The version file and, beside it, its signature by the release key.
    void SetzeVersion(const TestAntwort &antwort)
    {
        server.Setze(VersionPfad, antwort);
        // The signature is made over exactly the body served, so any other body read back fails
        // the check.
        server.Setze(VersionPfad + u".sig"_s, {200, schluessel.Signiere(antwort.body)});
    }
    // Runs a check to its end.
    void Warte(UpdatePruefen *pruefen)
    {
        // A null check means none was started; the assertion ends this helper only, and the test
        // fails.
        ASSERT_TRUE(pruefen);
        QSignalSpy fertig(pruefen, &UpdatePruefen::fertig);
        ASSERT_TRUE(fertig.wait(10000));
    }

    LoopbackServer server;
    TestSchluessel schluessel;
    QStringList log;
    QTemporaryDir ordner;
    QList<VersionsDatei::Antwort> angebote;
    QList<QUrl> archive;
    QList<bool> beendet;
};

// What a manual check says when nothing is offered.
enum class Gesagt { Aktuell, Unlesbar };

// One row of the reply table: fall names the case in failure output, status and body are what the
// server sends, progVersion is the running version, angebot whether an offer is expected, hinweis
// the notes it must carry, and gesagt which message a manual check shows when nothing is offered.
struct VersionsFall {
    const char *fall;
    int status;
    QByteArray body;
    const char16_t *progVersion;
    bool angebot;
    const char16_t *hinweis;
    Gesagt gesagt = Gesagt::Aktuell;
};

// Traced cases: "5.2\nNotes" has no carriage return, so the whole body is the version line,
// differs from 5.2 and is offered with empty notes; with "5.3\r\nNotes" only the CR ends the line,
// so the notes keep the leading line feed.
TEST_F(UpdateNetz, EachReplyOffersOrSaysWhatItShould)
{
    const QByteArray summe = PruefZeile("archive");
    const VersionsFall faelle[] = {
        {"current", 200, "5.2\rNotes", u"5.2", false, u""},
        {"newer with checksum", 200, "5.3\r" + summe + "\rNew:\rthings", u"5.2", true, u"New:\rthings"},
        {"older", 200, "5.1\r" + summe + "\rOld", u"5.2", true, u"Old"},
        {"5.2 without line end, program 5.2.1", 200, "5.2", u"5.2.1", false, u""},
        {"5.2 with notes, program 5.2.1", 200, "5.2\rNotes", u"5.2.1", true, u"Notes"},
        {"line feed is no line end", 200, "5.2\nNotes", u"5.2", true, u""},
        {"CR LF", 200, "5.3\r\nNotes", u"5.2", true, u"\nNotes"},
        // Nothing learned: never "up to date".
        {"html page", 200, "<html>5.3</html>", u"5.2", false, u"", Gesagt::Unlesbar},
        {"empty", 200, "", u"5.2", false, u"", Gesagt::Unlesbar},
        {"not found", 404, "404 Not Found", u"5.2", false, u"", Gesagt::Unlesbar},
        {"not found with a version", 404, "5.2", u"5.2", false, u"", Gesagt::Unlesbar},
        {"unavailable", 503, "503 Service Unavailable", u"5.2", false, u"", Gesagt::Unlesbar},
        {"error page with status 200", 200, "404 Not Found", u"5.2", false, u"", Gesagt::Unlesbar},
        {"endless reply", 200, "5.3\r" + QByteArray(200 * 1024, 'x'), u"5.2", false, u"", Gesagt::Unlesbar},
    };
    // Each case runs once as a manual and once as an automatic check, with the offers and messages
    // of the previous run cleared first.
    for (const VersionsFall &f : faelle) {
        for (const bool manuell : {true, false}) {
            angebote.clear();
            dialoge.meldungen.clear();
            SetzeVersion({f.status, f.body});
            // The global manual flag is set to match the kind of check started below.
            GlobaleDaten::UpdateManuell = manuell;
            const QString version = QString::fromUtf16(f.progVersion);
            Warte(manuell ? UpdatePruefen::Manuell(server.Adresse(), version)
                          : UpdatePruefen::Automatisch(true, server.Adresse(), version));
            // ASSERT rather than EXPECT: a wrong offer count stops the test, because the indexing
            // below assumes the expected count.
            ASSERT_EQ(angebote.size(), f.angebot ? 1 : 0) << f.fall;
            if (f.angebot) {
                EXPECT_EQ(angebote[0].hinweis, QString::fromUtf16(f.hinweis)) << f.fall;
                EXPECT_TRUE(dialoge.meldungen.isEmpty()) << f.fall;
                // archive is not cleared, so the URL of this run's offer is its last entry.
                EXPECT_EQ(archive.last(), QUrl(server.Adresse() + ArchivPfad));
            } else {
                const QString text = f.gesagt == Gesagt::Aktuell ? UpdatePruefen::ResVersionAktuell()
                                                                  : UpdatePruefen::ResUnlesbar();
                // Only a manual check speaks when nothing is offered; an automatic one must stay
                // silent, also for unreadable replies.
                const QStringList erwartet = manuell ? Gezeigt(text) : QStringList{};
                EXPECT_EQ(dialoge.meldungen, erwartet) << f.fall << (manuell ? " manual" : " automatic");
            }
        }
    }
    // Fourteen cases run twice each make 28 checks; at least 26 requests must have reached the
    // version path.
    EXPECT_GE(server.Anfragen(VersionPfad), 26);
}

TEST_F(UpdateNetz, TheChecksumLineIsNoPartOfTheNotes)
{
    // The version line, then the checksum line, then the notes; the checksum must be parsed out of
    // the notes, leaving only "Notes".
    SetzeVersion({200, "5.3\r" + PruefZeile("archive") + "\rNotes"});
    Warte(UpdatePruefen::Manuell(server.Adresse(), u"5.2"_s));
    ASSERT_EQ(angebote.size(), 1);
    ASSERT_TRUE(angebote[0].pruefsumme);
    EXPECT_EQ(angebote[0].pruefsumme->groesse, 7);
    EXPECT_EQ(angebote[0].pruefsumme->sha256, QCryptographicHash::hash("archive", QCryptographicHash::Sha256));
    EXPECT_EQ(angebote[0].hinweis, u"Notes"_s);
}

TEST_F(UpdateNetz, AFailedConnectionIsReportedTheStartUpWithoutAddressSendsNothing)
{
    // A port nobody listens on, and a server that stops answering.
    QTcpServer belegt;
    // Listening and then closing leaves a port that was just free on the loopback address, so a
    // connection to it is refused.
    ASSERT_TRUE(belegt.listen(QHostAddress::LocalHost));
    const QString zu = u"http://127.0.0.1:"_s + QString::number(belegt.serverPort());
    belegt.close();
    server.Setze(VersionPfad, {200, "5.3\rNotes", 100, 4});
    // Shortened so the server that stops answering runs into the time limit quickly.
    UpdateDienste::SetzeZeitLimit(300);
    // A refused connection and a stalled reply both show the connection message, in an automatic
    // check as well as in a manual one.
    for (const QString &adresse : {zu, server.Adresse()}) {
        for (const bool manuell : {true, false}) {
            dialoge.meldungen.clear();
            Warte(manuell ? UpdatePruefen::Manuell(adresse, u"5.2"_s)
                          : UpdatePruefen::Automatisch(true, adresse, u"5.2"_s));
            EXPECT_EQ(dialoge.meldungen, Gezeigt(UpdatePruefen::ResFehler()));
            EXPECT_TRUE(angebote.isEmpty());
        }
    }

    const int vorher = server.Anfragen(VersionPfad);
    // With automatic updates switched off (false) no check is started and null comes back.
    EXPECT_FALSE(UpdatePruefen::Automatisch(false, server.Adresse(), u"5.2"_s)); // "AutoUpdate" "0"
    for (const QString &ohne : {QString(), u"ftp://127.0.0.1/"_s, u"http://"_s})
        EXPECT_FALSE(UpdatePruefen::Automatisch(true, ohne, u"5.2"_s));
    // Gives any request that was sent anyway time to arrive before the request count is compared.
    QTest::qWait(50);
    EXPECT_EQ(server.Anfragen(VersionPfad), vorher);

    // The menu command without an address says so at once.
    dialoge.meldungen.clear();
    EXPECT_FALSE(UpdatePruefen::Manuell(QString(), u"5.2"_s));
    EXPECT_EQ(dialoge.meldungen, Gezeigt(UpdatePruefen::ResFehler()));
}

// An offer needs the version file's signature by the release key: none, a
// wrong one, one of another key or of another file offers nothing and says
// why in the log; a manual check says the offer is not signed.
TEST_F(UpdateNetz, AnOfferNeedsTheSignatureOfTheReleaseKey)
{
    // A well-formed, newer version file, so any refusal below can come only from its signature.
    const QByteArray datei = "5.3\r" + PruefZeile("archive") + "\rNotes";
    TestSchluessel fremder;
    QByteArray verfaelscht = schluessel.Signiere(datei);
    // Changing the fourth base64 character alters the decoded signature's first bytes while the
    // text stays valid base64.
    verfaelscht[3] = verfaelscht[3] == 'A' ? 'B' : 'A';
    const struct {
        const char *fall;
        TestAntwort signatur;
    } faelle[] = {
        {"none", {404, "Not Found"}},
        {"empty", {200, ""}},
        {"altered", {200, verfaelscht}},
        {"another key", {200, fremder.Signiere(datei)}},
        {"another file", {200, schluessel.Signiere("5.3\r" + PruefZeile("other") + "\rNotes")}},
        {"endless", {200, QByteArray(100000, 'A')}},
    };
    for (const auto &f : faelle) {
        for (const bool manuell : {true, false}) {
            dialoge.meldungen.clear();
            log.clear();
            server.Setze(VersionPfad, {200, datei});
            server.Setze(VersionPfad + u".sig"_s, f.signatur);
            GlobaleDaten::UpdateManuell = manuell;
            Warte(manuell ? UpdatePruefen::Manuell(server.Adresse(), u"5.2"_s)
                          : UpdatePruefen::Automatisch(true, server.Adresse(), u"5.2"_s));
            EXPECT_TRUE(angebote.isEmpty()) << f.fall;
            // Exactly one log line per check names the failed signature, in both modes.
            EXPECT_EQ(log.filter(u"no valid signature"_s).size(), 1) << f.fall;
            EXPECT_EQ(dialoge.meldungen, manuell ? Gezeigt(UpdatePruefen::ResNichtSigniert()) : QStringList())
                << f.fall;
        }
    }
    // The same file correctly signed is offered, showing the cases above failed only on their
    // signature.
    SetzeVersion({200, datei});
    Warte(UpdatePruefen::Manuell(server.Adresse(), u"5.2"_s));
    EXPECT_EQ(angebote.size(), 1);
}

// Without the release key in the build, and over plain http to another
// computer, nothing is asked at all.
TEST_F(UpdateNetz, NoKeyOrNoHttpsAsksNothing)
{
    SetzeVersion({200, "5.3\r" + PruefZeile("archive") + "\rNotes"});
    VersionsSignatur::SetzeSchluessel({});
    // After clearing the test key, Schluessel() is non-empty only if the build carries a release
    // key; the no-key branch runs only when it does not.
    const bool gebaut = !VersionsSignatur::Schluessel().isEmpty();
    if (!gebaut) {
        dialoge.meldungen.clear();
        EXPECT_FALSE(UpdatePruefen::KannPruefen());
        EXPECT_EQ(UpdatePruefen::MenueText(), UpdatePruefen::ResMenueOhneSchluessel());
        EXPECT_FALSE(UpdatePruefen::Manuell(server.Adresse(), u"5.2"_s));
        EXPECT_FALSE(UpdatePruefen::Automatisch(true, server.Adresse(), u"5.2"_s));
        EXPECT_EQ(dialoge.meldungen, Gezeigt(StringUtils::ErsetzeText(UpdatePruefen::ResOhneSchluessel())));
        // The message text passes through ErsetzeText, which must put the program name into it.
        EXPECT_TRUE(dialoge.meldungen.value(0).contains(GlobaleDaten::ProgName()));
        EXPECT_FALSE(log.filter(u"no public key"_s).isEmpty());
    }
    VersionsSignatur::SetzeSchluessel(schluessel.Oeffentlich());
    EXPECT_EQ(UpdatePruefen::MenueText(), u"Check for Updates..."_s);
    for (const QString &http : {u"http://updates.example/"_s, u"http://10.0.0.1:8080"_s, u"ftp://127.0.0.1/"_s})
        EXPECT_TRUE(GlobaleDaten::QuilVersionLink(http).isEmpty()) << http.toStdString();
    for (const QString &erlaubt : {u"https://updates.example/"_s, u"http://127.0.0.1:8080"_s, u"http://localhost/"_s})
        EXPECT_FALSE(GlobaleDaten::QuilVersionLink(erlaubt).isEmpty()) << erlaubt.toStdString();
    // A manual check says why: an address not reached over https must be,
    // one that is no server address at all gives no connection.
    const std::pair<QString, QString> antworten[] = {
        {u"http://updates.example/"_s, StringUtils::ErsetzeText(UpdatePruefen::ResNurHttps(), u"http://updates.example/"_s)},
        {u"http://192.168.1.10:8080"_s, StringUtils::ErsetzeText(UpdatePruefen::ResNurHttps(), u"http://192.168.1.10:8080"_s)},
        {u"updates"_s, UpdatePruefen::ResFehler()},
    };
    for (const auto &[adresse, meldung] : antworten) {
        dialoge.meldungen.clear();
        EXPECT_FALSE(UpdatePruefen::Manuell(adresse, u"5.2"_s));
        EXPECT_EQ(dialoge.meldungen, Gezeigt(meldung)) << adresse.toStdString();
    }
    // None of the refusals above may contact the server, although a signed version file was ready
    // for it.
    EXPECT_EQ(server.Anfragen(VersionPfad), 0);
}

// A server that takes the request and never answers (as without a network):
// the manual check shows its wait with the busy cursor and a cancel button,
// and gives up after the deadline with the connection message; Cancel ends
// it at once without a message.
TEST_F(UpdateNetz, TheWaitForAServerThatNeverAnswersShowsAndEnds)
{
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> verbindungen;
    // Accepted connections are kept open and never answered, which leaves the check waiting for a
    // reply.
    QObject::connect(&stumm, &QTcpServer::newConnection, &stumm, [&] {
        while (QTcpSocket *s = stumm.nextPendingConnection())
            verbindungen << s;
    });
    const QString adresse = u"http://127.0.0.1:"_s + QString::number(stumm.serverPort());
    // A short deadline, so the unanswered check ends within the 3000 the timer below allows.
    UpdateDienste::SetzeFrist(400);
    GlobaleDaten::UpdateManuell = true;
    for (const bool abbrechen : {false, true}) {
        dialoge.meldungen.clear();
        QElapsedTimer uhr;
        uhr.start();
        UpdatePruefen *pruefen = UpdatePruefen::Manuell(adresse, u"5.2"_s);
        ASSERT_TRUE(pruefen);
        QSignalSpy fertig(pruefen, &UpdatePruefen::fertig);
        // The progress window opens while the manual check runs and closes with it.
        UpdateFortschritt *fenster = UpdateFortschritt::Offen();
        ASSERT_TRUE(fenster);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->findChild<QLabel *>(u"Hinweis"_s)->text(), UpdatePruefen::ResPruefeHinweis());
        EXPECT_TRUE(QApplication::overrideCursor());
        if (abbrechen)
            fenster->Abbrechen()->click();
        // fertig may already have been emitted inside the Cancel click, so a count of one is
        // accepted before waiting.
        ASSERT_TRUE(fertig.count() == 1 || fertig.wait(5000));
        EXPECT_LT(uhr.elapsed(), 3000);
        EXPECT_FALSE(UpdateFortschritt::Offen());
        EXPECT_FALSE(QApplication::overrideCursor());
        // A cancelled check shows nothing; one that ran out of time shows the connection message.
        EXPECT_EQ(dialoge.meldungen, abbrechen ? QStringList() : Gezeigt(UpdatePruefen::ResFehler()));
    }
    EXPECT_TRUE(angebote.isEmpty());
}

// The download of the archive.
class Download : public UpdateNetz
{
protected:
    void SetUp() override
    {
        UpdateNetz::SetUp();
        // The archive holds an executable program (mode 0100755) and a help file under Mac-Quil/;
        // the bytes read back are what the server serves.
        ASSERT_TRUE(BaueZip(ordner.filePath(u"release.zip"_s),
                            {{u"Mac-Quil/mac-quil"_s, "new program", 0100755}, {u"Mac-Quil/Help.vv"_s, "new help"}}));
        QFile f(ordner.filePath(u"release.zip"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        archiv = f.readAll();
        // The installed program starts as "old program", so its content shows whether an install
        // replaced it.
        QFile alt(programm(u"mac-quil"_s));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("old program");
    }
    QString programm(const QString &name) const { return ordner.filePath(u"programm/"_s + name); }
    // The partial and finished download is written to this file in the private temporary folder;
    // the tests expect it gone after every outcome.
    QString datei() const { return QDir(Hilfsroutinen::PrivaterTempOrdner()).filePath(GlobaleDaten::QuilDatei()); }
    VersionsDatei::Pruefsumme summe() const
    {
        // The SHA-256 and size of the served archive, as a correctly signed version file would
        // announce them.
        return {QCryptographicHash::hash(archiv, QCryptographicHash::Sha256), archiv.size()};
    }
    // Starts a download as the offer window does; ziel empty: install.
    UpdateLaden *starte(const QString &ziel = {})
    {
        // The download is registered as GlobaleDaten::UpdateVerfuegbar, which TearDown deletes.
        auto *laden = new UpdateLaden(summe());
        GlobaleDaten::UpdateVerfuegbar = laden;
        // An empty target selects installing from the downloaded file; a target path selects only
        // saving the archive there.
        if (ziel.isEmpty())
            laden->SetUpdateDatei(datei());
        else
            laden->SetzeZiel(ziel);
        laden->Starte(QUrl(server.Adresse() + ArchivPfad), datei());
        return laden;
    }
    // Waits until the download has ended: reported, or the program quits.
    void WarteAufEnde(UpdateLaden *laden)
    {
        QSignalSpy ende(laden, &UpdateLaden::beendet);
        // Waits for either the end signal or the quit hook, since an install ends by asking the
        // program to quit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ende.isEmpty() || !beendet.isEmpty(); }, 10000));
    }
    QByteArray lies(const QString &pfad) const
    {
        QFile f(pfad);
        // A missing file compares as "<missing>", so the failure shows that the file was absent
        // rather than empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QByteArray archiv;
};

TEST_F(Download, AVerifiedArchiveIsInstalledAndTheProgramQuitsWithoutClosing)
{
    server.Setze(ArchivPfad, {200, archiv});
    WarteAufEnde(starte());
    EXPECT_EQ(dialoge.meldungen, Gezeigt(StringUtils::ErsetzeText(UpdateLaden::ResInstallOK())));
    // true: the program quits without closing, after the new "mac-quil" from the archive replaced
    // the old one.
    EXPECT_EQ(beendet, QList<bool>{true});
    EXPECT_EQ(lies(programm(u"mac-quil"_s)), "new program");
    EXPECT_FALSE(QFile::exists(datei()));
    EXPECT_FALSE(UpdateFortschritt::Offen());
}

TEST_F(Download, LoadOnlySavesTheArchiveAndQuitsNormally)
{
    server.Setze(ArchivPfad, {200, archiv});
    const QString ziel = ordner.filePath(u"Mac-Quil.zip"_s);
    WarteAufEnde(starte(ziel));
    EXPECT_EQ(dialoge.meldungen, Gezeigt(UpdateLaden::ResKomplett()));
    // Saving quits normally (false) and leaves the installed program as it was.
    EXPECT_EQ(beendet, QList<bool>{false});
    EXPECT_EQ(lies(ziel), archiv);
    EXPECT_EQ(lies(programm(u"mac-quil"_s)), "old program");
}

TEST_F(Download, AnythingButTheVerifiedArchiveInstallsNothingAndLeavesNoFile)
{
    QByteArray falsch = archiv;
    // Flipping the lowest bit of the middle byte keeps the size but changes the SHA-256, so only
    // the hash comparison can catch it.
    falsch[falsch.size() / 2] = char(falsch[falsch.size() / 2] ^ 1);
    const struct {
        const char *fall;
        TestAntwort antwort;
    } faelle[] = {
        {"forbidden", {403, archiv}},
        {"not found", {404, archiv}},
        {"server error", {500, archiv}},
        {"one byte more", {200, archiv + 'x'}},
        {"one byte less", {200, archiv.chopped(1)}},
        {"wrong checksum", {200, falsch}},
        {"dropped midway", {200, archiv, archiv.size(), archiv.size() / 2, true}},
    };
    // beendet is never cleared, because no case may ask the program to quit.
    for (const auto &f : faelle) {
        dialoge.meldungen.clear();
        server.Setze(ArchivPfad, f.antwort);
        WarteAufEnde(starte());
        EXPECT_EQ(dialoge.meldungen, Gezeigt(StringUtils::ErsetzeText(UpdateLaden::ResLadeFehler()))) << f.fall;
        EXPECT_TRUE(dialoge.meldungen.value(0).contains(GlobaleDaten::ProgName())) << f.fall;
        EXPECT_TRUE(beendet.isEmpty()) << f.fall;
        EXPECT_FALSE(QFile::exists(datei())) << f.fall;
        EXPECT_EQ(lies(programm(u"mac-quil"_s)), "old program") << f.fall;
        EXPECT_FALSE(UpdateFortschritt::Offen()) << f.fall;
    }
}

// The bar counts whole thousands of bytes: 1499 total gives maximum 1 and 999 received value 0;
// 2999 and 1999 give 2 and 1; 800 total gives maximum 0.
TEST_F(Download, TheBarCountsThousandsAndCancelDeletesThePartialFile)
{
    const struct {
        qint64 gesamt, empfangen;
        int maximum, wert;
    } faelle[] = {{999 + 500, 999, 1, 0}, {2999, 1999, 2, 1}, {800, 700, 0, 0}};
    for (const auto &f : faelle) {
        dialoge.meldungen.clear();
        server.Setze(ArchivPfad, {200, QByteArray(f.gesamt, 'z'), f.gesamt, f.empfangen});
        // The download is cancelled before it ends, so the checksum given here is never compared.
        UpdateLaden *laden = new UpdateLaden({QByteArray(32, 'a'), f.gesamt});
        GlobaleDaten::UpdateVerfuegbar = laden;
        laden->SetUpdateDatei(datei());
        // As the offer starts it: Load and Install wait while it runs.
        UpdateFragen fragen(true);
        fragen.SetzeArchiv(summe(), QUrl(server.Adresse() + ArchivPfad));
        // Before the download starts, the offer's Install button is enabled.
        EXPECT_TRUE(fragen.Installieren()->isEnabled());
        laden->Starte(QUrl(server.Adresse() + ArchivPfad), datei());
        // The wait also requires the temporary file to hold exactly the received byte count, so
        // Cancel is tested on a partial file.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return UpdateFortschritt::Offen() && UpdateFortschritt::Offen()->Balken()->value() == f.wert
                       && QFileInfo(datei()).size() == f.empfangen;
            },
            5000))
            << f.gesamt << " " << QFileInfo(datei()).size() << " " << bool(UpdateFortschritt::Offen());
        EXPECT_EQ(UpdateFortschritt::Offen()->Balken()->maximum(), f.maximum);
        UpdateFragen waehrend(true);
        waehrend.SetzeArchiv(summe(), QUrl(server.Adresse() + ArchivPfad));
        // A second offer opened while the download runs has Load and Install disabled.
        EXPECT_FALSE(waehrend.Installieren()->isEnabled());
        EXPECT_FALSE(waehrend.Laden()->isEnabled());

        // Escape triggers the window's cancel button, which must delete the partial file and show
        // the cancelled message.
        QTest::keyClick(UpdateFortschritt::Offen(), Qt::Key_Escape); // presses "Abbrechen"
        EXPECT_TRUE(laden->Abgebrochen());
        EXPECT_FALSE(UpdateFortschritt::Offen());
        EXPECT_EQ(dialoge.meldungen, Gezeigt(UpdateLaden::ResAbgebrochen()));
        EXPECT_FALSE(QFile::exists(datei()));
        EXPECT_TRUE(beendet.isEmpty());
    }
}

} // namespace
