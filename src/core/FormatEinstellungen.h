// The preferences that the text, number and date conversions read on every
// call (money format, date format, category level names). The preferences
// store implements this interface and installs itself; until then, and in
// tests, a StandardFormate object with fixed values stands in.
#pragma once

#include <QString>

class FormatEinstellungen
{
public:
    virtual ~FormatEinstellungen();

    // Digits of the minor currency units (the stored text read as a number).
    virtual int GetWaehrungNachstellen() = 0;
    // Decimal separator of amounts.
    virtual QString GetWaehrungTrenn() = 0;
    // Thousands separator of amounts; empty means no grouping.
    virtual QString GetWaehrungTausender() = 0;
    // Date format index: 0 d.m.y, 1 d/m/y, 2 m/d/y, 3 y/m/d.
    virtual int GetDatumFormat() = 0;
    // The user's name of category level n (1 to 5).
    virtual QString GetKategorienName(int ebene) = 0;
    // Decimal character of plain numbers ("," or "."): the system's own by
    // default, since numbers follow the desktop, not the currency setting.
    virtual QString GetSystemKomma();

    // Separator of the current date format: "." for 0, "/" for 1 to 3, else empty.
    QString GetDatumTrenn();
    // Separator of that date format index.
    static QString DatumTrenn(int format);
    // Notation of that date format index ("dd.mm.yyyy", "dd/mm/yyyy",
    // "mm/dd/yyyy", "yyyy/mm/dd"), else empty.
    static QString DatumMuster(int format);
};

// Fixed values, the defaults of a new collection. Serves before the
// preferences store exists and lets tests pin every format.
class StandardFormate : public FormatEinstellungen
{
public:
    int nachstellen = 2;
    QString trenn = QStringLiteral(",");
    QString tausender = QStringLiteral("'");
    int datumFormat = 0;
    QString kategorienName[5];
    QString systemKomma = QStringLiteral(".");

    int GetWaehrungNachstellen() override;
    QString GetWaehrungTrenn() override;
    QString GetWaehrungTausender() override;
    int GetDatumFormat() override;
    QString GetKategorienName(int ebene) override;
    QString GetSystemKomma() override;
};

// The installed settings (the preferences store once start-up has created
// it), or nullptr before.
FormatEinstellungen *AktiveFormatEinstellungen();
// Installs the settings the conversions read; nullptr goes back to the defaults.
// The caller keeps ownership.
void SetzeFormatEinstellungen(FormatEinstellungen *einstellungen);
// The installed settings, or the defaults while none are installed.
FormatEinstellungen &Formate();
