// Storing, loading and emptying the pictures of record rows.
#include "BildSpeicher.h"

#include "core/Hilfsroutinen_Kern.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

// True only when a global database exists and it is PostgreSQL; all other kinds keep picture bytes
// in the columns themselves.
bool AufServer()
{
    const Connection *db = GlobaleDaten::Datenbank.get();
    return db && db->kind() == DbKind::PostgreSql;
}

// The column value read as a large-object number. It is 0 for a value that is not positive or does
// not fit 32 bits, e.g. -1 or 4294967296.
quint32 ObjektNummer(const RecordSet &zeile, const QString &spalte)
{
    const qint64 nummer = zeile.int64(spalte);
    return nummer > 0 && nummer <= qint64(0xffffffffu) ? quint32(nummer) : 0;
}

// Unlinks the large objects of the current row; each number once, as a row
// copied by hand may name the same object in both columns.
bool LoescheGrosseObjekte(Connection &db, const RecordSet &zeile, const QString &bild)
{
    const quint32 pict = ObjektNummer(zeile, bild + "PICT"_L1);
    const quint32 jpeg = ObjektNummer(zeile, bild + "JPEG"_L1);
    if (pict > 0 && !db.largeObjectUnlink(pict))
        return false;
    // A number already unlinked as PICT is skipped, so no object is unlinked twice.
    if (jpeg > 0 && jpeg != pict && !db.largeObjectUnlink(jpeg))
        return false;
    return true;
}

// PostgreSQL: the old objects go, two new ones hold the JPEG data.
bool SpeichereGrosseObjekte(RecordSet &zeile, const QString &bild, const QImage &picture)
{
    Connection &db = *GlobaleDaten::Datenbank;
    // A number whose object is already gone must not keep a new picture out.
    LoescheGrosseObjekte(db, zeile, bild);
    const QByteArray jpeg = KodiereBild(picture, "JPEG");
    // The same JPEG bytes are written twice as separate objects, so each column owns its own
    // object and LoescheGrosseObjekte can unlink both. The second write is tried only after the
    // first gave a number. On false the columns are not set.
    const quint32 pict = db.largeObjectWrite(jpeg);
    const quint32 zweites = pict ? db.largeObjectWrite(jpeg) : 0;
    if (!pict || !zweites)
        return false;
    zeile.setField(bild + "PICT"_L1, qint64(pict));
    zeile.setField(bild + "JPEG"_L1, qint64(zweites));
    return true;
}

// A column without a valid number gives a null picture without reading anything.
QImage LadeGrossesObjekt(const RecordSet &zeile, const QString &spalte)
{
    const quint32 nummer = ObjektNummer(zeile, spalte);
    return nummer ? DekodiereBild(GlobaleDaten::Datenbank->largeObjectRead(nummer)) : QImage();
}

// A row counts as a document when a shell path is given or when the row has no P+"Pfad" column.
bool IstDokument(const RecordSet &zeile, const QString &bild, const QString &shellPfad)
{
    return !shellPfad.isEmpty() || zeile.fieldIndex(bild + "Pfad"_L1) < 0;
}

} // namespace

QImage DekodiereBild(const QByteArray &daten)
{
    if (daten.isEmpty())
        return {};
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    // The stored bytes carry no format name, so the reader identifies the format from the data
    // alone.
    leser.setDecideFormatFromContent(true);
    QImage bild;
    if (!leser.read(&bild))
        return {};
    return bild;
}

// An empty array means the encoder failed; SchreibeBildSpalten treats empty data as a failure.
QByteArray KodiereBild(const QImage &picture, const char *format, int qualitaet)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    schreiber.setQuality(qualitaet);
    if (!schreiber.write(picture))
        return {};
    return daten;
}

