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

// --- Text utilities (StringUtils_Text.cpp) ---------------------------------

// Fills the placeholders ignoring case, in the order "^1".."^5", then "^P"
// (the program name); a value may itself hold a later placeholder.
QString ErsetzeText(const QString &vorlage);
QString ErsetzeText(const QString &vorlage, const QString &a1);
QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2);
// The template is first reduced to what Mac Roman can hold.
QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2,
                    const QString &a3, const QString &a4, const QString &a5);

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
