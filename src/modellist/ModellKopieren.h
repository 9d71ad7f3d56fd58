// The deep copy of a model: the model row with its four pictures and every
// dependent row (history entries with their spare parts, life-cycle periods,
// train entries, documents, decoder functions), each under a new record ID
// and linked to its new parent, as one transaction.
#pragma once

#include <QString>

namespace ModellKopieren {

// Copies the model. Returns the copy's ID; empty when nothing was copied: the
// model does not exist, or a statement failed and the transaction was rolled
// back (logged), leaving the collection as it was.
QString KopiereModell(const QString &quellId);

// The copy's serial number: a whole number of digits plus one ("099" gives
// "100"), any other text ("B-117", "12.5", "1e30") unchanged.
QString NaechsteSerienNummer(const QString &serienNummer);

} // namespace ModellKopieren
