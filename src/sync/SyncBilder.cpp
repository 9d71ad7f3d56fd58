// Pictures on the wire.
#include "SyncBilder.h"

#include "SyncFormat.h"
#include "SyncLauf.h"
#include "SyncTabellen.h"

#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// The longest picture text taken from the companion: the Base64 form of the
// largest picture file read anywhere.
constexpr qsizetype MaxBildText = Hilfsroutinen::MaxBildDateiGroesse / 3 * 4 + 4;

} // namespace

// Scales both sides by one factor, the larger of the two ratios, so the result touches the box on
// one side and fits inside it on the other; a picture smaller than the box is enlarged the same
// way.
QImage ReduziereBild(const QImage &bild, int boxBreite, int boxHoehe)
{
    const int w = bild.width();
    const int h = bild.height();
    if (bild.isNull() || w < 1 || w > 10000 || h < 10 || h > 10000 || boxBreite < 1 || boxHoehe < 1)
        return {};
    // Example: 400x300 into a 200x200 box gives max(2, 1.5) = 2, so 200x150; 100x50 into 200x200
    // gives max(0.5, 0.25) = 0.5, so 200x100.
    const double faktor = std::max(double(w) / boxBreite, double(h) / boxHoehe);
    // A hair of tolerance so that a picture of the box's own shape fills it exactly.
    const int neuBreite = int(w / faktor + 1e-9);
    const int neuHoehe = int(h / faktor + 1e-9);
    // A very thin picture can round to zero on its short side, for example 1x10000 into 100x100:
    // factor 100, width 0.01, truncated to 0.
    if (neuBreite < 1 || neuHoehe < 1)
        return {};
    // IgnoreAspectRatio because the target size already keeps the ratio, up to truncation.
    return bild.scaled(neuBreite, neuHoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void SchreibeBild(QString &zeile, QStringView name, const QImage &bild, int boxBreite, int boxHoehe)
{
    const QImage klein = ReduziereBild(bild, boxBreite, boxHoehe);
    if (klein.isNull())
        return;
    const QByteArray jpeg = Hilfsroutinen::KodiereBild(klein, "JPEG", 0);
    if (jpeg.isEmpty())
        return;
    // Base64 output is plain ASCII, so reading it as Latin-1 loses nothing.
    SchreibeZeile(zeile, QString(name + u"bin"), QString::fromLatin1(jpeg.toBase64()));
}

QImage Text2Bild(QStringView text)
{
    // The length is checked before decoding, so an oversized text is never expanded into bytes.
    if (text.isEmpty() || text.size() > MaxBildText)
        return {};
    return Hilfsroutinen::DekodiereBild(QByteArray::fromBase64(text.toLatin1()));
}

bool IstLoeschMarke(QStringView text)
{
    return text.compare(u"<Del>", Qt::CaseInsensitive) == 0;
}

QString GetModellBild(const QString &parameter)
{
    QString antwort = u"<KVX>"_s;
    const QString id = GetTeilInhalt(parameter, u"ID");
    Connection *db = GlobaleDaten::Datenbank.get();
    // Without a database or an ID no query runs, and the reply is the empty envelope.
    auto modell = db && !id.isEmpty() ? db->select(u"select * from Modelle where (ID = ?)"_s, {id}) : nullptr;
    if (modell && !modell->eof()) {
        for (int n = 1; n <= 4; ++n) {
            const QString bild = u"Bild"_s + QString::number(n);
            const QString markenSpalte = bild + "Geaendert"_L1;
            const QDateTime marke = modell->date(markenSpalte);
            // Slots without a valid mark send nothing. A mark in the year 1715 is skipped, except
            // under a global reset, which resends it.
            if (!marke.isValid() || (marke.date().year() == 1715 && !GlobalReset()))
                continue;
            SchreibeBild(antwort, bild, Hilfsroutinen::BildLaden(*modell, bild, false), ModellBildBreite,
                         ModellBildHoehe);
            // The mark is sent even when SchreibeBild wrote no picture field, for example for a
            // missing picture or one that shrinks to nothing.
            SchreibeZeile(antwort, markenSpalte, Date2SQLDate(marke));
            // Only marks that BildMarkeGesetzt accepts are remembered for the end of the run.
            if (BildMarkeGesetzt(marke))
                Protokoll().merkeMarke(u"Modelle", markenSpalte, id, marke);
        }
    }
    return antwort + "</KVX>"_L1;
}

} // namespace SyncDirekt
