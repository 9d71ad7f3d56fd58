// Whether a default value is still referenced by any record: every column of
// every table that stores default-value IDs is searched.
#pragma once

#include <QString>

namespace VorgabeVerwendung {

// True when a model, history entry, spare part, life event, decoder function
// or train entry holds the ID. A failed select also answers true: a value
// whose use could not be checked must not be deleted.
bool IstVerwendet(const QString &id);

} // namespace VorgabeVerwendung
