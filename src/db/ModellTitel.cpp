/*
 * Reads catalogue area 1 and keeps only the fields that are both allowed in the model list and
 * chosen by the user. It stops once MaxSpalten fields are taken.
 */
#include "ModellTitel.h"

#include "core/Debug.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace ModellTitel {

bool Lese(bool deutsch, Spalten &spalten)
{
    Debug::SchreibeDebug(u"ModellTitel"_s);
    auto katalog = DBInterface::DBSelListenAusgabeBereich(1);
    if (!katalog)
        return false;
    // The old columns are cleared only after the select has succeeded, so on false the caller's
    // lists stay as they were.
    spalten = {};
    for (; !katalog->eof() && spalten.schluessel.size() < MaxSpalten; katalog->moveNext()) {
        // InModellListe is only asked when the user wants the field.
        if (!katalog->boolean(u"ModellListe"_s) || !katalog->boolean(u"InModellListe"_s))
            continue;
        // Both lists grow in the same step, so index i of one always matches index i of the other.
        spalten.schluessel.append(katalog->text(u"FeldDeutsch"_s));
        spalten.ueberschriften.append(katalog->text(deutsch ? u"FeldDeutsch"_s : u"FeldEnglisch"_s));
    }
    Debug::SchreibeDebug(u"Modelltitel Ende"_s);
    return true;
}

} // namespace ModellTitel
