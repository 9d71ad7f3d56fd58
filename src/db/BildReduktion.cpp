// The picture size reduction run.
#include "BildReduktion.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/DBError.h"
#include "db/Datenbank.h"
#include "sql/TransactionScope.h"
#include "db/Wartung.h"

using namespace Qt::Literals::StringLiterals;

namespace BildReduktion {

namespace {

// Largest side, in pixels, that NeueGroesse accepts; a picture with a wider or higher side is left
// as it is stored.
constexpr int GroessteSeite = 10000;

// Shown by Reduzieren after a failed run, once the transaction has been rolled back.
QString ResFehler()
{
    return Lokalisiert("BildReduzieren.ResFehler",
                       u"The pictures could not be reduced. The collection was left as it was."_s);
}

// One list of the run: its rows, its picture groups, whether a mark is set.
struct Liste {
    // Gives the rows of the list; ReduziereListe calls it once per run.
    DBInterface::Auswahl (*auswahl)();
    QStringList bilder;
    // When set, every picture group of every row gets today's date in its "Geaendert" column, and
    // the row is updated even if its picture already fits.
    bool mitMarke;
};

// On PostgreSQL this goes through BildLaden (the PICT object, else the JPEG object). Otherwise it
// decodes the PICT bytes, else the JPEG bytes. A path is never read here, so a picture kept only
// as a file is not reduced.
QImage GespeichertesBild(const RecordSet &zeile, const QString &bild)
{
    const Connection *db = GlobaleDaten::Datenbank.get();
    if (db && db->kind() == DbKind::PostgreSql)
        return Hilfsroutinen::BildLaden(zeile, bild, false);
    QImage picture = Hilfsroutinen::DekodiereBild(zeile.blob(bild + "PICT"_L1));
    return picture.isNull() ? Hilfsroutinen::DekodiereBild(zeile.blob(bild + "JPEG"_L1)) : picture;
}

// Every row of the list; false at the first failed update.
bool ReduziereListe(const Liste &liste, const Optionen &o)
{
    // A failed selection counts as a failed update, so the whole run is rolled back.
    const DBInterface::Auswahl rs = liste.auswahl();
    if (!rs)
        return false;
    for (; !rs->eof(); rs->moveNext()) {
        for (const QString &bild : liste.bilder) {
            rs->edit();
            bool fehler = false;
            // fehler is set only when writing the columns failed. A picture that does not decode,
            // or that already fits, gives false without an error.
            const bool geaendert = ReduziereBild(*rs, bild, o.maxBreite, o.maxHoehe, fehler);
            if (fehler)
                return false;
            if (liste.mitMarke)
                rs->setField(bild + "Geaendert"_L1, Hilfsroutinen::GetDatumHeute());
            // Without a mark (the documents list) an unchanged row is not written at all.
            if ((geaendert || liste.mitMarke) && !rs->update())
                return false;
            // Keeps the windows answering between picture groups; the run cannot be stopped here.
            DoEvents();
        }
    }
    return true;
}

} // namespace

QString ResModelle()
{
    return Lokalisiert("BildReduzieren.ResModelle", u"Models"_s);
}

QString ResReduziere()
{
    return Lokalisiert("BildReduzieren.ResReduziere", u"Reduce"_s);
}

bool GroesseGueltig(int pixel)
{
    return pixel > 10;
}

// Worked example: 2000x500 with a maximum of 1024x768 gives f = max(1.953125, 0.651) = 1.953125,
// so the new size is 1024x256.
std::optional<QSize> NeueGroesse(QSize bild, int maxBreite, int maxHoehe)
{
    const int w = bild.width(), h = bild.height();
    if (maxBreite <= 0 || maxHoehe <= 0 || (w <= maxBreite && h <= maxHoehe))
        return std::nullopt;
    if (w < 0 || h < 0 || w > GroessteSeite || h > GroessteSeite)
        return std::nullopt;
    const double f = std::max(double(w) / maxBreite, double(h) / maxHoehe);
    const QSize neu(int(double(w) / f), int(double(h) / f));
    // Example: 10000x5 with a maximum of 100x100 gives f = 100 and a height of 0.05, which is cut
    // to 0, so nothing is returned.
    if (neu.width() < 1 || neu.height() < 1)
        return std::nullopt;
    return neu;
}

bool ReduziereBild(RecordSet &zeile, const QString &bild, int maxBreite, int maxHoehe, bool &fehler)
{
    const QImage picture = GespeichertesBild(zeile, bild);
    if (picture.isNull())
        return false;
    const std::optional<QSize> neu = NeueGroesse(picture.size(), maxBreite, maxHoehe);
    if (!neu)
        return false;
    // The aspect ratio is already kept by NeueGroesse, so the exact target size is forced here.
    const QImage klein = picture.scaled(*neu, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (klein.isNull())
        return false;
    // On true the caller still has to call update(); on fehler the caller gives up and the
    // transaction undoes the columns.
    fehler = !Hilfsroutinen::SchreibeBildSpalten(zeile, bild, klein);
    return !fehler;
}

bool Reduzieren(const Optionen &o, Arbeitsanzeige &anzeige)
{
    // Without a database the run returns false with no progress window and no message.
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    // The three lists are indexed in parallel with gewaehlt and namen below.
    const Liste listen[] = {
        {&DBInterface::DBSelModelle, {u"Bild1"_s, u"Bild2"_s, u"Bild3"_s, u"Bild4"_s}, true},
        {&DBInterface::DBSelLeben, {u"Bild"_s}, true},
        {&DBInterface::DBSelDoku, {u"Bild"_s}, false},
    };
    const bool gewaehlt[] = {o.modelle, o.lebenslauf, o.dokumente};
    const QString namen[] = {ResModelle(), Resourcen::ResLebenslauf(), Resourcen::ResDokumente()};
    anzeige.Start(QString(), 0);
    Debug::SchreibeDebug(u"Reduzieren "_s);
    bool ok = true;
    {
        TransactionScope scope(db);
        // The loop stops at the first failed list, so any later chosen lists are not touched.
        for (int i = 0; i < 3 && ok; ++i) {
            if (!gewaehlt[i])
                continue;
            anzeige.Start(ResReduziere() + u' ' + namen[i] + u"..."_s, 0);
            ok = ReduziereListe(listen[i], o);
        }
        if (!ok) {
            Debug::DBErrorDebug(db);
            scope.setFailed();
        }
        // A failed commit also fails the run, even when every update succeeded.
        ok = scope.end() && ok;
    }
    anzeige.Ende();
    Debug::SchreibeDebug(u"Reduzieren Ende"_s);
    if (!ok) {
        anzeige.Meldung(ResFehler());
        return false;
    }
    // Runs only after a successful commit; its outcome does not change the true that is returned.
    Hilfsroutinen::Reorganisieren(*db, anzeige, true);
    return true;
}

} // namespace BildReduktion
