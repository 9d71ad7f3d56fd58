#include "TextExport.h"

#include "ExportDatei.h"
#include "ExportTexte.h"
#include "ListenLeser.h"

#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/Iconv.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"

using namespace Qt::Literals::StringLiterals;

QString TextExport::name() const
{
    return u"Datei"_s;
}

QString TextExport::dateiTyp() const
{
    return u"TextDatei"_s;
}

QString TextExport::vorschlag() const
{
    return Export::ResExportDatei();
}

bool TextExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    KeinFehler();
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    const QString trenner = vorEin ? vorEin->GetExportTrennZeichen() : u";"_s;
    const bool titel = vorEin && vorEin->GetTitelExportieren();
    anzeige.Start(Export::ResExportiere(), 0);
    const ListenLeser leser(quelle);
    TextAusgabe aus(ziel);
    auto zeile = [&aus](const QString &text) { aus.SchreibeBytes(Iconv::FromUnicode(text, "MACINTOSH", '?') + '\n'); };
    if (titel)
        zeile(leser.TitelZeile(trenner));
    for (const int r : leser.Zeilen()) {
        zeile(leser.ZellenZeile(r, trenner));
        if (!aus.ok())
            break;
        DoEvents();
        anzeige.Weiter();
    }
    const bool ok = aus.Schliesse() || Fehler(ExportDatei::SchreibFehler(ziel, aus.Fehler()));
    anzeige.Ende();
    return ok;
}
