/*
 * Builds the offer of a new version with widgets at fixed places for DesignGroesse; when the size
 * differs, Platziere moves the text area and the buttons by the difference. SetzeHinweis chooses
 * between the release notes and the fixed hint, and SetzeArchiv supplies the checksum and the
 * address. After each of these, and again whenever a download ends, DimButtons recomputes which
 * buttons are usable. Load asks for a target file, starts the download and closes the offer.
 * Install starts a download into the private temporary folder and leaves the offer open. Each new
 * download replaces the global one.
 */
#include "UpdateFragen.h"

#include "UpdateLaden.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Plattform.h"
#include "sql/Connection.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// Without auto-default, only the button made default (Install) answers Enter.
QPushButton *Knopf(QWidget *fenster, const QString &name, const QString &text, const QRect &ort)
{
    auto *knopf = new QPushButton(text, fenster);
    knopf->setObjectName(name);
    knopf->setGeometry(ort);
    knopf->setAutoDefault(false);
    return knopf;
}

} // namespace

QString UpdateFragen::ResFensterTitel() { return Lokalisiert("UpdateFragen.ResFensterTitel", u"New version available"_s); }
QString UpdateFragen::ResText1() { return Lokalisiert("UpdateFragen.ResText1", u"New version available."_s); }
QString UpdateFragen::ResText2()
{
    return Lokalisiert("UpdateFragen.ResText2", u"It contains new features and corrections.\r\r"
                                                u"Details find you in the documentation and on the homepage."_s);
}
QString UpdateFragen::ResDeaktivieren() { return Lokalisiert("UpdateFragen.ResDeaktivieren", u"Deactivate"_s); }
QString UpdateFragen::ResSpaeter() { return Lokalisiert("UpdateFragen.ResSpaeter", u"Later"_s); }
QString UpdateFragen::ResLaden() { return Lokalisiert("UpdateFragen.ResLaden", u"Load"_s); }
QString UpdateFragen::ResInstall() { return Lokalisiert("UpdateFragen.ResInstall", u"Install"_s); }

UpdateFragen::UpdateFragen(bool installierbar, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_installierbar(installierbar)
{
    setModal(true);
    setWindowTitle(ResFensterTitel());
    setMinimumSize(DesignGroesse);
    setMaximumSize(32000, 32000);
    resize(DesignGroesse);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    auto *icon = new QLabel(this);
    icon->setObjectName(u"Icon"_s);
    icon->setGeometry(20, 20, 32, 32);
    // The current style's standard warning icon at 32 by 32 pixels.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_icon = icon;
    m_updateTitel = new QLabel(ResText1(), this);
    m_updateTitel->setObjectName(u"UpdateTitel"_s);
    m_updateTitel->setGeometry(65, 20, 358, 22);
    m_updateTitel->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse, true));
    m_updateTitel->setWordWrap(true);
    m_spaeter = Knopf(this, u"Spaeter"_s, ResSpaeter(), {205, 140, 90, 20});
    m_laden = Knopf(this, u"Laden"_s, ResLaden(), {317, 140, 90, 20});
    m_deaktivieren = Knopf(this, u"Deaktivieren"_s, ResDeaktivieren(), {65, 140, 120, 20});
    // Each carriage return in the text becomes a line break, so "\r\r" leaves one empty line
    // between the two sentences.
    m_updateHinweis = new QLabel(ResText2().replace(u'\r', u'\n'), this);
    m_updateHinweis->setObjectName(u"UpdateHinweis"_s);
    m_updateHinweis->setGeometry(65, 36, 467, 69);
    m_updateHinweis->setWordWrap(true);
    m_updateHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_installieren = Knopf(this, u"Installieren"_s, ResInstall(), {427, 140, 105, 20});
    m_installieren->setDefault(true);
    // The button stays hidden when the folder can't be replaced; DimButtons and
    // Installieren_Action check the same flag again.
    m_installieren->setVisible(m_installierbar);
    m_updateText = new QTextEdit(this);
    m_updateText->setObjectName(u"UpdateText"_s);
    // The text area lies over the title and the hint; it stays hidden until SetzeHinweis gets
    // notes.
    m_updateText->setGeometry(65, 20, 467, 100);
    m_updateText->setReadOnly(true);
    m_updateText->setFrameShape(QFrame::NoFrame);
    m_updateText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_updateText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_updateText->setFocusPolicy(Qt::ClickFocus);
    m_updateText->setStyleSheet(u"QTextEdit { color: black; background: white; }"_s);
    m_updateText->hide();

    // The tab order follows the buttons from left to right.
    setTabOrder(m_deaktivieren, m_spaeter);
    setTabOrder(m_spaeter, m_laden);
    setTabOrder(m_laden, m_installieren);
    connect(m_spaeter, &QPushButton::clicked, this, &UpdateFragen::Spaeter_Action);
    connect(m_laden, &QPushButton::clicked, this, &UpdateFragen::Laden_Action);
    connect(m_deaktivieren, &QPushButton::clicked, this, &UpdateFragen::Deaktivieren_Action);
    connect(m_installieren, &QPushButton::clicked, this, &UpdateFragen::Installieren_Action);

    if (parent)
        move(parent->screen()->availableGeometry().center() - rect().center());
    DialogHilfsroutinen::DialogPrepare(this, m_laden, m_spaeter);
    // No checksum is set yet, so Load and Install start disabled.
    DimButtons();
}

