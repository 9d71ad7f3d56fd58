// How a cell's value becomes the text the import reads, the same for .xlsx
// and .ods: numbers in their shortest form with a point, dates as
// "yyyy-MM-dd", times as "hh:mm:ss", both as "yyyy-MM-dd hh:mm:ss",
// booleans as "TRUE" and "FALSE".
#pragma once

#include <QString>

namespace SpreadsheetText {

QString numberText(double value);
// A date serial of the 1900 system (or of the 1904 system); dates before the
// system's first day are negative serials.
QString serialDateText(double serial, bool hasDate, bool hasTime, bool system1904);
// A serial shown as elapsed time ("[h]:mm:ss"): "36:30:00" for 1.5208333.
QString durationText(double serial);
// An ISO date or date-time ("2024-01-05", "2024-01-05T10:30:00.5").
QString isoDateText(const QString &value);
// An ISO duration as .ods stores times ("PT10H30M00S").
QString isoTimeText(const QString &value);
QString booleanText(bool value);

// Which parts of a date a number format shows, by its format code.
struct DateParts {
    bool date = false;
    bool time = false;
    bool duration = false; // elapsed time, hours past a day ("[h]:mm")
};
DateParts datePartsOfFormat(const QString &formatCode);
DateParts datePartsOfBuiltinFormat(int id);

} // namespace SpreadsheetText
