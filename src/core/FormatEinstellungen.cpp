// Default format settings and the pointer to the installed ones.
#include "FormatEinstellungen.h"

#include <QLocale>

namespace {
// Not owned here; while it is null, Formate() hands out the defaults.
FormatEinstellungen *aktive = nullptr;
} // namespace

FormatEinstellungen::~FormatEinstellungen() = default;

QString FormatEinstellungen::GetSystemKomma()
{
    // Any system decimal point other than "," is reported as ".".
    return QLocale::system().decimalPoint() == u"," ? QStringLiteral(",") : QStringLiteral(".");
}

QString FormatEinstellungen::GetDatumTrenn()
{
    return DatumTrenn(GetDatumFormat());
}

QString FormatEinstellungen::DatumTrenn(int format)
{
    switch (format) {
    case 0:
        return QStringLiteral(".");
    case 1:
    case 2:
    case 3:
        return QStringLiteral("/");
    default:
        return {};
    }
}

QString FormatEinstellungen::DatumMuster(int format)
{
    static constexpr QLatin1StringView Muster[] = {
        QLatin1StringView("dd.mm.yyyy"),
        QLatin1StringView("dd/mm/yyyy"),
        QLatin1StringView("mm/dd/yyyy"),
        QLatin1StringView("yyyy/mm/dd"),
    };
    // An index outside 0 to 3, negative ones included, gives the empty text instead of reading
    // past the table.
    return format >= 0 && format < int(std::size(Muster)) ? QString(Muster[format]) : QString();
}

int StandardFormate::GetWaehrungNachstellen()
{
    return nachstellen;
}

QString StandardFormate::GetWaehrungTrenn()
{
    return trenn;
}

QString StandardFormate::GetWaehrungTausender()
{
    return tausender;
}

int StandardFormate::GetDatumFormat()
{
    return datumFormat;
}

QString StandardFormate::GetKategorienName(int ebene)
{
    // A level outside 1 to 5, or one with no name set, falls back to a numbered text: level 3
    // gives "Categorie 3" and level 0 gives "Categorie 0".
    if (ebene >= 1 && ebene <= 5 && !kategorienName[ebene - 1].isEmpty())
        return kategorienName[ebene - 1];
    return QStringLiteral("Categorie ") + QString::number(ebene);
}

QString StandardFormate::GetSystemKomma()
{
    return systemKomma;
}

FormatEinstellungen *AktiveFormatEinstellungen()
{
    return aktive;
}

void SetzeFormatEinstellungen(FormatEinstellungen *einstellungen)
{
    aktive = einstellungen;
}

FormatEinstellungen &Formate()
{
    // Created on the first call and kept to the end of the program, so the returned reference
    // stays valid whenever nothing is installed.
    static StandardFormate standard;
    return aktive ? *aktive : standard;
}
