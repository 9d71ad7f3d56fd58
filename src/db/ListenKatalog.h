// The output field catalogue (table ListenAusgabe): the 93 fields that lists,
// fact sheets and exports can show, and the writer that seeds them.
#pragma once

#include "db/ZeilenSchreiber.h"

#include <span>

class Connection;

namespace ListenKatalog {

// One field; its Nummer is its position in Felder(), counted from 1.
struct Feld {
    const char16_t *deutsch; // the key by which lists and exports find the field
    const char16_t *englisch;
    int bereich;             // 1 model, 2 history, 3 spare part, 4 function, 5 life cycle, 6 train
    bool inModellListe;      // may be a model-list column
};

std::span<const Feld> Felder();

// Appends the 93 rows with every user switch on; reads and deletes nothing,
// so a caller that refills empties the table first. Commits nothing.
// Returns false when any row failed (logged; the next row still follows).
bool ListenInit(Connection &db, const IdQuelle &neueId);

} // namespace ListenKatalog
