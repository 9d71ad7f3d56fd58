// Free functions for the texts of the whole program: money and number texts,
// markup escaping, date texts, placeholder filling and small text jobs.
// Formats come from the installed FormatEinstellungen on every call.
// Positions count from 1 where a function returns one.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace StringUtils {

// --- Money and numbers (StringUtils_Zahlen.cpp) ---------------------------
// Amounts are 64-bit counts of minor currency units.

// The amount with the currency's decimals; empty for 0 unless zeigeNull.
QString Betrag2Text(qint64 betrag, bool zeigeNull, bool tausender);
// The amount a typed or stored money text stands for; 0 for an empty text, a
// text without a number or one beyond the 64-bit range. Decimals beyond the
// currency's are rounded half away from zero.
qint64 Text2Betrag(const QString &text);
// Reads a money list cell; the same reading as Text2Betrag.
qint64 FixText2Betrag(const QString &text);
// True when the text is a money text that Text2Betrag reads exactly.
bool IstBetrag(const QString &text, bool erforderlich, bool nichtNull);
// Only digits and "-" (the empty text passes).
bool IstZahl(const QString &text);
// Only digits (the empty text passes).
bool IstPositivZahl(const QString &text);
// Digits and "-" with at most one "." or ","; not empty.
bool IstFlieskomma(const QString &text);
// The number with up to five decimals and the system's decimal character.
QString Double2Text(double wert, bool zeigeNull);
// The leading number of the text; "," and "." both serve as decimal point.
double Text2Double(const QString &text);
// The empty text for the no-year value, else at least four digits.
QString Jahr2Text(int jahr);
// The no-year value for an empty text, else the leading whole number.
int Text2Jahr(const QString &text);
// The system's decimal character for numbers, "," or ".".
QString GetKommaZeichen();
// A whole-number text with the thousands separator between groups of three.
QString SetzeTausenderZeichen(const QString &text, bool gruppieren);

// --- Markup escaping (StringUtils_XML.cpp) --------------------------------

// Markup-safe text: references for "&", "<", ">" and the special characters
// of the table, "<br>" for line ends, only codes 32 to 128 left.
QString ConvertToXML(const QString &text);
// Plain text back from a received text, decoding the table's references.
QString ConvertFromXML(const QString &text);
// An element name from a field title: blanks, punctuation and Latin-1 letters removed.
QString EntferneXMLSonder(const QString &titel);
// Two upper-case hex digits for 0 to 255, else the empty text.
QString Integer2Hex(int wert);

// --- Web addresses (StringUtils_Web.cpp) -----------------------------------

// The values of the model being edited that an address template can name.
// A pop-up without a selected entry is an empty text.
struct WebFetchWerte {
    QString kategorie[5];
    QString gesellschaft;
    QString baureihe;
    QString betriebsNr;
    QString hersteller;
    QString epoche;
    QString artikelNr;
    QString serienNr;
    QString haendler;
};

// The template with every known "<variable>" filled with its percent-encoded
// value (deleted when the value is empty); the rest of the template unchanged.
QString WebFetchParameter(const QString &vorlage, const WebFetchWerte &werte);
// The host part of an address without its scheme; leaves titel untouched
// when what remains has 7 characters or fewer.
void URL2Titel(const QString &adresse, QString &titel);

// --- Dates (StringUtils_Datum.cpp; parsing in ZeitUtils) -------------------

// The display text in the current format; empty for no date and years before 1716.
QString Date2Text(const QDate &datum);
// The same in the date format of that index (FormatEinstellungen::GetDatumFormat).
QString Date2Text(const QDate &datum, int format);
// Whether Date2Text shows the date (a valid date from 1716 on).
bool DatumGezeigt(const QDate &datum);
// The date a text stands for; the no-date value for an empty text or one
// that is no date. A part left out is today's (a pass gives its today).
QDate Text2Date(const QString &text, const QDate &heute = QDate::currentDate());
// The same in the date format of that index.
QDate Text2Date(const QString &text, const QDate &heute, int format);
// The display text of the date the text stands for, else the text itself.
QString DatumTrennKorrekt(const QString &text);

// --- Text utilities (StringUtils_Text.cpp) ---------------------------------

// Fills the placeholders ignoring case, in the order "^1".."^5", then "^P"
// (the program name); a value may itself hold a later placeholder.
QString ErsetzeText(const QString &vorlage);
QString ErsetzeText(const QString &vorlage, const QString &a1);
QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2);
// The template is first reduced to what Mac Roman can hold.
QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2,
                    const QString &a3, const QString &a4, const QString &a5);
// Fills "^P", then "^1".."^9" with the values in one pass: a value that
// holds a placeholder (a file name, a line of a file) stays as it is.
QString ErsetzeTextEinmal(const QString &vorlage, const QStringList &werte);

// Measures a text in whole pixels (the caller's font metrics).
using TextBreite = std::function<int(const QString &)>;
// The text, shortened with "..." to fit the width.
QString TextKuerzen(const TextBreite &breiteVon, const QString &text, int breite);
// The text reduced to what Mac Roman can hold.
QString TextEncode(const QString &text);
// Spreadsheet column letters for 1 to 702 (A .. ZZ).
QString GetSpaltenName(int spalte);
// "major.minor", with ".patch" when the patch version is above 0.
QString GetProgVersion();
// The long version text of the About window; ends in the year.
QString GetProgVersionLang();
// The year of the long version text.
QString GetProgJahr();
// Position of the k-th occurrence of zeichen counted from the end; 0 if none.
int LetztPos(const QString &text, const QString &zeichen, int k);
// A shell path with its octal umlaut escapes turned into letters.
QString ShellPathDecode(const QString &pfad);
// The text without line breaks.
QString EntferneZeilenumbruch(const QString &text);
// The user's level name for a generic category column title, else the title.
QString KategorienNamenErsetzung(const QString &titel);

// What a styled text area shows for a record: the styled column (RTF) when it
// holds text, else the plain column without styles.
struct StyledInhalt {
    QString text;
    bool istRtf = false;
};
StyledInhalt SetzeStyledText(const QString &plain, const QString &styled);

// Fixed points for stored paths and RTF data; nothing to correct on Linux.
QString ShellPathKorrektur(const QString &pfad);
QString KorrLinuxFromRTF(const QString &rtf);
QString KorrLinuxToRTF(const QString &rtf);

} // namespace StringUtils
