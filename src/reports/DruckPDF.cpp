/*
 * Shows the PDF settings dialog: four pop-ups and two margin fields in fixed rows, filled from the
 * window values under "WertePDF". OK stays enabled only while every enabled margin field holds
 * 0..MaxRand. OK_Action snapshots the choices into the *Save members, turning pop-up rows into the
 * format and orientation codes of the tables below. done writes the controls back as rows and
 * texts. GetWerte only copies that snapshot, so after a cancel it gives the member defaults and
 * false.
 */
#include "DruckPDF.h"

#include "DruckFelder.h"

#include "core/EventWrapper.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/PopMenues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key under which window values 1 to 6 of this dialog are stored.
const QString Schluessel = u"WertePDF"_s;

// The values the rows stand for, whatever language shows them.
constexpr const char16_t *PdfFormate[] = {u"a3", u"a4", u"a5", u"letter", u"legal"};
// The order must match the rows of ResAusrichtungen: row 0, "Portrait", gives "p".
constexpr const char16_t *Ausrichtungen[] = {u"p", u"l"};

// Six rows of label and control, 30 pixels apart.
QRect LabelOrt(int zeile)
{
    // Example: row 4 puts its label at y = 16 + 120 = 136, two pixels below its control at y =
    // 134.
    return {20, 16 + 30 * zeile, 95, 18};
}

QRect PopupOrt(int zeile)
{
    return {120, 14 + 30 * zeile, 180, 22};
}

} // namespace

DruckPDF::DruckPDF(QWidget *parent)
    : QDialog(parent)
{
    using namespace DruckFelder;
    setWindowTitle(ResFensterTitel());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 256);
    // The rows come from splitting the localized list at \r, so their order has to match
    // PdfFormate.
    m_papierformat = Popup(this, ResPapierformate().split(u'\r'), PopupOrt(0), u"Papierformat"_s);
    Label(this, ResPapierformatDP(), LabelOrt(0), m_papierformat);
    m_ausrichtung = Popup(this, ResAusrichtungen().split(u'\r'), PopupOrt(1), u"Ausrichtung"_s);
    Label(this, ResAusrichtungDP(), LabelOrt(1), m_ausrichtung);
    // The font pop-up starts empty and is filled by ErstellePopPDFSchriftArten before its stored
    // row is loaded.
    m_schriftArt = Popup(this, {}, PopupOrt(2), u"SchriftArt"_s);
    Label(this, Resourcen::ResSchriftartDP(), LabelOrt(2), m_schriftArt);
    PopMenues::ErstellePopPDFSchriftArten(m_schriftArt);
    m_schriftGroesse = Popup(this, {}, PopupOrt(3), u"SchriftGroesse"_s);
    Label(this, ResGroesseDP(), LabelOrt(3), m_schriftGroesse);
    // Margin fields are narrower than a pop-up but sit at PopupOrt(4) and PopupOrt(5) heights.
    m_blattRand = Feld(this, {120, 134, 60, 22}, u"BlattRand"_s);
    m_randZeilen << Label(this, ResRandDP(), LabelOrt(4), m_blattRand);
    // Each margin row adds its label, field and pixel label, so DisableBorder greys all six
    // widgets.
    m_randZeilen << m_blattRand << Label(this, Resourcen::ResPixel(), {186, 136, 60, 18});
    m_blattLinks = Feld(this, {120, 164, 60, 22}, u"BlattLinks"_s);
    m_randZeilen << Label(this, ResLinksDP(), LabelOrt(5), m_blattLinks);
    m_randZeilen << m_blattLinks << Label(this, Resourcen::ResPixel(), {186, 166, 60, 18});
    const auto knoepfe = DialogHilfsroutinen::NeueOkAbbrechen(this, {220, 216, 80, 22}, {130, 216, 80, 22},
                                                               u"Abbrechen"_s);
    m_ok = knoepfe.ok;
    connect(m_ok, &QPushButton::clicked, this, EventWrapper::Guard([this] { OK_Action(); }));

    DialogHilfsroutinen::DialogPrepare(this, m_ok, knoepfe.abbrechen);
    // The loads run before the textChanged connections, so setting the stored texts does not
    // trigger a check for each one. The single Pruefe at the end then checks the loaded values.
    LadePopup(Schluessel, 1, m_papierformat, 1);
    LadePopup(Schluessel, 2, m_ausrichtung, 0);
    LadePopup(Schluessel, 3, m_schriftArt, 1);
    // The sizes have to be filled before their row is loaded. On an empty pop-up every stored row
    // fails the count test, and row 1 would select nothing.
    PopMenues::ErstellePopSchriftGroessen(m_schriftGroesse, 12, false);
    LadePopup(Schluessel, 4, m_schriftGroesse, 1);
    LadeFeld(Schluessel, 5, m_blattRand);
    LadeFeld(Schluessel, 6, m_blattLinks);
    connect(m_blattRand, &QLineEdit::textChanged, this, [this] { Pruefe(); });
    connect(m_blattLinks, &QLineEdit::textChanged, this, [this] { Pruefe(); });
    // Colours the loaded margins and sets OK's state from the outset.
    Pruefe();
}

