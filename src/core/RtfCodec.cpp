/*
 * Converts between stored text and QTextDocument: fromRtf clears the document, then parses RTF
 * with RtfReader or keeps any other text verbatim as plain text; toRtf hands the document to
 * RtfWriter.
 */
#include "RtfCodec.h"

#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextDocument>

bool RtfCodec::fromRtf(const QString &rtf, QTextDocument *document)
{
    document->clear();
    if (!isRtf(rtf)) {
        document->setPlainText(rtf);
        return false;
    }
    RtfReader reader(document);
    reader.read(rtf);
    return true;
}

QString RtfCodec::toRtf(const QTextDocument &document)
{
    return RtfWriter(document).write();
}

bool RtfCodec::isRtf(const QString &text)
{
    return QStringView(text).trimmed().startsWith(u"{\\rtf");
}
