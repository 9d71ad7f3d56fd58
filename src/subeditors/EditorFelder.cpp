/*
 * Builds the field kinds the record editors share, each wrapping Qt widgets that the caller places
 * itself. VorgabeWahl keeps a stored ID in m_behalten only when no row matches it, so Wert returns
 * either the current row's tag or that kept ID. StilText runs Begrenze on every text change and
 * guards it with m_begrenzt, which Lade also sets so that loading is never cut; Lade then raises
 * the cap to the loaded length. DatumFeld checks and tidies its text only while the aktiv callback
 * returns true, and it calls geprueft after each check.
 */
#include "EditorFelder.h"

#include "core/RtfCodec.h"
#include "core/StringUtils.h"
#include "modeleditor/RechtschreibFeld.h"
#include "modellist/ModellListeEinstellungen.h"
#include "widgets/Bilder.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/KalenderPopUp.h"
#include "widgets/Laengengrenze.h"
#include "widgets/StyleContainer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

QLineEdit *NeuesTextfeld(QWidget *eltern, const QString &name, int laenge, bool rechtschreibung)
{
    // RechtschreibFeld is held as a QLineEdit, so callers treat both kinds the same.
    QLineEdit *feld = rechtschreibung ? new RechtschreibFeld(eltern) : new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setAccessibleName(name);
    // The validator is parented to the field, so it is deleted along with the field.
    feld->setValidator(new Laengengrenze(laenge, feld));
    return feld;
}

void SetzeListenSchrift(QWidget *liste)
{
    QFont schrift = liste->font();
    const QString familie = ModellListeEinstellungen::GetSchriftArtBildschirm();
    // An empty family, or "System" in any case, keeps the widget's own family.
    if (!familie.isEmpty() && familie.compare("System"_L1, Qt::CaseInsensitive) != 0)
        schrift.setFamily(familie);
    // A size of 0 or below keeps the current size; a positive one is set in pixels, not points.
    if (const int groesse = ModellListeEinstellungen::GetSchriftGroesseBildschirm(); groesse > 0)
        schrift.setPixelSize(groesse);
    liste->setFont(schrift);
}

VorgabeWahl::VorgabeWahl(QWidget *eltern, const QString &name, VorgabeArt art, bool leereZeile)
    : m_pop(new QComboBox(eltern)), m_leereZeile(leereZeile)
{
    m_pop->setObjectName(name);
    m_pop->setAccessibleName(name);
    PopMenues::ErstellePop(m_pop, art, leereZeile, true);
    PopMenues::VerbindeVorgabe(m_pop, art);
}

void VorgabeWahl::Zeige(const QString &id)
{
    // Clearing first means a kept ID from the previous record never outlives a new Zeige call.
    m_behalten.clear();
    if (id.isEmpty()) {
        // The empty first row where the pop-up has one, else no row.
        m_pop->setCurrentIndex(m_leereZeile && m_pop->count() > 0 ? 0 : -1);
        return;
    }
    // When no row carries the ID, it is kept so that Wert can hand it back while no row is
    // current.
    if (!PopMenues::SetzeVorgabeWennVorhanden(m_pop, id))
        m_behalten = id;
}

QString VorgabeWahl::Wert() const
{
    // currentIndex below 0 means no row is chosen, which is the only case where the kept ID is
    // returned.
    return m_pop->currentIndex() < 0 ? m_behalten : PopMenues::RowTag2Index(m_pop);
}

bool VorgabeWahl::Geaendert(const QString &gespeichert) const
{
    // The comparison ignores case, so an ID that differs only in case counts as unchanged.
    return Wert().compare(gespeichert, Qt::CaseInsensitive) != 0;
}

void VorgabeWahl::SetzePopWert(const QString &text)
{
    // The administer row is never a value to take over.
    for (int i = 0; i + 1 < m_pop->count(); ++i)
        if (m_pop->itemData(i, Qt::AccessibleDescriptionRole).toString() != "separator"_L1
            && m_pop->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            // Separator rows, which Qt marks with "separator" in the accessible-description role,
            // never match. When no row matches, the current row stays as it was.
            m_pop->setCurrentIndex(i);
            return;
        }
}