QImage GetBildByPfad(const QString &pfad)
{
    if (pfad.isEmpty())
        return {};
    const QFileInfo info(pfad);
    // A path that names no regular file, directly or through links (the usual
    // case for a picture kept in the collection), costs one look-up.
    if (!info.isFile())
        return {};
    // A link is followed to what it names; only a regular file of bounded size is read.
    const QFileInfo ziel(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
    if (!ziel.isFile() || ziel.size() > MaxBildDateiGroesse)
        return {};
    QFile datei(ziel.absoluteFilePath());
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // Reads at most one byte beyond the limit, so a file that grew after the size check is still
    // refused.
    const QByteArray daten = datei.read(MaxBildDateiGroesse + 1);
    return daten.size() > MaxBildDateiGroesse ? QImage() : DekodiereBild(daten);
}

bool SchreibeBildSpalten(RecordSet &zeile, const QString &bild, const QImage &picture)
{
    if (AufServer())
        return SpeichereGrosseObjekte(zeile, bild, picture);
    // On the local kinds the same PNG bytes go into both columns.
    const QByteArray png = KodiereBild(picture, "PNG");
    if (png.isEmpty())
        return false;
    zeile.setField(bild + "PICT"_L1, png);
    zeile.setField(bild + "JPEG"_L1, png);
    return true;
}

bool BildSpeichern(RecordSet &zeile, const QString &bild, const QImage &picture, const QString &pfad,
                   const QString &shellPfad)
{
    // With a null picture or no database, true is returned and the row is left untouched.
    if (picture.isNull() || !GlobaleDaten::Datenbank)
        return true;
    zeile.edit();
    // On failure update() is not reached and nothing of the row is written.
    if (!SchreibeBildSpalten(zeile, bild, picture))
        return false;
    if (IstDokument(zeile, bild, shellPfad)) {
        zeile.setField(u"DateiPfadAbs"_s, pfad);
        zeile.setField(u"DateiPfadShell"_s, shellPfad);
    } else {
        const QDateTime heute = GetDatumHeute();
        const QDateTime keinDatum(GetDatumUngueltig(), heute.time());
        zeile.setField(bild + "Pfad"_L1, pfad);
        zeile.setField(u"Eingearbeitet"_s, keinDatum);
        zeile.setField(u"Geaendert"_s, heute);
        zeile.setField(bild + "Eingearbeitet"_L1, keinDatum);
        zeile.setField(bild + "Geaendert"_L1, heute);
    }
    // Only the row update happens here; committing is left to the caller.
    return zeile.update();
}

QByteArray BildDaten(const RecordSet &zeile, const QString &bild)
{
    if (!AufServer())
        return zeile.blob(bild + "PICT"_L1);
    const quint32 nummer = ObjektNummer(zeile, bild + "PICT"_L1);
    return nummer ? GlobaleDaten::Datenbank->largeObjectRead(nummer) : QByteArray();
}

QImage BildLaden(const RecordSet &zeile, const QString &bild, bool dokument)
{
    // On PostgreSQL the fallback is the JPEG object only; a path is not read.
    if (AufServer()) {
        QImage picture = DekodiereBild(BildDaten(zeile, bild));
        return picture.isNull() ? LadeGrossesObjekt(zeile, bild + "JPEG"_L1) : picture;
    }
    QImage picture = DekodiereBild(BildDaten(zeile, bild));
    // A decoded picture of depth 0 is treated like a failed decode, and the JPEG column is tried
    // next.
    if (picture.isNull() || picture.depth() == 0)
        picture = DekodiereBild(zeile.blob(bild + "JPEG"_L1));
    if (!picture.isNull())
        return picture;
    // Document rows name their file in DateiPfadAbs; other rows use P+"Pfad".
    return GetBildByPfad(zeile.text(dokument ? u"DateiPfadAbs"_s : bild + "Pfad"_L1));
}

bool BildLoeschen(RecordSet *auswahl, const QString &bild, bool pfadBehalten)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!auswahl || !db)
        return true;
    // The kind is read once, before the loop.
    const bool grosseObjekte = db->kind() == DbKind::PostgreSql;
    for (; !auswahl->eof(); auswahl->moveNext()) {
        // Objects are unlinked while the row still holds their numbers, before the columns are
        // cleared. A failure stops the loop, with earlier rows already updated but not committed.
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

bool IsPictureAvailable(const RecordSet &zeile, int n)
{
    // Example: n = 2 checks Bild2PICT, Bild2JPEG and Bild2Pfad.
    const QString bild = u"Bild"_s + QString::number(n);
    if (AufServer()) {
        if (ObjektNummer(zeile, bild + "PICT"_L1) || ObjektNummer(zeile, bild + "JPEG"_L1))
            return true;
    } else if (!zeile.blob(bild + "PICT"_L1).isEmpty() || !zeile.blob(bild + "JPEG"_L1).isEmpty()) {
        return true;
    }
    // A non-empty path counts as available even when no file exists there.
    return !zeile.text(bild + "Pfad"_L1).isEmpty();
}

} // namespace Hilfsroutinen
