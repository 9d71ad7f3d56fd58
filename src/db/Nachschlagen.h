// Default-value and category texts through the two lookup caches, the
// reverse lookup of the imports, and the row filters of the lists.
#pragma once

#include "db/DBInterface.h"

#include <QString>

#include <string_view>
#include <unordered_map>

class CellStore;
class RecordSet;

namespace Hilfsroutinen {

// The Wert of the default value with that ID, or the empty text; cached
// (an unknown ID too) until the caches are emptied. A failed select caches nothing.
QString ID2Vorgabe(const QString &id);
// Brings the Wert of each of these IDs into the cache ID2Vorgabe reads (an
// unknown ID too), with one select per few hundred IDs not cached yet: an
// export of many rows then does not look up each name on its own.
void LadeVorgaben(const QStringList &ids);
// Default-value names of one fill by the stored ID's bytes, through
// ID2Vorgabe. A list names the same few IDs over and over (often in runs):
// the ID of the cell before, then a lookup by a view of the stored bytes,
// cost far less than making the ID's text and hashing it. Lives no longer
// than the select whose values it reads.
class VorgabeNamen
{
public:
    explicit VorgabeNamen(const CellStore &werte) : m_werte(werte) {}
    VorgabeNamen(VorgabeNamen &&) = default;
    VorgabeNamen(const VorgabeNamen &) = delete;
    VorgabeNamen &operator=(const VorgabeNamen &) = delete;
    // The name of the ID at that place of the store; -1 gives the name of no ID.
    QString Name(qsizetype at);

private:
    using Tabelle = std::unordered_map<std::string_view, QString>; // views into the store
    const CellStore &m_werte;
    Tabelle m_namen;
    const Tabelle::value_type *m_letzter = nullptr; // entries keep their place as the table grows
};

// The Wert of the category with that Nummer (the first by ID), likewise cached.
QString Nummer2Kategorie(const QString &nummer);
// The ID of a default value of that kind with that text; empty when none. Not cached.
QString Vorgabe2ID(const QString &wert, const QString &art);

// Empties both caches: after a database switch, a reorganisation, a sync and
// when the category or preferences editor closes.
void LeerePuffer();

// Field n (from 1) of a tab-separated title list; empty beyond the last.
QString GetListenTitel(const QString &liste, int n);

// One filter pop-up of an evaluation list: true (pass unchanged) when the
// pop-up is disabled or no entry is chosen; otherwise whether pass was set
// and the row's column equals the chosen tag (ignoring case), stored in pass.
bool IsAusgebenPopup(bool &ausgeben, const RecordSet &zeile, const QString &spalte, bool aktiviert,
                     const DBInterface::PopupWahl &wahl);

// The train filter of the model list: true when no train is chosen or the
// model has an entry in the chosen train.
bool IsAusgeben(const RecordSet &modell, const DBInterface::PopupWahl &zug);

} // namespace Hilfsroutinen
