// The dependent blocks of a model element in the XML files (history with
// its spare parts, decoder functions, train entries, life events,
// documents) as data: the title of each field, its check in the test pass
// and the column and conversion of the import.
#pragma once

#include "exchange/XmlElement.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <span>

class Import;

namespace XmlBloecke {

enum class Pruefung { Keine, Vorgabe, Text250, Datum, Zahl, Betrag, Bild, Text2048 };
enum class Wandlung { Text, Hex, VorgabeID, Datum, Betrag, GanzZahl, Bild, Block };

struct Feld {
    int titel;              // number in the block's title list
    bool rtf;               // the styled form: the title's name followed by "RTF"
    const char16_t *spalte; // column, nullptr for the picture and the nested block
    Pruefung pruefung;
    Wandlung wandlung;
    const char16_t *vorgabeArt;
    int start; // starting value of a number column
};

struct Block {
    const char16_t *tabelle;
    const char16_t *elternSpalte; // "ModellID", or "HistorieID" for spare parts
    QString (*titel)();           // the block's name and its name in fault rows
    QString (*titelListe)();      // the titles of its fields
    std::span<const Feld> felder;
    bool marken;    // Eingearbeitet and Geaendert
    bool dokument;  // a picture's paths go to DateiPfadAbs and DateiPfadShell
    const Block *unterBlock; // the block a Wandlung::Block field holds
};

// The five blocks of a model element, in the order the passes compare them.
std::span<const Block *const> Bloecke();
// The block that element is, nullptr when none.
const Block *BlockVon(const XmlElement &element);

QString ResHistorie();
QString ResErsatzteile();
QString ResFunktionen();
QString ResZugbildung();
QString ResXMLFehler();

// Where the checks report: the field as written in the file and the text.
using Meldung = std::function<void(const QString &feld, const QString &text)>;

// Checks every field of every entry of the block.
void Teste(const Block &block, const XmlElement &element, Import &pruefung, bool ergaenzen,
           const QString &basisOrdner, const Meldung &melde);

// What the import needs to write a block's rows and their pictures.
class Schreiber
{
public:
    virtual ~Schreiber() = default;
    virtual QString NeueID() = 0;
    // The moment of the pass: the date of change (Geaendert) and the part a
    // date leaves out.
    virtual const QDateTime &Heute() const = 0;
    // The date a date field's text stands for, in the file's form.
    virtual QDate Datum(const QString &text) const = 0;
    virtual QString VorgabeID(const QString &wert, const QString &art) = 0;
    // Inserts the row; false with the reason.
    virtual bool Fuege(const QString &tabelle, const QStringList &spalten, const QVariantList &werte,
                       QString &grund) = 0;
    // Stores the picture the path names into the row (nothing for no file).
    virtual bool Bild(const QString &tabelle, const QString &id, const QString &pfad, bool dokument,
                      QString &grund) = 0;
};

// Writes one row per entry under the parent ID; false at the first failure.
bool Importiere(const Block &block, const XmlElement &element, const QString &elternId, Schreiber &schreiber,
                QString &grund);

} // namespace XmlBloecke