void DruckPDF::DisableBorder()
{
    for (QWidget *w : std::as_const(m_randZeilen))
        w->setEnabled(false);
    // Greyed fields drop out of the check, so a bad value in them no longer blocks OK.
    Pruefe();
}

void DruckPDF::Pruefe()
{
    // Margins reach from 0; a greyed field is not the user's to mend.
    bool ok = true;
    for (QLineEdit *feld : {m_blattRand, m_blattLinks})
        if (feld->isEnabled())
            ok = DruckFelder::Pruefe(feld, 0, MaxRand) && ok;
    m_ok->setEnabled(ok);
}

void DruckPDF::OK_Action()
{
    // Nothing is stored or accepted while a margin is out of range.
    if (!m_ok->isEnabled())
        return;
    // The flag is set before accept, so GetWerte reports true once exec has returned.
    m_okGedrueckt = true;
    SpeichereWerte();
    accept();
}

void DruckPDF::SpeichereWerte()
{
    const int format = m_papierformat->currentIndex();
    const int ausrichtung = m_ausrichtung->currentIndex();
    // A row of -1 (an empty pop-up) or one beyond the table leaves the saved code empty.
    if (format >= 0 && format < int(std::size(PdfFormate)))
        m_papierformatSave = QString::fromUtf16(PdfFormate[format]);
    if (ausrichtung >= 0 && ausrichtung < int(std::size(Ausrichtungen)))
        m_ausrichtungSave = QString::fromUtf16(Ausrichtungen[ausrichtung]);
    m_schriftArtSave = m_schriftArt->currentText();
    // The size is the leading number of the row's text, for example "12" gives 12.
    m_schriftGroesseSave = FuehrendeZahl(m_schriftGroesse->currentText());
    // The clamp covers greyed fields, which Pruefe skips: 30000 in a disabled field gives 20000.
    m_blattRandSave = std::clamp(DruckFelder::Wert(m_blattRand), 0, MaxRand);
    m_blattLinksSave = std::clamp(DruckFelder::Wert(m_blattLinks), 0, MaxRand);
}

void DruckPDF::done(int result)
{
    // The state the user leaves is remembered however the dialog closes.
    using DruckFelder::Speichere;
    // Rows are stored as indices, the form LadePopup reads back.
    Speichere(Schluessel, 1, QString::number(m_papierformat->currentIndex()));
    Speichere(Schluessel, 2, QString::number(m_ausrichtung->currentIndex()));
    Speichere(Schluessel, 3, QString::number(m_schriftArt->currentIndex()));
    Speichere(Schluessel, 4, QString::number(m_schriftGroesse->currentIndex()));
    // Margins are stored as typed, even out of range; the next opening shows them in red.
    Speichere(Schluessel, 5, m_blattRand->text());
    Speichere(Schluessel, 6, m_blattLinks->text());
    // QDialog::done ends exec, so the values are stored before the caller gets control back.
    QDialog::done(result);
}

bool DruckPDF::GetWerte(QString &format, QString &ausrichtung, QString &schrift, int &groesse, int &links,
                        int &rand) const
{
    format = m_papierformatSave;
    ausrichtung = m_ausrichtungSave;
    schrift = m_schriftArtSave;
    groesse = m_schriftGroesseSave;
    links = m_blattLinksSave;
    rand = m_blattRandSave;
    // The snapshot is returned even when OK was never pressed; the flag tells the caller whether
    // to use it.
    return m_okGedrueckt;
}

// Defines each Res* text as a localized string under "DruckPDF.<name>" with the English text as
// its default.
#define MQ_TEXT(name, text)                                                                                            \
    QString DruckPDF::name()                                                                                           \
    {                                                                                                                  \
        return Lokalisiert("DruckPDF." #name, u"" text ""_s);                                                         \
    }
MQ_TEXT(ResFensterTitel, "Export to PDF")
MQ_TEXT(ResPapierformatDP, "Paper size:")
MQ_TEXT(ResPapierformate, "DIN A3\rDIN A4\rDIN A5\rLetter\rLegal")
MQ_TEXT(ResAusrichtungDP, "Orientation:")
MQ_TEXT(ResAusrichtungen, "Portrait\rLandscape")
MQ_TEXT(ResGroesseDP, "Size:")
MQ_TEXT(ResRandDP, "Border:")
MQ_TEXT(ResLinksDP, "Left border:")
#undef MQ_TEXT
