#include "TextExport.h"

#include "ExportDatei.h"
#include "ExportTexte.h"
#include "ListenLeser.h"

#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/TextQuelle.h"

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

namespace {

// A field as the text import reads it back: with comma or semicolon, a text
// that holds the separator or a line end, or begins with a quote, is quoted
// ("" for a quote inside); every other text stays as it is.
QString Feld(const QString &text, const QString &trenner)
{
    const bool quoten = trenner.size() == 1 && TextQuelle::LiestAnfuehrung(trenner[0])
                        && (text.contains(trenner) || text.contains(u'\n') || text.contains(u'\r')
                            || text.startsWith(u'"'));
    if (!quoten)
        return text;
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

bool TextExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    KeinFehler();
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    const QString trenner = vorEin ? vorEin->GetExportTrennZeichen() : u";"_s;
    const bool titel = vorEin && vorEin->GetTitelExportieren();
    anzeige.Start(Export::ResExportiere(), 0);
    const ListenLeser leser(quelle);
    TextAusgabe aus(ziel);
    if (titel)
        aus.Zeile(leser.TitelZeile(trenner, &Feld));
    for (const int r : leser.Zeilen()) {
        aus.Zeile(leser.ZellenZeile(r, trenner, &Feld));
        if (!aus.ok())
            break;
        DoEvents();
        anzeige.Weiter();
    }
    const bool ok = aus.Schliesse() || Fehler(ExportDatei::SchreibFehler(ziel, aus.Fehler()));
    anzeige.Ende();
    return ok;
}
