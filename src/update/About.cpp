/*
 * Builds the About box, which doubles as the start-up splash, and keeps at most one window
 * reachable through a guarded pointer that Instanz fills on demand. The window deletes itself on
 * close, and both done and the destructor clear the pointer, so a closed window is never handed
 * out again. The modifier keys are read once, when the window is built, through a query that tests
 * can replace, and they decide whether the build number is shown. SetzeStart swaps the OK button
 * for the start text, and from then on keyPressEvent swallows Escape.
 */
#include "About.h"

#include "core/Bauinfo.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "widgets/Bilder.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Function-local static, so every caller shares one pointer; QPointer turns null by itself once
// the dialog is deleted.
QPointer<About> &Fenster()
{
    static QPointer<About> fenster;
    return fenster;
}

// Empty until SetzeTastenAbfrage sets it; Instanz then asks Qt for the keys held at that moment.
About::TastenAbfrage &Tasten()
{
    static About::TastenAbfrage abfrage;
    return abfrage;
}

// The label is parented to the window, so the window deletes it along with itself.
QLabel *Bild(QWidget *fenster, const QString &name, const QPixmap &bild, const QRect &ort)
{
    auto *label = new QLabel(fenster);
    label->setObjectName(name);
    label->setGeometry(ort);
    label->setPixmap(bild);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel *Text(QWidget *fenster, const QString &name, const QString &text, const QRect &ort, bool fett = false)
{
    auto *label = new QLabel(text, fenster);
    label->setObjectName(name);
    label->setGeometry(ort);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse, fett));
    return label;
}

} // namespace

QString About::ResStarte() { return Lokalisiert("About.ResStarte", u"Starting..."_s); }
QString About::ResHersteller() { return Lokalisiert("About.ResHersteller", u"\u00A9 Zandevo"_s); }

About *About::Instanz()
{
    if (!Fenster()) {
        // The keys are read only here, so holding a key later does not change an already built
        // window.
        const Qt::KeyboardModifiers tasten = Tasten() ? Tasten()() : QGuiApplication::queryKeyboardModifiers();
        Fenster() = new About(StringUtils::GetProgVersion(), MQ_BUILD_NUMMER, tasten, QApplication::activeWindow());
        // Closing deletes the window; the guarded pointer then reads null and the next Instanz
        // builds a new one.
        Fenster()->setAttribute(Qt::WA_DeleteOnClose);
    }
    return Fenster();
}

About *About::Offen()
{
    return Fenster();
}

void About::SetzeTastenAbfrage(TastenAbfrage abfrage)
{
    Tasten() = std::move(abfrage);
}

About::About(const QString &version, int buildNummer, Qt::KeyboardModifiers tasten, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setWindowTitle(u"\u00DCber..."_s);
    setFixedSize(509, 217);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    Bild(this, u"Schweineschnaeuzchen"_s, Bilder::Aboutbild(), {20, 20, 241, 177});
    QString versionText = u"Version ^0"_s.replace(u"^0"_s, version);
    // Only Alt, Ctrl or Meta count: with version "3.2", build 517 and Ctrl held, the label reads
    // "Version 3.2-517"; with Shift alone it reads "Version 3.2".
    if (tasten & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        versionText += u'-' + QString::number(buildNummer);
    m_version = Text(this, u"Version"_s, versionText, {285, 65, 204, 18}, true);
    m_copyright = Text(this, u"Copyright"_s, ResHersteller() + u' ' + StringUtils::GetProgJahr(), {285, 87, 204, 18});
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setGeometry(431, 177, 58, 20);
    m_ok->setDefault(true);
    m_startText = new QLabel(ResStarte(), this);
    m_startText->setObjectName(u"StartText"_s);
    m_startText->setGeometry(285, 181, 111, 22);
    m_startText->setStyleSheet(u"color: rgb(14, 34, 130);"_s);
    m_startText->hide();
    m_schriftLin = Bild(this, u"SchriftLin"_s, Bilder::SchriftzugLin(), {285, 19, 198, 38});
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // Centres on the parent's screen, or on the primary screen without a parent; with no screen at
    // all the window stays where Qt puts it.
    const QScreen *schirm = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (schirm)
        move(schirm->availableGeometry().center() - rect().center());
    DialogHilfsroutinen::DialogPrepare(this);
}

About::~About()
{
    // Compared first, so deleting an About that was built directly with the constructor leaves the
    // shared window alone.
    if (Fenster() == this)
        Fenster() = nullptr;
}

void About::done(int ergebnis)
{
    // Closed is gone: the next access builds a new window at once.
    if (Fenster() == this)
        Fenster() = nullptr;
    QDialog::done(ergebnis);
}

void About::SetzeStart()
{
    m_ok->hide();
    m_startText->show();
    // repaint paints at once instead of waiting for the event loop to run again.
    repaint();
}

void About::keyPressEvent(QKeyEvent *event)
{
    // While OK is hidden the window is the splash, and Escape does nothing; otherwise QDialog
    // handles it and rejects the box.
    if (event->key() == Qt::Key_Escape && !m_ok->isVisible())
        return;
    QDialog::keyPressEvent(event);
}
