// The three figures of a spare part: unit price and quantity make the line
// total, the total and the quantity make the unit price. Products and
// quotients are cut toward zero to whole minor units; a result outside the
// 32-bit range of the Preis column is no result.
#pragma once

#include <QString>

#include <optional>

namespace ErsatzteilPreise {

// Whether a money amount fits the Preis column.
bool ImBereich(qint64 betrag);
// A money field's check: empty, or a money text whose amount fits the column.
bool PreisOK(const QString &text);
// The money text of an amount as the editor shows it: no grouping, 0 empty.
QString Text(qint64 betrag);

// Quantity times unit price.
std::optional<qint64> Gesamt(const QString &einzel, const QString &anzahl);
// Total divided by quantity; nothing for a quantity of 0.
std::optional<qint64> Einzel(const QString &gesamt, const QString &anzahl);

// A stored row as the three fields show it: a stored quantity of 0 reads as 1.
struct Felder {
    QString einzel;
    QString anzahl;
    QString gesamt;
};
Felder Lade(qint64 preis, double anzahl);

// The quantity to store: the field's number cut to a whole number in the
// column's range.
int Anzahl(const QString &text);

} // namespace ErsatzteilPreise
