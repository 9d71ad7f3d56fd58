/*
 * Finds misspelt words with the active checker and marks them in two ways. A line edit draws its
 * own red wave under them after normal painting. A syntax highlighter gives each text block's
 * misspelt words a red spell-check underline. Both rely on Fehler, which gives start and length
 * per word and an empty list when no checker is active.
 */
#include "RechtschreibFeld.h"

#include "Rechtschreibung.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextDocument>

namespace {

class Markierer : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat falsch;
        falsch.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        falsch.setUnderlineColor(Qt::red);
        // Qt calls this once per block, so the positions are relative to that block's text.
        for (const auto &[anfang, laenge] : RechtschreibFeld::Fehler(text))
            setFormat(anfang, laenge, falsch);
    }
};

} // namespace

RechtschreibFeld::RechtschreibFeld(QWidget *parent)
    : QLineEdit(parent)
{
}

QList<std::pair<int, int>> RechtschreibFeld::Fehler(const QString &text)
{
    QList<std::pair<int, int>> fehler;
    Rechtschreibung *pruefung = Rechtschreibung::Aktiv();
    if (!pruefung)
        return fehler;
    // A word is a run of letters and combining marks, optionally joined by single apostrophes. So
    // "don't" is one word, and digits split words.
    static const QRegularExpression wort(QStringLiteral("[\\p{L}\\p{M}]+(?:'[\\p{L}\\p{M}]+)*"));
    for (auto treffer = wort.globalMatch(text); treffer.hasNext();) {
        const auto t = treffer.next();
        if (!pruefung->Richtig(t.captured()))
            fehler.append({int(t.capturedStart()), int(t.capturedLength())});
    }
    return fehler;
}

QSyntaxHighlighter *RechtschreibFeld::MarkiereIn(QTextDocument *dokument)
{
    // The highlighter is constructed with the document as its parent.
    return new Markierer(dokument);
}

void RechtschreibFeld::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    const QString inhalt = displayText();
    // In masked echo modes the visible text is not the real one, so nothing is underlined.
    if (inhalt.isEmpty() || echoMode() != QLineEdit::Normal)
        return;
    const auto fehler = Fehler(inhalt);
    if (fehler.isEmpty())
        return;
    // Positions from the caret: the text is drawn in one run, so a character's
    // x is the caret's x moved by the width of the text between them.
    const QFontMetrics metrik = fontMetrics();
    const int caret = cursorPosition();
    const int caretX = cursorRect().center().x();
    auto x = [&](int pos) {
        return pos >= caret ? caretX + metrik.horizontalAdvance(inhalt.mid(caret, pos - caret))
                            : caretX - metrik.horizontalAdvance(inhalt.mid(pos, caret - pos));
    };
    QPainter p(this);
    p.setPen(QPen(Qt::red, 1));
    // Drawing is clipped to the widget less 2 px on each side.
    p.setClipRect(rect().adjusted(2, 0, -2, 0));
    const int y = cursorRect().bottom() - 1;
    for (const auto &[anfang, laenge] : fehler) {
        QPainterPath welle;
        const int von = x(anfang), bis = x(anfang + laenge);
        welle.moveTo(von, y);
        // The wave steps 2 px right per segment, alternating y+2 and y. From von=10 it goes
        // (12,y+2), (14,y), (16,y+2) and on, and may overrun bis by up to 2 px.
        for (int px = von; px < bis; px += 2)
            welle.lineTo(px + 2, y + ((px - von) / 2 % 2 ? 0 : 2));
        p.drawPath(welle);
    }
}
