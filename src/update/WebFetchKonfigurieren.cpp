/*
 * A modal dialog edits nine rows of web picture sources, each a menu name and an address template.
 * At most one window exists at a time: Instanz builds it on demand, and the static pointer
 * returned by Fenster tracks it until it is closed or destroyed. Each row's template field
 * remembers its last selection, so that a variable chosen from the row's pop-up can replace that
 * selection even after the field has lost the focus to the pop-up. OK checks every field against
 * its length limit first, then writes all rows to the preferences store and rebuilds the fetch
 * menu.
 */
#include "WebFetchKonfigurieren.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterMenue.h"
#include "widgets/Laengengrenze.h"
#include "widgets/PopMenues.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// A QPointer turns null by itself once the window is deleted, so a stale window is never handed
// out.
QPointer<WebFetchKonfigurieren> &Fenster()
{
    static QPointer<WebFetchKonfigurieren> fenster;
    return fenster;
}

QLineEdit *Feld(QWidget *fenster, const QString &name, const QString &text, int laenge, const QRect &ort)
{
    auto *feld = new QLineEdit(fenster);
    feld->setObjectName(name);
    feld->setGeometry(ort);
    // The length limit becomes the field's validator, so typing and the checks in URLPopup_Change
    // and OK_Action all go through it.
    auto *grenze = new Laengengrenze(laenge, feld);
    grenze->Geladen(text.size());
    feld->setValidator(grenze);
    feld->setText(text);
    return feld;
}

} // namespace

QString WebFetchKonfigurieren::ResFenstertitel()
{
    return Lokalisiert("WebFetchKonfigurieren.ResFenstertitel", u"Load Pictures from Web"_s);
}
QString WebFetchKonfigurieren::ResNameText() { return Lokalisiert("WebFetchKonfigurieren.ResNameText", u"Name ^1:"_s); }
QString WebFetchKonfigurieren::ResURLText() { return Lokalisiert("WebFetchKonfigurieren.ResURLText", u"URL ^1:"_s); }

// Sets WA_DeleteOnClose, so a closed window is freed and the next call builds a new one that is
// filled from the store again.
WebFetchKonfigurieren *WebFetchKonfigurieren::Instanz()
{
    if (!Fenster()) {
        Fenster() = new WebFetchKonfigurieren;
        Fenster()->setAttribute(Qt::WA_DeleteOnClose);
    }
    return Fenster();
}

WebFetchKonfigurieren *WebFetchKonfigurieren::Offen()
{
    return Fenster();
}

// The dialog's parent is whatever window is active at the time it is built.
WebFetchKonfigurieren::WebFetchKonfigurieren()
    : QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setWindowTitle(ResFenstertitel());
    setFixedSize(768, 345);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    // Rows are built in order from 1, because each row links its own tab order to the pop-up of
    // the row before it.
    for (int r = 1; r <= Anzahl; ++r)
        BaueZeile(r);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setGeometry(576, 304, 90, 20);
    m_abbrechen->setAutoDefault(false);
    m_ok = new QPushButton(u"OK"_s, this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setGeometry(686, 304, 62, 20);
    m_ok->setDefault(true);
    // Joins the last row's pop-up to the buttons, which closes the tab chain: rows 1 to 9, then
    // Cancel, then OK.
    setTabOrder(URLPopup(Anzahl), m_abbrechen);
    setTabOrder(m_abbrechen, m_ok);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &WebFetchKonfigurieren::OK_Action);
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
}

WebFetchKonfigurieren::~WebFetchKonfigurieren()
{
    if (Fenster() == this)
        Fenster() = nullptr;
}

// The pointer is cleared before the base class closes the dialog, so Instanz never returns a
// window that is in the middle of closing.
void WebFetchKonfigurieren::done(int ergebnis)
{
    // Closed is gone: the next access builds a new window at once.
    if (Fenster() == this)
        Fenster() = nullptr;
    QDialog::done(ergebnis);
}

