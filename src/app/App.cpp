#include "App.h"

#include "SystemSignale.h"

#include "core/BenutzerEinstellungen.h"
#include "core/DoEvents.h"
#include "core/EventWrapper.h"
#include "core/FormatEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"
#include "db/DBError.h"
#include "db/Datenbank.h"
#include "db/DatenbankOeffnen.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "menus/MenuRouter.h"
#include "modellist/Modelle.h"
#include "widgets/FensterMenue.h"
#include "widgets/WidgetEinstellungen.h"

#include <QFileOpenEvent>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {
app *instanz = nullptr;
} // namespace

app &App()
{
    Q_ASSERT(instanz);
    return *instanz;
}

app::app(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(GlobaleDaten::ProgName());
    setApplicationVersion(QStringLiteral(MQ_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/icons/mac-quil.svg")));
    // Closing the main window decides about the quit (GlobaleDaten::AutoBeenden),
    // not the last window that happens to close.
    setQuitOnLastWindowClosed(false);
    // A file named on the command line is a document handed over by the system.
    m_dokumente = arguments().mid(1);
    instanz = this;
    Constructor();
    EventWrapper::SetUnhandledHandler([this](const QString &message) { Event_UnhandledException(message); });
    Debug::SetzeBusyHandler([this](const QString &message) {
        m_datenbankBelegt = true;
        m_einstellungen.NurImSpeicher(true);
        ZeigeMeldung(message);
    });
    // A large collection found damaged after it was opened: it stayed
    // read-only, and the quit writes nothing to it either.
    DatenbankOeffnen::SetzeBeschaedigtHandler([this](const QString &message) {
        m_datenbankBelegt = true;
        m_einstellungen.NurImSpeicher(true);
        ZeigeMeldung(message);
    });
    // A settings file of the user's that cannot keep a change says so once.
    BenutzerEinstellungen::SetzeMelder([this](const QString &message) { ZeigeMeldung(message); });
    WidgetDienste::SetzeEinstellungen(&m_einstellungen);
    BaueMenues();
}

app::~app()
{
    WidgetDienste::SetzeMenue(nullptr);
    WidgetDienste::SetzeEinstellungen(nullptr);
    m_menuRouter.reset();
    SetzeFormatEinstellungen(nullptr);
    EventWrapper::SetUnhandledHandler({});
    Debug::SetzeBusyHandler({});
    DatenbankOeffnen::SetzeBeschaedigtHandler({});
    BenutzerEinstellungen::SetzeMelder({});
    if (instanz == this)
        instanz = nullptr;
}

int app::run()
{
    Quit::Reset();
    m_datenbankBelegt = false;
    m_einstellungen.NurImSpeicher(false);
    SystemSignale signale;
    QTimer::singleShot(0, this, EventWrapper::Guard([this] {
        Event_Open();
        oeffneDokumenteDerBefehlszeile();
    }));
    exec();
    EventWrapper::Run([this] { closeAllWindows(); });
    EventWrapper::Run([this] { Event_Close(); });
    return 0;
}

bool app::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    EventWrapper::Run([&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool app::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FileOpen:
        Event_OpenDocument(static_cast<QFileOpenEvent *>(event)->file());
        return true;
    case QEvent::Quit:
        // The desktop asked us to quit: the same path as our own quit request,
        // so the windows close and the Close event runs after the loop.
        Quit::RequestQuietly();
        return true;
    default:
        return QApplication::event(event);
    }
}

void app::Event_Open()
{
    Initialise();
}

void app::Event_EnableMenuItems()
{
    // The rules read the preferences: nothing to do while they are being opened.
    if (GlobaleDaten::VorEin)
        m_menuHandlers.Anpassen();
}

void app::Event_OpenDocument(const QString &)
{
    // Which database is used is decided inside the program only.
    ZeigeMeldung(ResOpenByEvent());
}

bool app::Event_UnhandledException(const QString &message)
{
    speichereUniqueID();
    if (auto &datenbank = GlobaleDaten::Datenbank) {
        datenbank->commit();
        datenbank->close();
    }
    ZeigeMeldung(UnhandledMeldung(message));
    Quit::RequestQuietly();
    return false;
}

void app::DoEvents()
{
    ::DoEvents();
}

// "\r" in our texts breaks the line.
static QString Zeilen(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void app::ZeigeMeldung(const QString &text)
{
    QMessageBox::information(activeWindow(), GlobaleDaten::ProgName(), Zeilen(text));
}

void app::oeffneDokumenteDerBefehlszeile()
{
    const QStringList dokumente = std::exchange(m_dokumente, {});
    for (const QString &dokument : dokumente) {
        if (!dokument.startsWith(u'-'))
            Event_OpenDocument(dokument);
    }
}

void app::ZeigeHinweis(const QString &text)
{
    // Over the main window: the splash, active during the start, goes soon.
    QWidget *eltern = Modelle::Offen() ? static_cast<QWidget *>(Modelle::Offen()) : activeWindow();
    auto *box =
        new QMessageBox(QMessageBox::Information, GlobaleDaten::ProgName(), Zeilen(text), QMessageBox::Ok, eltern);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

QString app::UnhandledMeldung(const QString &exceptionMessage)
{
    QString text = GlobaleDaten::ProgName() + ResUnhandled1() + u'\n';
    if (!exceptionMessage.isEmpty())
        text += u"\n    " + exceptionMessage;
    else
        text += u'\n' + ResUnhandled2();
    return text + u"\n\n" + ResUnhandled3();
}

QString app::ResFehlerPrefSchreibgeschuetzt()
{
    return Lokalisiert("app.ResFehlerPrefSchreibgeschuetzt",
                       QStringLiteral("It is not possible to write the preference file. \r\r"
                                      "Please check your system. ^P must be terminated."));
}

QString app::ResInitialisiereHilfe()
{
    return Lokalisiert("app.ResInitialisiereHilfe", QStringLiteral("Initilize Help..."));
}

QString app::ResOpenByEvent()
{
    return Lokalisiert("app.ResOpenByEvent",
                       QStringLiteral("The assignement to the database is defined in the program.\r\r"
                                      "Please change the database in the program.\r\r"
                                      "You find more informtation in the documentation."));
}

QString app::ResUnhandled1()
{
    return Lokalisiert("app.ResUnhandled1", QStringLiteral(" must be terminated because of the error"));
}

QString app::ResUnhandled2()
{
    return Lokalisiert("app.ResUnhandled2", QStringLiteral("   unkown error"));
}

QString app::ResUnhandled3()
{
    return Lokalisiert("app.ResUnhandled3",
                       QStringLiteral("\rIf this error occurs more frequently, conatact the author, please."));
}
