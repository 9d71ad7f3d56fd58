/*
 * Edits the extra record of one default value: eleven single-line address fields plus a note,
 * built from the FeldPlaene table, or the note alone. SetzeWerte must run after construction and
 * before the dialog is shown. It sets the record id that OK_Action saves under and picks which
 * layout stays visible. OK gathers the field texts and the note into one array in index order and
 * stores it through VorgabeDaten; a failed save leaves the dialog open. Every ending of the dialog
 * stores its window geometry.
 */
#include "ZusatzInfo.h"

#include "db/VorgabeDaten.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/Laengengrenze.h"
#include "widgets/LinkOeffner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The longest note that typing may produce, in characters; the textChanged handler in BaueFelder
// enforces it.
constexpr int NotizLaenge = 1024;
// The note's slot in the stored array and in m_labels, right after the eleven address fields (0 to
// 10).
constexpr int NotizIndex = 11;

// One row per line edit; its position in FeldPlaene is also its index in m_felder and in the
// stored array.
struct FeldPlan {
    const char *resName; // label; nullptr for the town, which shares the postcode's label
    const char16_t *text;
    QRect label;
    QRect feld;
    int laenge;
};

// The address fields in column order, with their designed places and limits.
const FeldPlan FeldPlaene[] = {
    {"ZusatzInfo.ResNameDP", u"Name:", {20, 24, 45, 18}, {82, 21, 241, 22}, 250},
    {"ZusatzInfo.ResZusatzDP", u"Add.:", {20, 54, 57, 18}, {82, 52, 241, 22}, 250},
    {"ZusatzInfo.ResStrasseDP", u"Street:", {20, 84, 54, 18}, {82, 82, 241, 22}, 250},
    {"ZusatzInfo.ResPLZOrtDP", u"Zip/City:", {20, 114, 57, 18}, {82, 111, 55, 22}, 5},
    {nullptr, u"", {}, {142, 112, 181, 22}, 250},
    {"ZusatzInfo.ResLandDP", u"Country:", {20, 144, 57, 18}, {82, 142, 241, 22}, 250},
    {"ZusatzInfo.ResTelefonDP", u"Teleph.:", {20, 174, 59, 18}, {82, 172, 241, 22}, 250},
    {"ZusatzInfo.ResMobilDP", u"Mobile:", {20, 204, 45, 18}, {82, 202, 241, 22}, 250},
    {"ZusatzInfo.ResFaxDP", u"Fax:", {20, 234, 45, 18}, {82, 232, 241, 22}, 250},
    {"ZusatzInfo.ResMailDP", u"Mail:", {20, 264, 45, 18}, {82, 262, 210, 22}, 250},
    {"ZusatzInfo.ResWebDP", u"WWW:", {20, 294, 45, 18}, {82, 292, 210, 22}, 250},
};
// Indices into FeldPlaene of the mail and web fields, read by the buttons beside them.
constexpr int MailIndex = 9;
constexpr int WebIndex = 10;

} // namespace

ZusatzInfo::ZusatzInfo(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(u"Info"_s);
    setFixedSize(343, 462);
    BaueFelder();
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_abbrechen->setGeometry(133, 422, 90, 20);
    m_abbrechen->setAutoDefault(false);
    m_ok = new QPushButton(Resourcen::ResOK(), this);
    m_ok->setGeometry(243, 422, 80, 20);
    m_ok->setDefault(true);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &ZusatzInfo::OK_Action);
    // The address is read when the button is clicked, so the current, unsaved text is used.
    connect(m_mailButton, &QToolButton::clicked, this,
            [this] { LinkOeffner::Oeffne(LinkOeffner::MailLink(m_felder[MailIndex]->text())); });
    connect(m_webButton, &QToolButton::clicked, this, [this] {
        // When WebLink returns an empty optional, nothing is opened.
        if (const auto link = LinkOeffner::WebLink(m_felder[WebIndex]->text()))
            LinkOeffner::Oeffne(*link);
    });
}

QString ZusatzInfo::ResSpeicherFehler()
{
    return Lokalisiert("ZusatzInfo.ResSpeicherFehler", u"The card could not be saved."_s);
}