void WebFetchKonfigurieren::BaueZeile(int r)
{
    Voreinstellungen *store = GlobaleDaten::VorEin.get();
    Zeile &z = m_zeilen[size_t(r - 1)];
    // Rows are 30 pixels apart: row 3, for example, has d = 60 and its labels sit at y = 80.
    const int d = 30 * (r - 1);
    const QString nummer = QString::number(r);
    z.nameText = new QLabel(StringUtils::ErsetzeText(ResNameText(), nummer), this);
    z.nameText->setGeometry(20, 20 + d, 55, 18);
    // Without a store the fields start empty.
    z.name = Feld(this, u"Name"_s + nummer, store ? store->GetWebFetchName(r) : QString(), NameLaenge,
                  {84, 18 + d, 120, 22});
    z.nameText->setBuddy(z.name);
    z.urlText = new QLabel(StringUtils::ErsetzeText(ResURLText(), nummer), this);
    z.urlText->setGeometry(221, 20 + d, 40, 18);
    z.url = Feld(this, u"URL"_s + nummer, store ? store->GetWebFetchURL(r) : QString(), URLLaenge,
                 {272, 18 + d, 444, 22});
    z.urlText->setBuddy(z.url);
    z.urlPopup = new QComboBox(this);
    z.urlPopup->setObjectName(u"URLPopup"_s + nummer);
    z.urlPopup->setGeometry(728, 18 + d, 20, 20);
    z.urlPopup->setAccessibleName(z.urlText->text());
    PopMenues::ErstellePopWebFetchVariablen(z.urlPopup);

    // The selection is recorded only while the field has the focus, because a field that loses the
    // focus also loses its selection. With no selection, the recorded length is 0.
    const auto merke = [this, r] {
        Zeile &zeile = m_zeilen[size_t(r - 1)];
        if (!zeile.url->hasFocus())
            return;
        zeile.auswahlStart = zeile.url->selectionStart();
        zeile.auswahlLaenge = int(zeile.url->selectedText().size());
    };
    connect(z.url, &QLineEdit::selectionChanged, this, merke);
    connect(z.url, &QLineEdit::cursorPositionChanged, this, merke);
    connect(z.urlPopup, &QComboBox::activated, this, [this, r](int index) { URLPopup_Change(r, index); });
    if (r > 1)
        setTabOrder(URLPopup(r - 1), z.name);
    setTabOrder(z.name, z.url);
    setTabOrder(z.url, z.urlPopup);
}

void WebFetchKonfigurieren::URLPopup_Change(int r, int index)
{
    Zeile &z = m_zeilen[size_t(r - 1)];
    if (index < 0)
        return;
    const QString text = z.url->text();
    int start = z.url->cursorPosition();
    int laenge = 0;
    // A recorded selection still counts only if it lies within the current text and the cursor
    // sits at one of its two ends. For example, with "abcdef", a recorded start of 2, a length of
    // 3 and the cursor at 5, the text "cde" is replaced.
    const bool gemerkt = z.auswahlLaenge > 0 && z.auswahlStart + z.auswahlLaenge <= text.size()
                         && (start == z.auswahlStart || start == z.auswahlStart + z.auswahlLaenge);
    // A live selection comes first; the recorded one is used only when the field lacks the focus.
    if (z.url->hasSelectedText()) {
        start = z.url->selectionStart();
        laenge = int(z.url->selectedText().size());
    } else if (!z.url->hasFocus() && gemerkt) {
        start = z.auswahlStart;
        laenge = z.auswahlLaenge;
    }
    const QString variable = u'<' + z.urlPopup->itemText(index) + u'>';
    QString neu = text.left(start) + variable + text.mid(start + laenge);
    // The field's length limit holds for what the menu inserts as for typing:
    // a variable that does not fit goes in nowhere.
    int stelle = start;
    if (const QValidator *grenze = z.url->validator(); grenze && grenze->validate(neu, stelle) != QValidator::Acceptable) {
        QApplication::beep();
        return;
    }
    z.url->setText(neu);
    z.url->setCursorPosition(start + int(variable.size()));
    // The recorded selection is dropped, so the next insertion goes in at the cursor.
    z.auswahlLaenge = 0;
}

void WebFetchKonfigurieren::OK_Action()
{
    // Only what the fields' limits admit is stored; a field beyond its limit
    // keeps the window open with the focus on it.
    for (int r = 1; r <= Anzahl; ++r)
        for (QLineEdit *feld : {Name(r), URL(r)})
            if (!feld->hasAcceptableInput()) {
                feld->setFocus();
                QApplication::beep();
                return;
            }
    if (Voreinstellungen *store = GlobaleDaten::VorEin.get()) {
        for (int r = 1; r <= Anzahl; ++r) {
            store->SetWebFetchName(r, Name(r)->text());
            store->SetWebFetchURL(r, URL(r)->text());
        }
    }
    hide();
    // The menu is rebuilt only after the store holds the new names.
    Menue::SetzeFetchMenu(HauptMenue::Instanz());
    WidgetDienste::Menue()->AktualisiereMenues();
    accept();
}
