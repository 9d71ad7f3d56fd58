// The conversions the shared widgets use (dates, numbers, money, formulas,
// placeholders), in one place so that they follow the preferences' formats.
// They keep the contracts of StringUtils, ZeitUtils and FormelParser.
#pragma once

#include <QDate>
#include <QString>

namespace Konvertierung {

// Date order of the preferences; the separator stands between the parts.
enum class DatumsFolge { TagMonatJahr, MonatTagJahr, JahrMonatTag };

struct Formate {
    DatumsFolge folge = DatumsFolge::TagMonatJahr;
    QChar datumsTrenner = u'.';
    QChar dezimalTrenner = u'.';
    QChar tausenderTrenner = u',';
    int nachkommastellen = 2;
};

// The formats in force; tests and the preferences set them.
const Formate &AktuelleFormate();
void SetzeFormate(const Formate &formate);

// Two-digit day and month, four-digit year in the preference order; empty
// for an invalid date or a year before 1716 (the no-date value).
QString Date2Text(const QDate &date);
// True when the text is a date under the preference format (eight-digit
// shorthand, two-digit years, missing parts from today).
bool ParseDatum(const QString &text, QDate &date);
int LetztTagVonMonat(int month, int year);

// "," and "." both count as decimal point; no leading number reads as 0.
double Text2Double(const QString &text);
// At most five decimals, no grouping, "." as decimal point; empty for 0
// unless zero is shown.
QString Double2Text(double value, bool showZero);

bool IstFlieskomma(const QString &text);
bool IstPositivZahl(const QString &text);
bool IstBetrag(const QString &text, bool emptyRefused, bool zeroRefused);
bool IsFormel(const QString &text);

// "^1".."^5" replaced by the texts, then "^P" by the program name.
QString ErsetzeText(const QString &text, const QString &a1 = {}, const QString &a2 = {}, const QString &a3 = {},
                    const QString &a4 = {}, const QString &a5 = {});

} // namespace Konvertierung
