// The import pass of the XML import over the tested document.
#include "XmlImport.h"

#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/Datenbank.h"
#include "exchange/Import.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlModellSchreiber.h"
#include "sql/Connection.h"
#include "sql/TransactionScope.h"

using namespace Qt::Literals::StringLiterals;

ImportBericht XmlImport::Importiere(bool ueberschreiben, Arbeitsanzeige &anzeige)
{
    ImportBericht bericht;
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db || !Geladen())
        return bericht;
    const auto modelle = ModellElemente();
    anzeige.Start(Lokalisiert("ImportDialogXML.ResImportiere", u"Importing data..."_s), int(modelle.size()) - 1);
    TransactionScope scope(db);
    DbNachschlagen nachschlagen(db);
    Import pruefung(nachschlagen);
    XmlModellSchreiber schreiber(*db, nachschlagen, m_basisOrdner);
    for (const auto &[zeile, element] : modelle) {
        QString grund;
        if (!schreiber.Schreibe(element, pruefung, ueberschreiben, grund))
            bericht.fehler.append(StringUtils::ErsetzeText(ResElementFehler(), QString::number(zeile), grund));
        else
            ++bericht.importiert;
        anzeige.Weiter();
        DoEvents();
    }
    TabellenImport::SchliesseAb(bericht, scope, anzeige);
    return bericht;
}
