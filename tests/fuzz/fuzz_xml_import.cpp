// The test pass of the XML import on any document, with lookups that need
// no database: every element is checked, nothing may crash or hang.
#include "db/Arbeitsanzeige.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlWerte.h"

#include <cstddef>
#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlWerte::DekodierHex(QString::fromLatin1(bytes));
    XmlImport xml;
    QString fehler;
    if (!xml.LadeDaten(bytes, QString(), fehler))
        return 0;
    Ohne lookups;
    for (bool ergaenzen : {false, true})
        xml.Teste(lookups, ergaenzen, KeineAnzeige());
    return 0;
}
