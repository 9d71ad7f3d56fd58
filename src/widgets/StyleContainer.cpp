/*
 * Builds a fixed-size bar that edits the character format of a QTextEdit: font and size menus,
 * bold, italic and underline toggles, and a colour swatch. SetzeText fills the menus and binds the
 * text area; every later action works on that area. Each control builds a QTextCharFormat with one
 * property and merges it through Anwenden. SetStyleInfo reads the selection back through
 * LeseAuswahl and updates only the controls that differ. It uses setChecked and setText, which
 * emit neither clicked nor triggered, so refreshing never reapplies a format.
 */
#include "StyleContainer.h"

#include "core/Lokalisierung.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/PopMenues.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The colour swatch: a black outline around the selection's colour; a click
// opens the colour picker.
class StyleContainer::Farbfeld : public QWidget
{
public:
    // The swatch keeps the bar to read m_swatch and to forward clicks.
    explicit Farbfeld(StyleContainer *bar) : QWidget(bar), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(DialogHilfsroutinen::Schwarz());
        painter.drawRect(0, 0, width() - 1, height() - 1);
        // The colour inside the outline is m_swatch, set by SetStyleInfo and by a colour pick.
        painter.fillRect(1, 1, width() - 2, height() - 2, m_bar->m_swatch);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_bar->ColorButton_MouseDown();
        // Ignored so the press also goes on to the parent widget.
        event->ignore(); // the click is not claimed
    }

private:
    StyleContainer *m_bar;
};

StyleContainer::StyleContainer(QWidget *parent)
    : QWidget(parent), m_fontMenu(new QMenu(this)), m_sizeMenu(new QMenu(this)),
      m_fontGroup(new QActionGroup(this)), m_sizeGroup(new QActionGroup(this))
{
    // Fixed layout in pixels, from left to right: font label at 0, font button at 40, size label
    // at 194, size button at 240, toggles at 292, 314 and 336, colour label at 362 and the swatch
    // at 531 to 551.
    setFixedSize(551, 20);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    NeuesEtikett(Lokalisiert("Resourcen.ResSchriftartDP", u"Font:"_s), {0, 2, 38, 16}, Qt::AlignLeft);
    m_fontMenuPop = NeuerMenueKnopf(u"FontMenuPop"_s, 40, 150, m_fontMenu);
    NeuesEtikett(Lokalisiert("Resourcen.ResGroesseDP", u"Size:"_s), {194, 2, 42, 16}, Qt::AlignRight);
    m_sizeMenuPop = NeuerMenueKnopf(u"SizeMenuPop"_s, 240, 43, m_sizeMenu);

    QFont bold = font();
    bold.setBold(true);
    QFont italic = font();
    italic.setItalic(true);
    QFont underline = font();
    underline.setUnderline(true);
    m_boldButton = NeuerSchalter(u"BoldButton"_s, u"B"_s, 292, bold);
    m_italicButton = NeuerSchalter(u"ItalicButton"_s, u"I"_s, 314, italic);
    m_underLineButton = NeuerSchalter(u"UnderLineButton"_s, u"U"_s, 336, underline);
    // clicked comes only from the user, not from setChecked in SetStyleInfo. Off sets normal
    // weight.
    connect(m_boldButton, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        Anwenden(format);
    });
    connect(m_italicButton, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        Anwenden(format);
    });
    connect(m_underLineButton, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        Anwenden(format);
    });

    const QString colourCaption = Lokalisiert("Resourcen.ResFarbeDP", u"Color:"_s);
    NeuesEtikett(colourCaption, {362, 2, 165, 16}, Qt::AlignRight);
    m_colorButton = new Farbfeld(this);
    m_colorButton->setObjectName(u"ColorButton"_s);
    m_colorButton->setGeometry(531, 0, 20, 20);
    m_colorButton->setAccessibleName(Lokalisiert("Resourcen.ResTextfarbe", u"Text Color"_s));

    // The group is exclusive by default, so checking one font unchecks the one before. The caption
    // follows the choice before the family is merged.
    connect(m_fontGroup, &QActionGroup::triggered, this, [this](QAction *action) {
        m_fontMenuPop->setText(action->text());
        QTextCharFormat format;
        format.setFontFamilies({action->text()});
        Anwenden(format);
    });
    connect(m_sizeGroup, &QActionGroup::triggered, this, [this](QAction *action) {
        m_sizeMenuPop->setText(action->text());
        QTextCharFormat format;
        // A menu text such as "12" becomes 12.0 points.
        format.setFontPointSize(action->text().toDouble());
        Anwenden(format);
    });
    DialogHilfsroutinen::DialogPrepare(this);
}

QLabel *StyleContainer::NeuesEtikett(const QString &text, const QRect &geometry, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QToolButton *StyleContainer::NeuerMenueKnopf(const QString &name, int left, int width, QMenu *menu)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setGeometry(left, 0, width, 20);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    // Only "FontMenuPop" gets "Font"; any other name gets "Size".
    button->setAccessibleName(name == u"FontMenuPop"_s ? u"Font"_s : u"Size"_s);
    return button;
}

