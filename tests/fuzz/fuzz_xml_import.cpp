// The test pass of the XML import on any document, with lookups that need
// no database: every element is checked, nothing may crash or hang. The
// copy the import reads is made once whole and once piece by piece, the
// pieces ending where the input's first bytes say: both must take or refuse
// the document alike, and a copy taken must not depend on its pieces.
#include "db/Arbeitsanzeige.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlKopie.h"
#include "exchange/XmlWerte.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

class Ohne : public ImportNachschlagen
{
public:
    bool KategorieAufEbene(const QString &wert, int) override { return wert.size() % 2 == 0; }
    QString KategorieUnter(const QString &wert, const QString &mutter) override
    {
        return wert.size() % 3 == 0 ? QString() : mutter + u'/' + wert;
    }
    QString VorgabeID(const QString &wert, const QString &) override { return wert.startsWith(u'A') ? wert : QString(); }
    bool ErgaenzeVorgabe(const QString &, const QString &) override { return true; }
    bool AutoSeriennummer() override { return false; }
};

// The copy of bytes given in pieces of the lengths laengen gives, in turn;
// empty when it is refused.
QByteArray Kopie(QByteArrayView bytes, const std::function<qsizetype(int)> &laengen)
{
    QByteArray kopie;
    QBuffer ziel(&kopie);
    ziel.open(QIODevice::WriteOnly);
    XmlKopie utf8(ziel, bytes.size());
    for (int i = 0; !bytes.isEmpty(); ++i) {
        const qsizetype n = std::min(laengen(i), bytes.size());
        if (!utf8.Lies(bytes.first(n)))
            return {};
        bytes = bytes.sliced(n);
    }
    return utf8.Ende() ? kopie : QByteArray();
}

void VergleicheStuecke(QByteArrayView bytes)
{
    // Each piece is one byte longer than the input's byte at its number, of
    // the first eight.
    const qsizetype steuer = std::min<qsizetype>(bytes.size(), 8);
    const QByteArray ganz = Kopie(bytes, [&](int) { return bytes.size(); });
    const QByteArray stueckweise = Kopie(bytes, [&](int i) { return qsizetype(uchar(bytes[i % steuer])) + 1; });
    if (ganz != stueckweise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlWerte::DekodierHex(QString::fromLatin1(bytes));
    VergleicheStuecke(bytes);
    XmlImport xml;
    QString fehler;
    if (!xml.LadeDaten(bytes, QString(), fehler))
        return 0;
    Ohne lookups;
    for (bool ergaenzen : {false, true})
        xml.Teste(lookups, ergaenzen, KeineAnzeige());
    return 0;
}
