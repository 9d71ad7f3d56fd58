// The import pass of the XML import over the tested file.
#include "XmlImport.h"

#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/Datenbank.h"
#include "exchange/Import.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlModellSchreiber.h"
#include "exchange/XmlModellStrom.h"
#include "sql/Connection.h"
#include "sql/TransactionScope.h"

#include <QIODevice>

using namespace Qt::Literals::StringLiterals;

ImportBericht XmlImport::Importiere(bool ueberschreiben, Arbeitsanzeige &anzeige)
{
    ImportBericht bericht;
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db || !Geladen())
        return bericht;
    anzeige.Start(Lokalisiert("ImportDialogXML.ResImportiere", u"Importing data..."_s), m_modelle - 1);
    TransactionScope scope(db);
    DbNachschlagen nachschlagen(db);
    Import pruefung(nachschlagen);
    XmlModellSchreiber schreiber(*db, nachschlagen, m_basisOrdner);
    XmlModellStrom strom(Quelle(), m_maxText, Zwischendurch);
    XmlElement element;
    int zeile = 0;
    while (strom.Naechstes(&element, zeile)) {
        schreiber.SetzeDatumsform(strom.Datumsform());
        QString grund;
        if (!schreiber.Schreibe(element, pruefung, ueberschreiben, grund))
            bericht.fehler.append(StringUtils::ErsetzeText(ResElementFehler(), QString::number(zeile), grund));
        else
            ++bericht.importiert;
        anzeige.Weiter();
        DoEvents();
    }
    // The copy read to its end in the test pass cannot fail here but when
    // it is gone: what was written stays, and the message says so.
    if (strom.Fehler())
        bericht.fehler.append(XmlBloecke::ResXMLFehler());
    TabellenImport::SchliesseAb(bericht, scope, anzeige);
    return bericht;
}
