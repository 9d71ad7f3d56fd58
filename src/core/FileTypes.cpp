/*
 * Holds a fixed table of file kinds, each a name with its extensions joined by ";". Find looks a
 * name up by exact comparison, and every other function reaches the table through it, so unknown
 * names quietly drop out. NameFilters turns a ";"-joined list of names into file-dialog filters
 * such as "Bild (gif) (*.gif)". BildFilter adds PNG, and WebP when Qt can read it, before building
 * the filters. Matches tests a file name's ending against the extensions without regard to letter
 * case.
 */
#include "FileTypes.h"

#include <QImageReader>

#include <array>

namespace FileTypes {

namespace {

constexpr std::array<FileType, 14> fileTypes{{
    {u"Preference", u".Pref"},
    {u"TextDatei", u".txt;.csv;.tsv"},
    {u"Bild (jpeg)", u".jfif;.jpe;.jpeg;.jpg"},
    {u"Bild (pict)", u".mac;.pict;.pic;.pct"},
    {u"Bild (macpict)", u".pict"},
    {u"Bild (bmp)", u".bmp"},
    {u"Bild (gif)", u".gif"},
    {u"XML-Datei", u".xml"},
    {u"Datenbank", u".rsd"},
    {u"HTML-Datei", u".html"},
    {u"PDF-Datei", u".pdf"},
    // The usual picture files of this system beside the Mac's kinds.
    {u"Bild (png)", u".png"},
    {u"Bild (webp)", u".webp"},
    {u"Tabelle", u".xlsx"},
}};

QList<const FileType *> typesOf(const QString &typeNames)
{
    QList<const FileType *> types;
    // Skipping empty parts means a trailing or doubled ";" never triggers a lookup of the empty
    // name.
    for (const QString &name : typeNames.split(u';', Qt::SkipEmptyParts)) {
        if (const FileType *type = Find(name))
            types.append(type);
    }
    return types;
}

QStringList patterns(const FileType &type)
{
    QStringList result;
    // Each extension keeps its point and gains a leading "*", so ".jpg" becomes the dialog pattern
    // "*.jpg".
    for (const QString &extension : QString::fromUtf16(type.extensions).split(u';'))
        result.append(u'*' + extension);
    return result;
}

QString filter(const QString &label, const QStringList &patterns)
{
    return label + u" (" + patterns.join(u' ') + u')';
}

} // namespace

std::span<const FileType> All()
{
    return fileTypes;
}

const FileType *Find(const QString &name)
{
    for (const FileType &type : fileTypes) {
        if (name == QString::fromUtf16(type.name))
            return &type;
    }
    return nullptr;
}

QStringList Extensions(const QString &name)
{
    const FileType *type = Find(name);
    return type ? QString::fromUtf16(type->extensions).split(u';') : QStringList();
}

QStringList NameFilters(const QString &typeNames)
{
    const QList<const FileType *> types = typesOf(typeNames);
    QStringList filters;
    QStringList allPatterns;
    QStringList names;
    for (const FileType *type : types) {
        const QStringList own = patterns(*type);
        filters.append(filter(QString::fromUtf16(type->name), own));
        // Both pict kinds list ".pict", so the combined filter keeps just one "*.pict": the names
        // "Bild (pict);Bild (macpict)" give "*.mac *.pict *.pic *.pct".
        for (const QString &pattern : own) {
            if (!allPatterns.contains(pattern))
                allPatterns.append(pattern);
        }
        names.append(QString::fromUtf16(type->name));
    }
    // A single known kind gets only its own filter; no combined entry is placed in front.
    if (types.size() > 1)
        filters.prepend(filter(names.join(u", "), allPatterns));
    return filters;
}

QStringList BildFilter(const QString &typeNames)
{
    QString types = typeNames + u";Bild (png)";
    // WebP needs an image plugin that not every installation has.
    if (QImageReader::supportedImageFormats().contains("webp"))
        types += u";Bild (webp)";
    return NameFilters(types);
}

bool Matches(const QString &typeNames, const QString &fileName)
{
    for (const FileType *type : typesOf(typeNames)) {
        for (const QString &extension : QString::fromUtf16(type->extensions).split(u';')) {
            // The point is part of the compared ending, so "photo.JPG" matches ".jpg" but
            // "photojpg" does not.
            if (fileName.endsWith(extension, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

} // namespace FileTypes
