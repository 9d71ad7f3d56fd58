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

// The dependent rows a record editor copies one at a time.
enum class Abhaengige { Historie, Ersatzteil, Leben, Zug, Dokument, Funktion };

// Copies one dependent row (a history entry with its spare parts, a spare
// part, a life-cycle period with its picture, a train entry, a document, a
// function) under the parent elternId (a model, or a history entry for a spare
// part), as one transaction that joins the caller's. Returns the copy's ID;
// empty when the row is gone or a statement failed (rolled back, logged).
QString KopiereZeile(Abhaengige art, const QString &quellId, const QString &elternId);

// The copy's serial number: a whole number of digits plus one ("099" gives
// "100"), any other text ("B-117", "12.5", "1e30") unchanged.
QString NaechsteSerienNummer(const QString &serienNummer);

} // namespace ModellKopieren
