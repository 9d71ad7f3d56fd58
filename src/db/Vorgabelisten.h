// The reference data a new collection starts with: the eighteen default-value
// lists (table Vorgabewerte) and the five-level category tree (Kategorien).
#pragma once

#include "db/ZeilenSchreiber.h"

#include <QString>
#include <QStringView>

#include <span>

class Connection;

namespace Vorgabelisten {

// One of the eighteen lists: its kind (Art) and its entries.
struct Liste {
    const char16_t *art;
    const char *lokalName; // localized constant, or nullptr for a fixed list
    const char16_t *text;  // the entries separated by ";" (English default when localized)
};

// The lists in the order they are written.
std::span<const Liste> Listen();

// The entries of the list of that kind in the running language, separated by
// ";"; empty for an unknown kind. The migrations that add a list use it too.
QString ListenText(QStringView art);

// Localized level lists and the level-3 texts that shape the tree.
QString KategorieEbene1();
QString KategorieEbene2(); // fixed, not localized
QString KategorieEbene3();
QString KategorieEbene4();
QString KategorieEbene5();
QString ResWaggon();
QString ResAuto();
QString ResTriebwagen();

// The whole seeding of a new database: the eighteen lists, the category
// tree and the output field catalogue. Commits nothing. Returns false when
// any row failed (each failure is logged and the next row still follows).
bool VorgabeInit(Connection &db, const IdQuelle &neueId);

// Writes one list: one row per ";"-separated entry, taken as it stands (an
// empty entry gives an empty row, a repeated one a second row).
bool SchreibeVorgabewerte(Connection &db, const QString &art, const QString &liste, const IdQuelle &neueId);

// Writes the category tree, depth first, each level in the order of its list.
bool KategorienInit(Connection &db, const IdQuelle &neueId);

// Writes one category node.
bool SchreibeKategorieWert(Connection &db, const QString &nummer, const QString &mutter, int ebene,
                           const QString &wert, const IdQuelle &neueId);

} // namespace Vorgabelisten
