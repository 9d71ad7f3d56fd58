// Reads RTF into a QTextDocument: the subset this program writes and old
// notes hold (code pages, font and colour tables, character attributes,
// paragraphs), skipping every destination it does not know. Any input ends
// in linear time: group nesting, numbers and table sizes are bounded.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCursor>

#include <optional>

class QTextCharFormat;
class QTextDocument;

class RtfReader
{
public:
    explicit RtfReader(QTextDocument *document);
    void read(QStringView rtf);

private:
    enum class Destination { Text, FontTable, ColorTable, Skip };

    struct CharState {
        int font = -1; // -1: the document's default font
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int color = 0; // 0: automatic colour
        bool operator==(const CharState &) const = default;
    };
    struct GroupState {
        CharState chars;
        Destination destination = Destination::Text;
        int unicodeSkip = 1; // \ucN: characters of fallback after \uN
    };
    struct Font {
        QString name;
        int charset = 0;
    };
    using Param = std::optional<int>;

    void openGroup();
    void closeGroup();
    void readControl();
    void readHexByte();
    void readPlainRun();
    void controlSymbol(QChar symbol);
    void controlWord(QStringView word, Param param);
    bool destinationWord(QStringView word);
    bool documentWord(QStringView word, Param param);
    bool fontTableWord(QStringView word, Param param);
    bool colorTableWord(QStringView word, Param param);
    bool characterWord(QStringView word, Param param);
    void textWord(QStringView word, Param param);

    void addText(QStringView text);
    void flushBytes();
    void flushText();
    void endParagraph();
    void commitFont();
    void commitColor();
    QByteArray currentCharset() const;
    QTextCharFormat format(const CharState &state) const;

    QTextCursor m_cursor;
    QStringView m_source;
    qsizetype m_pos = 0;

    QList<GroupState> m_groups;
    GroupState m_state;
    int m_overflowDepth = 0; // groups nested past the limit, counted only
    int m_skip = 0;          // fallback characters of a \uN still to skip

    QByteArray m_codePage = "CP1252";
    int m_defaultFont = -1;
    QHash<int, Font> m_fonts;
    int m_tableFont = 0;
    int m_tableCharset = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_rgb[3] = {0, 0, 0};
    bool m_rgbSet = false;

    QByteArray m_bytes; // \'hh bytes not yet decoded
    QString m_text;     // decoded text not yet inserted
    CharState m_textState;
};
