// Pop-up menu builders: default-value pick lists with the record ID as item
// data and the "Administer default values" row, and the fixed unit, font,
// size, PDF font and web-source placeholder lists.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The eighteen kinds of default values.
enum class VorgabeArt {
    Hersteller, Haendler, Epoche, Achsfolge, Bewertung, Ort, Gesellschaft, Aktion, Ersatzteil,
    Lieferant, Geschwindigkeit, Lackierung, Decoder, Zugbildung, Tender, Funktion, Gleissystem, Stromsystem
};

namespace PopMenues {

QString ResVorgabeAendern(); // "Administer default values"
QString ResFetchVariablen();

// The kind key as stored in Vorgabewerte.Art, and its display name.
QString ArtSchluessel(VorgabeArt art);
QString ArtAnzeigeName(VorgabeArt art);

// Empty first row (no tag) when asked, the kind's values with their IDs as
// item data, and a separator plus the administer row when asked. Signals are
// blocked while building; the first row is then chosen once.
void ErstellePopVorgabeWerte(QComboBox *pop, const QString &art, bool emptyRow, bool administer);
void ErstellePop(QComboBox *pop, VorgabeArt art, bool emptyRow, bool administer);

// After a change: when the administer row was chosen, shows the editor,
// rebuilds the pop-up and selects the edited value or the previous row.
void CheckVorgabe(QComboBox *pop, VorgabeArt art, int previousIndex);
bool CheckVorgabeBearbeiten(QComboBox *pop, const QString &displayName, const QString &art, QString &newValue);
// Runs CheckVorgabe on every change, remembering the previous row itself;
// the mouse wheel no longer changes the pop-up.
void VerbindeVorgabe(QComboBox *pop, VorgabeArt art);

void SetzeNeuWert(QComboBox *pop, const QString &text);
// Selects the row whose ID is id; without one, the first row.
void SetzeVorgabe(QComboBox *pop, const QString &id);
// Selects the row whose ID is id and says whether there was one; without
// one no row is selected (an editor keeps a stored ID that names no value).
bool SetzeVorgabeWennVorhanden(QComboBox *pop, const QString &id);
QString RowTag2Index(const QComboBox *pop);
QString VorgabeID2Text(const QString &id);

// Units: the rows of the list, the current unit (ignoring case) or the first chosen.
void ErstellePopAnzugEinheitenKN(QComboBox *pop, const QString &current);
void ErstellePopGeschwEinheiten(QComboBox *pop, const QString &current);
void ErstellePopGewichtEinheiten(QComboBox *pop, const QString &current);
void ErstellePopLaengenEinheiten(QComboBox *pop, const QString &current);
void ErstellePopLeistungEinheiten(QComboBox *pop, const QString &current);

// The installed font families, collected once per run and sorted.
const QStringList &SchriftArten();
// The font sizes in menu order: "9;10;11;13;12;14;16;18;24;36;48;72".
QStringList SchriftGroessen();
void ErstellePopSchriftArten(QComboBox *pop, const QString &current);
void ErstellePopSchriftGroessen(QComboBox *pop, int current, bool withSystem);
void ErstellePopPDFSchriftArten(QComboBox *pop);
void ErstellePopWebFetchVariablen(QComboBox *pop);

// The named builders and administer checks of the eighteen kinds.
#define MQ_VORGABE_POP(Name, Art)                                                                   \
    inline void ErstellePop##Name(QComboBox *pop, bool emptyRow, bool administer)                   \
    {                                                                                               \
        ErstellePop(pop, VorgabeArt::Art, emptyRow, administer);                                    \
    }                                                                                               \
    inline void CheckVorgabe##Name(QComboBox *pop, int previousIndex)                               \
    {                                                                                               \
        CheckVorgabe(pop, VorgabeArt::Art, previousIndex);                                          \
    }
MQ_VORGABE_POP(Hersteller, Hersteller)
MQ_VORGABE_POP(Haendler, Haendler)
MQ_VORGABE_POP(Epoche, Epoche)
MQ_VORGABE_POP(Achsfolge, Achsfolge)
MQ_VORGABE_POP(Bewertung, Bewertung)
MQ_VORGABE_POP(Ort, Ort)
MQ_VORGABE_POP(Gesellschaften, Gesellschaft)
MQ_VORGABE_POP(Aktion, Aktion)
MQ_VORGABE_POP(Ersatzteil, Ersatzteil)
MQ_VORGABE_POP(Lieferant, Lieferant)
MQ_VORGABE_POP(Geschwindigkeit, Geschwindigkeit)
MQ_VORGABE_POP(Lackierung, Lackierung)
MQ_VORGABE_POP(Decoder, Decoder)
MQ_VORGABE_POP(Zugbildung, Zugbildung)
MQ_VORGABE_POP(Tender, Tender)
MQ_VORGABE_POP(Funktion, Funktion)
MQ_VORGABE_POP(Gleissystem, Gleissystem)
MQ_VORGABE_POP(Stromsystem, Stromsystem)
#undef MQ_VORGABE_POP

} // namespace PopMenues
