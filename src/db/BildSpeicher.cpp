#include "BildSpeicher.h"

#include "db/Datenbank.h"
#include "db/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

// Unlinks the large objects of the current row; each number once, as a row
// copied by hand may name the same object in both columns.
bool LoescheGrosseObjekte(Connection &db, const RecordSet &zeile, const QString &bild)
{
    const quint32 pict = quint32(zeile.int64(bild + "PICT"_L1));
    const quint32 jpeg = quint32(zeile.int64(bild + "JPEG"_L1));
    if (pict > 0 && !db.largeObjectUnlink(pict))
        return false;
    if (jpeg > 0 && jpeg != pict && !db.largeObjectUnlink(jpeg))
        return false;
    return true;
}

} // namespace

bool BildLoeschen(RecordSet *auswahl, const QString &bild, bool pfadBehalten)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!auswahl || !db)
        return true;
    const bool grosseObjekte = db->kind() == DbKind::PostgreSql;
    for (; !auswahl->eof(); auswahl->moveNext()) {
        if (grosseObjekte && !LoescheGrosseObjekte(*db, *auswahl, bild))
            return false;
        auswahl->edit();
        auswahl->setField(bild + "PICT"_L1, QVariant());
        auswahl->setField(bild + "JPEG"_L1, QVariant());
        if (!pfadBehalten)
            auswahl->setField(bild + "Pfad"_L1, QString(""_L1));
        if (!auswahl->update())
            return false;
    }
    return true;
}

} // namespace Hilfsroutinen