void ZusatzInfo::BaueFelder()
{
    // The label index follows the field index. Row 4 has no resName, so m_labels[4] stays nullptr
    // and the town field gets no accessible name.
    for (int i = 0; i < int(std::size(FeldPlaene)); ++i) {
        const FeldPlan &plan = FeldPlaene[i];
        if (plan.resName) {
            m_labels[i] = new QLabel(Lokalisiert(plan.resName, QString::fromUtf16(plan.text)), this);
            m_labels[i]->setGeometry(plan.label);
        }
        m_felder[i] = new QLineEdit(this);
        m_felder[i]->setGeometry(plan.feld);
        // The validator is parented to its field and is destroyed with it; it gets the row's
        // laenge, 5 for the postcode and 250 for the others.
        m_felder[i]->setValidator(new Laengengrenze(plan.laenge, m_felder[i]));
        if (m_labels[i])
            m_felder[i]->setAccessibleName(m_labels[i]->text());
    }
    const auto knopf = [this](const QString &bild, const QString &hilfe, const QRect &ort) {
        auto *button = new QToolButton(this);
        button->setIcon(QIcon(bild));
        button->setToolTip(hilfe);
        button->setAccessibleName(hilfe);
        // NoFocus keeps both buttons out of the tab chain between the fields and the note.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(ort);
        return button;
    };
    m_mailButton = knopf(u":/bilder/MailIcon.bmp"_s, Resourcen::HlpMailStarten(), {301, 259, 22, 22});
    m_webButton = knopf(u":/bilder/WebIcon.bmp"_s, Resourcen::HlpWebStarten(), {301, 292, 22, 22});
    m_labels[NotizIndex] = new QLabel(Lokalisiert("ZusatzInfo.ResNotizDP", u"Notice:"_s), this);
    m_labels[NotizIndex]->setGeometry(20, 324, 45, 18);
    m_notiz = new QPlainTextEdit(this);
    m_notiz->setGeometry(82, 323, 241, 80);
    m_notiz->setTabChangesFocus(true);
    m_notiz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notiz->setAccessibleName(m_labels[NotizIndex]->text());
    // Typing stops at the limit; a longer loaded note stays whole.
    connect(m_notiz, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_notiz->toPlainText();
        // A change is undone only when the text exceeds NotizLaenge and is longer than the last
        // accepted text. Shortening an overlong note is therefore kept (1100 to 1099 passes),
        // while a paste taking 1024 characters to 1030 reverts to the 1024.
        if (text.size() > NotizLaenge && text.size() > m_notizVorher.size()) {
            // The blocker stops setPlainText from re-entering this handler.
            const QSignalBlocker sperre(m_notiz);
            m_notiz->setPlainText(m_notizVorher);
            m_notiz->moveCursor(QTextCursor::End);
            return;
        }
        m_notizVorher = text;
    });
}

void ZusatzInfo::SetzeWerte(const QString &id, bool adresse)
{
    m_dbIndex = id;
    m_adresse = adresse;
    const auto zusatz = VorgabeDaten::LeseZusatz(id);
    if (!adresse)
        NurNotiz();
    // LeseZusatz yields an optional; without a record every field and the note keep their empty
    // text.
    if (zusatz) {
        if (adresse)
            for (int i = 0; i < int(m_felder.size()); ++i) {
                // validator() returns a const pointer, hence the const_cast. The field's
                // Laengengrenze learns the length of the loaded text before setText puts it in.
                if (auto *grenze = dynamic_cast<Laengengrenze *>(const_cast<QValidator *>(m_felder[i]->validator())))
                    grenze->Geladen((*zusatz)[i].size());
                m_felder[i]->setText((*zusatz)[i]);
            }
        m_notiz->setPlainText((*zusatz)[NotizIndex]);
    }
    if (adresse)
        m_felder[0]->setFocus();
    else
        m_notiz->setFocus();
}

// Hides the fields, labels 0 to 10 and both buttons, and moves the note label and the note up into
// the freed space.
void ZusatzInfo::NurNotiz()
{
    for (QLineEdit *feld : m_felder)
        feld->hide();
    for (int i = 0; i < NotizIndex; ++i)
        if (m_labels[i])
            m_labels[i]->hide();
    m_mailButton->hide();
    m_webButton->hide();
    m_labels[NotizIndex]->move(m_labels[NotizIndex]->x(), 24);
    // The note's height is derived from the OK button. With OK at y 422 the height is 422 − 24 −
    // 20 = 378, so the note runs from y 21 to 399.
    m_notiz->setGeometry(m_notiz->x(), 21, m_notiz->width() + 2, m_ok->y() - 24 - 20);
}

void ZusatzInfo::OK_Action()
{
    // Slots 0 to 10 take the field texts and slot NotizIndex the note. The fields are read even
    // when hidden in the note-only layout.
    std::array<QString, VorgabeDaten::ZusatzAnzahl> zusatz;
    for (int i = 0; i < int(m_felder.size()); ++i)
        zusatz[i] = m_felder[i]->text();
    zusatz[NotizIndex] = m_notiz->toPlainText();
    // The third argument is !m_adresse, which is true for the note-only layout.
    if (!VorgabeDaten::SpeichereZusatz(m_dbIndex, zusatz, !m_adresse)) {
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Critical, GlobaleDaten::ProgName(),
                                          ResSpeicherFehler(), QMessageBox::Ok);
        // Returning without accept keeps the dialog open with the user's entries intact.
        return;
    }
    accept();
}

void ZusatzInfo::done(int result)
{
    // Runs for OK, Cancel and closing alike, before the base class ends the dialog.
    FensterRoutinen::SpeichereFensterInfo(this, u"ZusatzBearbeiten"_s);
    QDialog::done(result);
}
