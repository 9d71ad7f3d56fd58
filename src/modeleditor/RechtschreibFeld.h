// Text fields and text areas whose misspelt words are underlined with a red
// wave, as the active spell checker judges them.
#pragma once

#include <QLineEdit>

class QSyntaxHighlighter;
class QTextDocument;

class RechtschreibFeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit RechtschreibFeld(QWidget *parent = nullptr);

    // The positions and lengths of the misspelt words of a text.
    static QList<std::pair<int, int>> Fehler(const QString &text);
    // Marks the misspelt words of a styled text area's document as it is edited.
    static QSyntaxHighlighter *MarkiereIn(QTextDocument *dokument);

protected:
    void paintEvent(QPaintEvent *event) override;
};
