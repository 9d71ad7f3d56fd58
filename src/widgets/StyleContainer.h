// The styled-text toolbar of an editor: font, size, bold, italic, underline
// and colour of the selection in the host's text area, and a display of the
// selection's style. It only reads and changes styles; loading and saving
// the text belong to the host.
#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QWidget>

class QActionGroup;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;

class StyleContainer : public QWidget
{
    Q_OBJECT
public:
    explicit StyleContainer(QWidget *parent = nullptr);

    // Binds the toolbar to the host's text area, fills both menus, selects
    // the whole text and shows its font and size. Called once by the host.
    void SetzeText(QTextEdit *textArea);
    // Brings the toolbar up to date with the style of the selection.
    void SetStyleInfo();

    QToolButton *FontMenuPop() const { return m_fontMenuPop; }
    QToolButton *SizeMenuPop() const { return m_sizeMenuPop; }
    QToolButton *BoldButton() const { return m_boldButton; }
    QToolButton *ItalicButton() const { return m_italicButton; }
    QToolButton *UnderLineButton() const { return m_underLineButton; }
    QWidget *ColorButton() const { return m_colorButton; }
    QColor SwatchFarbe() const { return m_swatch; }

private:
    class Farbfeld;

    // What the text area reports for its selection; size 0 when it mixes sizes.
    struct Auswahl {
        QString font;
        double size = 0;
        bool bold = false, italic = false, underline = false;
        QColor colour;
    };
    Auswahl LeseAuswahl() const;
    static QString GroessenText(double size);

    QToolButton *NeuerMenueKnopf(const QString &name, int left, int width, QMenu *menu);
    QToolButton *NeuerSchalter(const QString &name, const QString &caption, int left, QFont font);
    QLabel *NeuesEtikett(const QString &text, const QRect &geometry, Qt::Alignment alignment);
    void ErstelleSchriften();
    void ErstelleGroessen();
    void SetzeSchrift(const QString &font);
    void SetzeGroesse(const QString &size);
    void Anwenden(const QTextCharFormat &format);
    void ColorButton_MouseDown();

    QTextEdit *m_text = nullptr;
    QMenu *m_fontMenu;
    QMenu *m_sizeMenu;
    QActionGroup *m_fontGroup;
    QActionGroup *m_sizeGroup;
    QToolButton *m_fontMenuPop;
    QToolButton *m_sizeMenuPop;
    QToolButton *m_boldButton;
    QToolButton *m_italicButton;
    QToolButton *m_underLineButton;
    QWidget *m_colorButton;
    QColor m_swatch = Qt::black;
};
