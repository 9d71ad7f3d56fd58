// The texts of the exports, each looked up by its qualified name
// ("Export.ResDetail") for the running language, with its English default.
#pragma once

#include <QString>

// X(name, English default text)
#define MQ_EXPORT_TEXTE(X) \
    X(ResExportDatei, "Exportfile.txt") \
    X(ResExportDateiXML, "Exportfile.xml") \
    X(ResExportDateiExcel, "Exportfile.xlsx") \
    X(ResOeffnen, "The file ^1 was saved.\n\nOpen it now?") \
    X(ResExportiere, "Exporting file...") \
    X(ResZeile, "Zeile") \
    X(ResInhaltsSeite, "Index.html") \
    X(ResDetail, "Detail...") \
    X(ResUntertitel, "Diese Liste wurde am ^1 mit ^P erstellt.") \
    X(ResFehler, "Fehler") \
    X(ResKatalogFehler, "The list of output fields cannot be read.") \
    X(HistorieSeite, "History") \
    X(ErsatzSeite, "Spare") \
    X(FunktionenSeite, "Functions") \
    X(LebenSeite, "Live") \
    X(ZugbildungSeite, "Marshaling") \
    X(NotizSeite, "Notice") \
    X(BildSeite, "Picture") \
    X(VorschauSeite, "Preview")

namespace Export {

#define MQ_EXPORT_DEKLARATION(name, text) QString name();
MQ_EXPORT_TEXTE(MQ_EXPORT_DEKLARATION)
#undef MQ_EXPORT_DEKLARATION

// The list element of the XML file: "Liste" in every language, as the XML
// import looks for it by this name.
inline QString ResListe()
{
    return QStringLiteral("Liste");
}

} // namespace Export
