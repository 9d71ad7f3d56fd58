// Migration step 11: model notes kept as style runs in table Notiz become the
// plain and the styled (RTF) note of the model row.
#include "DBAktualisierenSchritte.h"

#include "core/RtfCodec.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/MigrationsLauf.h"
#include "sql/RecordSet.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace DBAktualisieren {

namespace {

QTextCharFormat Format(const RecordSet &lauf)
{
    QTextCharFormat format;
    const QString font = lauf.text(u"Font"_s);
    if (!font.isEmpty())
        format.setFontFamilies({font});
    if (lauf.integer(u"Size"_s) > 0)
        format.setFontPointSize(lauf.integer(u"Size"_s));
    format.setFontWeight(lauf.boolean(u"Bold"_s) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(lauf.boolean(u"Italic"_s));
    format.setFontUnderline(lauf.boolean(u"Underline"_s));
    const QColor farbe(std::clamp(lauf.integer(u"Red"_s), 0, 255), std::clamp(lauf.integer(u"Green"_s), 0, 255),
                       std::clamp(lauf.integer(u"Blue"_s), 0, 255));
    format.setForeground(farbe);
    return format;
}

// Old notes end their lines with carriage returns; the document wants line feeds.
QString Zeilen(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

} // namespace

// Runs are read in one statement, ordered by model and position. A model
// whose note is already styled keeps it.
bool WandleNotiz(MigrationsLauf &lauf)
{
    Connection &db = lauf.db();
    const auto runs = db.select(u"select * from Notiz order by ModellID, Nummer"_s);
    if (!runs) {
        Debug::DBErrorDebug(&db);
        return false;
    }
    const QString update = u"UPDATE Modelle SET NotizPlain = ?, NotizStyled = ? WHERE ID = ? "
                           "AND (NotizStyled IS NULL OR NotizStyled = ?)"_s;
    QTextDocument notiz;
    while (!runs->eof()) {
        const QString modellId = runs->text(u"ModellID"_s);
        notiz.clear();
        QTextCursor cursor(&notiz);
        QString text;
        // One edit block per note, so a note of many runs builds in linear time.
        cursor.beginEditBlock();
        for (; !runs->eof() && runs->text(u"ModellID"_s) == modellId; runs->moveNext()) {
            const QString teil = runs->text(u"Textfeld"_s);
            text += teil;
            cursor.insertText(Zeilen(teil), Format(*runs));
        }
        cursor.endEditBlock();
        if (text.trimmed().isEmpty())
            continue;
        if (!lauf.ausfuehren(update, {text, RtfCodec::toRtf(notiz), modellId, u""_s}))
            return false;
    }
    return true;
}

} // namespace DBAktualisieren
