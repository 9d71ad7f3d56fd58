// Writes a QTextDocument as RTF: font and colour tables, and per run the
// font, size, bold, italic, underline and colour; text outside ASCII as
// Windows-1252 bytes or \uN.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTextCharFormat;
class QTextDocument;

class RtfWriter
{
public:
    explicit RtfWriter(const QTextDocument &document);
    QString write() const;

private:
    struct Run {
        QString text;
        int font = 0;
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int color = 0; // index into the colour table; 0 automatic
        bool sameAttributes(const Run &other) const;
    };
    using Paragraph = QList<Run>;

    Run makeRun(const QTextCharFormat &format, const QString &text);
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    void writeTables(QString &out) const;
    static void writeAttributes(QString &out, const Run &run);
    static void writeText(QString &out, QStringView text);

    QString m_defaultFamily;
    double m_defaultPointSize = 12;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QList<Paragraph> m_paragraphs;
};
