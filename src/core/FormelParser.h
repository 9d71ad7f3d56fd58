// Small arithmetic formulas typed into money and number fields ("12,50*3",
// "(40+2)/2"): the usual precedence, implied products ("3(4+1)"), signs
// after an operator ("2*-3"), letters and stray marks ignored.
#pragma once

#include <QString>

namespace FormelParser {

// The error texts; an empty error text means success.
QString ResOperandFehlt();                       // "No operand"
QString ResDivisionNull();                       // "Division by 0"
QString ResFehlendeSchliessendeKlammer();        // "Closing parenthesis missed"
QString ResFehlendeOeffnendeKlammer();           // "Opening parenthesis missed"
QString ResZahlZuGross();                        // "Number too large"
QString ResZuVieleKlammern();                    // "Too many parentheses"

// True when the text holds "+", "*" or "/", or "-" after its first character.
bool IsFormel(const QString &text);

// The value of the formula as a money text (zero shown, no grouping), or the
// empty text with fehler set. An empty text gives the empty text and leaves
// fehler alone; a text holding "Error" gives "Error".
QString ParseFormelBetrag(const QString &text, QString &fehler);

// The value of the formula as a number text (zero shown), or the empty text
// with fehler set.
QString ParseFormelDouble(const QString &text, QString &fehler);

// A value in whole currency units as a money text, rounded half away from
// zero to the minor unit; empty when it lies beyond a 64-bit amount.
QString Ergebnis2Betrag(double wert);

} // namespace FormelParser
