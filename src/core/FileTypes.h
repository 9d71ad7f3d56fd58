// The kinds of file the program reads and writes through file dialogs, by
// name ("Datenbank", "Bild (jpeg)", ...). On this system a kind is its list
// of extensions; the file dialogs filter by them.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace FileTypes {

struct FileType {
    const char16_t *name;       // "Datenbank"
    const char16_t *extensions; // ".rsd"; several joined by ";"
};

// The fourteen kinds, in their fixed order: the Mac's eleven, PNG and WebP,
// then the spreadsheet.
std::span<const FileType> All();

// The kind of that name (exact, as the program spells it); nullptr for none.
const FileType *Find(const QString &name);

// The extensions of a kind with their leading point; empty for an unknown name.
QStringList Extensions(const QString &name);

// Name filters for a file dialog from one type name or several joined by ";".
// Several types get a first filter that offers them all at once. Unknown
// names are left out.
QStringList NameFilters(const QString &typeNames);

// Name filters for picture files: the given picture kinds, then PNG and, where
// an image plugin reads it, WebP.
QStringList BildFilter(const QString &typeNames);

// True when the file name ends in one of the extensions of the given types
// (letter case ignored).
bool Matches(const QString &typeNames, const QString &fileName);

} // namespace FileTypes