void UpdateFragen::SetzeHinweis(const QString &hinweis)
{
    const bool leer = hinweis.isEmpty();
    if (!leer) {
        QString text = hinweis;
        // "\r\n" is replaced first, so each pair becomes one line break and not two.
        m_updateText->setPlainText(text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'));
    }
    m_updateText->setVisible(!leer);
    m_updateHinweis->setVisible(leer);
    // Notes get 20 pixels more; text area and buttons follow the bottom edge.
    resize(width(), leer ? DesignGroesse.height() : DesignGroesse.height() + 20);
    // Called directly, because a window that is not shown gets its resize event only when it
    // appears.
    Platziere();
    repaint();
}

void UpdateFragen::SetzeArchiv(const std::optional<VersionsDatei::Pruefsumme> &summe, const QUrl &adresse)
{
    m_summe = summe;
    m_adresse = adresse;
    DimButtons();
}

void UpdateFragen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Platziere();
}

void UpdateFragen::Platziere()
{
    // Guards calls made before the constructor has created the text area.
    if (!m_updateText)
        return;
    // Example: a width of 600 gives dx 48, so the text area is 515 wide and Later moves to x 253.
    const int dx = width() - DesignGroesse.width();
    const int dy = height() - DesignGroesse.height();
    m_updateText->setGeometry(65, 20, 467 + dx, 100 + dy);
    m_deaktivieren->move(65 + dx, 140 + dy);
    m_spaeter->move(205 + dx, 140 + dy);
    m_laden->move(317 + dx, 140 + dy);
    m_installieren->move(427 + dx, 140 + dy);
}

void UpdateFragen::DimButtons()
{
    // One download at a time; nothing to load without the archive's checksum.
    const bool laeuft = m_laedt || (GlobaleDaten::UpdateVerfuegbar && GlobaleDaten::UpdateVerfuegbar->Laeuft());
    // Load needs a checksum, an address and no running download; without a checksum, StarteLaden
    // could not be reached.
    const bool ladbar = m_summe.has_value() && !m_adresse.isEmpty() && !laeuft;
    m_laden->setEnabled(ladbar);
    // A server database is not left without its close processing.
    m_installieren->setEnabled(ladbar && m_installierbar && Hilfsroutinen::IsTiger()
                               && GlobaleDaten::DatenbankTyp <= DbKind::Local);
}

void UpdateFragen::Spaeter_Action()
{
    reject();
}

void UpdateFragen::Deaktivieren_Action()
{
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->SetAutoUpdate(false);
    reject();
}

void UpdateFragen::Laden_Action()
{
    // Does nothing while Load is disabled, as DimButtons decided.
    if (!m_laden->isEnabled())
        return;
    const QString ziel = WidgetDienste::Dialoge()->DateiSichern(
        this, ResLaden(), QDir::home().filePath(GlobaleDaten::QuilDatei()), QString());
    // A cancelled save dialog starts nothing and leaves the offer open.
    if (ziel.isEmpty())
        return;
    StarteLaden(false, ziel);
    // The download is parented to the application, so it goes on after the offer closes.
    accept();
}

void UpdateFragen::Installieren_Action()
{
    if (!m_installieren->isEnabled() || !m_installierbar)
        return;
    // The offer stays open; its buttons are dimmed until the download signals beendet.
    StarteLaden(true, {});
}

void UpdateFragen::StarteLaden(bool installieren, const QString &ziel)
{
    // m_summe is set here, since both actions run only when DimButtons found a checksum.
    auto *laden = new UpdateLaden(*m_summe, QCoreApplication::instance());
    if (GlobaleDaten::UpdateVerfuegbar)
        GlobaleDaten::UpdateVerfuegbar->deleteLater();
    GlobaleDaten::UpdateVerfuegbar = laden;
    // The download always goes into the private temporary folder; for Load, SetzeZiel names where
    // the file goes afterwards.
    const QString datei = QDir(Hilfsroutinen::PrivaterTempOrdner()).filePath(GlobaleDaten::QuilDatei());
    if (installieren) {
        laden->SetUpdateDatei(datei);
    } else {
        laden->ResetUpdateDatei();
        laden->SetzeZiel(ziel);
    }
    m_laedt = true;
    DimButtons();
    // After a failed installation the offer is in use again.
    connect(laden, &UpdateLaden::beendet, this, [this] {
        // The lambda is bound to this, so the connection ends if the offer is deleted first.
        m_laedt = false;
        DimButtons();
    });
    // Started only after the connection is made, so a quick beendet is not missed.
    laden->Starte(m_adresse, datei);
}