QToolButton *StyleContainer::NeuerSchalter(const QString &name, const QString &caption, int left, QFont font)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setGeometry(left, 0, 20, 20);
    button->setText(caption);
    button->setFont(font);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void StyleContainer::ErstelleSchriften()
{
    for (const QString &name : PopMenues::SchriftArten()) {
        QAction *action = m_fontMenu->addAction(name);
        action->setCheckable(true);
        m_fontGroup->addAction(action);
    }
}

void StyleContainer::ErstelleGroessen()
{
    for (const QString &size : PopMenues::SchriftGroessen()) {
        QAction *action = m_sizeMenu->addAction(size);
        action->setCheckable(true);
        m_sizeGroup->addAction(action);
    }
}

// The menus must exist before SetzeSchrift and SetzeGroesse search their actions. Selecting all
// makes the first reading cover the whole text, and the text stays selected in the area.
void StyleContainer::SetzeText(QTextEdit *textArea)
{
    ErstelleSchriften();
    ErstelleGroessen();
    m_text = textArea;
    m_text->selectAll();
    const Auswahl selection = LeseAuswahl();
    SetzeSchrift(selection.font);
    SetzeGroesse(GroessenText(selection.size));
}

QString StyleContainer::GroessenText(double size)
{
    // Six significant digits, so 12.0 gives "12" and 10.5 gives "10.5", matching the menu texts.
    return QString::number(size, 'g', 6);
}

// QTextCursor::charFormat gives the format of the character before the position. Stepping one
// character right from the selection start therefore reads the first selected character; without a
// selection, the character before the caret is read. resolve fills unset properties from the
// document's default font.
StyleContainer::Auswahl StyleContainer::LeseAuswahl() const
{
    Auswahl result;
    const QTextCursor cursor = m_text->textCursor();
    const QFont base = m_text->document()->defaultFont();
    // The style of the first selected character, as the text area reports it.
    QTextCursor first(m_text->document());
    first.setPosition(cursor.selectionStart());
    if (cursor.hasSelection())
        first.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = first.charFormat();
    const QFont font = format.font().resolve(base);
    result.font = font.family();
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                     : m_text->palette().color(QPalette::Text);
    auto sizeOf = [&](const QTextCharFormat &f) {
        const double size = f.font().resolve(base).pointSizeF();
        // A font sized in pixels reports no point size, so the default font's pixel size is used
        // instead.
        return size > 0 ? size : double(base.pixelSize());
    };
    result.size = sizeOf(format);
    // A selection of several sizes has no single size.
    for (QTextBlock block = m_text->document()->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool inside = fragment.position() < cursor.selectionEnd() &&
                                fragment.position() + fragment.length() > cursor.selectionStart();
            if (inside && sizeOf(fragment.charFormat()) != result.size)
                result.size = 0;
        }
    }
    return result;
}

void StyleContainer::SetzeSchrift(const QString &font)
{
    // The caption is set even for a family not in the menu; no action is checked then.
    m_fontMenuPop->setText(font);
    const auto actions = m_fontGroup->actions();
    for (QAction *action : actions)
        if (action->text().compare(font, Qt::CaseInsensitive) == 0) {
            action->setChecked(true);
            return;
        }
}

void StyleContainer::SetzeGroesse(const QString &size)
{
    // For "0" the caption is left empty and no action matches, so the action checked before stays
    // checked.
    m_sizeMenuPop->setText(size == u"0"_s ? QString() : size);
    const auto actions = m_sizeGroup->actions();
    for (QAction *action : actions)
        if (action->text().compare(size, Qt::CaseInsensitive) == 0) {
            action->setChecked(true);
            return;
        }
}

void StyleContainer::SetStyleInfo()
{
    if (!m_text)
        return;
    const Auswahl selection = LeseAuswahl();
    const QString size = GroessenText(selection.size);
    // An empty caption counts as "0", so a mixed-size selection does not reset the size on every
    // refresh.
    const QString shownSize = m_sizeMenuPop->text().isEmpty() ? u"0"_s : m_sizeMenuPop->text();
    if (size.compare(shownSize, Qt::CaseInsensitive) != 0)
        SetzeGroesse(size);
    if (m_boldButton->isChecked() != selection.bold)
        m_boldButton->setChecked(selection.bold);
    if (m_italicButton->isChecked() != selection.italic)
        m_italicButton->setChecked(selection.italic);
    if (m_underLineButton->isChecked() != selection.underline)
        m_underLineButton->setChecked(selection.underline);
    if (selection.colour != m_swatch) {
        m_swatch = selection.colour;
        m_colorButton->update();
    }
    if (selection.font.compare(m_fontMenuPop->text(), Qt::CaseInsensitive) != 0)
        SetzeSchrift(selection.font);
}

void StyleContainer::Anwenden(const QTextCharFormat &format)
{
    if (m_text)
        m_text->mergeCurrentCharFormat(format);
}

void StyleContainer::ColorButton_MouseDown()
{
    if (!m_text)
        return;
    // The picker starts from the selection's colour. An empty result means cancelled and changes
    // nothing.
    const auto colour = WidgetDienste::Dialoge()->FarbeWaehlen(
        this, LeseAuswahl().colour, Lokalisiert("Resourcen.ResTextfarbe", u"Text Color"_s));
    if (!colour)
        return;
    m_swatch = *colour;
    m_colorButton->update();
    QTextCharFormat format;
    format.setForeground(*colour);
    Anwenden(format);
}