// m_erlaubt starts at the cap; Lade may raise it to the length of a longer loaded text.
StilText::StilText(QWidget *eltern, int maxLaenge, bool rechtschreibung)
    : QObject(eltern), m_text(new QTextEdit(eltern)), m_stile(new StyleContainer(eltern)), m_maxLaenge(maxLaenge),
      m_erlaubt(maxLaenge)
{
    m_text->setObjectName(u"Text"_s);
    m_text->setAccessibleName(u"Text"_s);
    m_text->setAcceptRichText(true);
    m_text->setTabChangesFocus(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stile->setObjectName(u"Stile"_s);
    if (rechtschreibung)
        RechtschreibFeld::MarkiereIn(m_text->document());
    // Every change, including the deletions Begrenze makes itself, comes back through this
    // connection; the m_begrenzt flag stops that recursion.
    connect(m_text, &QTextEdit::textChanged, this, &StilText::Begrenze);
    connect(m_text, &QTextEdit::selectionChanged, m_stile, &StyleContainer::SetStyleInfo);
}

void StilText::Binde()
{
    m_stile->SetzeText(m_text);
}

void StilText::Begrenze()
{
    if (m_begrenzt)
        return;
    // Typing never lengthens the text past the cap; a longer loaded text stays whole.
    const int laenge = m_text->document()->characterCount() - 1;
    // characterCount includes the final paragraph separator, hence the minus one.
    if (laenge <= m_erlaubt)
        return;
    m_begrenzt = true;
    // Characters are deleted before the cursor, where typed or pasted text lands. For example,
    // with a cap of 250 and 253 characters, three are removed, or fewer if the cursor reaches the
    // start first.
    QTextCursor cursor = m_text->textCursor();
    for (int zuviel = laenge - m_erlaubt; zuviel > 0 && cursor.position() > 0; --zuviel)
        cursor.deletePreviousChar();
    m_begrenzt = false;
}

void StilText::Lade(const QString &plain, const QString &styled)
{
    const StringUtils::StyledInhalt inhalt = StringUtils::SetzeStyledText(plain, styled);
    // The flag stops Begrenze from trimming the text while it is being loaded.
    m_begrenzt = true;
    if (inhalt.istRtf)
        RtfCodec::fromRtf(StringUtils::KorrLinuxToRTF(inhalt.text), m_text->document());
    else
        m_text->setPlainText(inhalt.text);
    m_begrenzt = false;
    // With a cap of 250 and a loaded text of 300 characters, m_erlaubt becomes 300. The text stays
    // whole, but typing cannot make it longer.
    m_erlaubt = std::max(m_maxLaenge, m_text->document()->characterCount() - 1);
}

QString StilText::Plain() const
{
    return m_text->toPlainText();
}

QString StilText::Rtf() const
{
    return StringUtils::KorrLinuxFromRTF(RtfCodec::toRtf(*m_text->document()));
}

bool StilText::Geaendert(const QString &plain, const QString &styled) const
{
    // A plain-text difference that goes beyond case is enough; the RTF is not examined in that
    // case.
    if (plain.compare(Plain(), Qt::CaseInsensitive) != 0)
        return true;
    if (styled.isEmpty())
        return true;
    // The scratch document lives only for this call, and both sides pass through the same toRtf
    // before the case-insensitive comparison.
    QTextDocument gelesen;
    RtfCodec::fromRtf(StringUtils::KorrLinuxToRTF(styled), &gelesen);
    return RtfCodec::toRtf(gelesen).compare(RtfCodec::toRtf(*m_text->document()), Qt::CaseInsensitive) != 0;
}

DatumFeld::DatumFeld(QWidget *eltern, const QString &name, std::function<bool()> aktiv,
                     std::function<void()> geprueft)
    : QObject(eltern), m_feld(new QLineEdit(eltern)), m_kalender(new QToolButton(eltern)), m_aktiv(std::move(aktiv)),
      m_geprueft(std::move(geprueft))
{
    m_feld->setObjectName(name);
    m_feld->setAccessibleName(name);
    // Input is limited to ten characters.
    m_feld->setValidator(new Laengengrenze(10, m_feld));
    DialogHilfsroutinen::InstalliereDatumSchritt(m_feld);
    m_kalender->setObjectName(name + u"Kalender"_s);
    m_kalender->setAccessibleName(name + u"Kalender"_s);
    m_kalender->setIcon(Bilder::KalenderIcon());
    m_kalender->setFocusPolicy(Qt::NoFocus);
    // textChanged also fires when the program sets the text, so the aktiv callback decides whether
    // any check runs.
    connect(m_feld, &QLineEdit::textChanged, this, [this] {
        if (m_aktiv())
            Teste();
    });
    // The text is tidied only when editing ends, so the user's typing is not rewritten mid-entry.
    connect(m_feld, &QLineEdit::editingFinished, this, [this] {
        if (m_aktiv())
            m_feld->setText(StringUtils::DatumTrennKorrekt(m_feld->text()));
    });
    connect(m_kalender, &QToolButton::clicked, this, &DatumFeld::OeffneKalender);
}

void DatumFeld::Teste()
{
    // Any geprueft callback runs after every test, whatever the result.
    DialogHilfsroutinen::DatumTesten(m_feld, m_ok);
    if (m_geprueft)
        m_geprueft();
}

void DatumFeld::Faerbe()
{
    DialogHilfsroutinen::SetzeDatumFehler(m_feld, m_ok);
}

QString DatumFeld::Fehler() const
{
    return m_ok ? QString() : DialogHilfsroutinen::DatumFehler(m_feld->text());
}

void DatumFeld::OeffneKalender()
{
    // The calendar is modal and parented to the field's window. It opens at the global position of
    // the button's top-left corner, and LeseDatum is called whatever exec returned.
    KalenderPopUp kalender(m_feld->window());
    const QPoint ort = m_kalender->mapToGlobal(QPoint(0, 0));
    kalender.SetzeDatum(m_feld, ort.x(), ort.y());
    kalender.exec();
    kalender.LeseDatum(m_feld);
}
