// Styled text as RTF: every styled text of the collection (notes, documents,
// fact sheets) is stored as RTF and edited as a QTextDocument.
#pragma once

#include <QString>

class QTextDocument;

class RtfCodec
{
public:
    // Replaces the content of the document with the text and character
    // attributes of the RTF (font, size, bold, italic, underline, colour;
    // paragraphs, line breaks, tabs). A text that is not RTF is taken as
    // plain text, so nothing is lost; the result says whether it was RTF.
    static bool fromRtf(const QString &rtf, QTextDocument *document);

    // The document as RTF that fromRtf() reads back into the same runs.
    static QString toRtf(const QTextDocument &document);

    // True when the text starts like an RTF document.
    static bool isRtf(const QString &text);
};
