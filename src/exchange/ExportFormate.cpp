// The registry of export formats.
#include "ExportFormat.h"

#include "ClipboardExport.h"
#include "HtmlExport.h"
#include "SpreadsheetExport.h"
#include "TextExport.h"
#include "XmlExport.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

ExportFormat::~ExportFormat() = default;

namespace ExportFormate {

namespace {

// Pairs the menu name with a factory function, so the table can be constexpr.
struct Eintrag {
    const char16_t *name;
    std::unique_ptr<ExportFormat> (*erstelle)();
};

// Gives each format a plain function whose address fits the table's function pointer.
template <typename T> std::unique_ptr<ExportFormat> Neu()
{
    return std::make_unique<T>();
}

// In the order of the Export menu.
constexpr Eintrag Formate[] = {
    {u"Datei", &Neu<TextExport>},       {u"Clipboard", &Neu<ClipboardExport>}, {u"Excel", &Neu<SpreadsheetExport>},
    {u"XML", &Neu<XmlExport>},          {u"HTML", &Neu<HtmlExport>},
};

} // namespace

std::unique_ptr<ExportFormat> Erstelle(const QString &name)
{
    for (const Eintrag &eintrag : Formate) {
        // Names match case-insensitively, so "html" or "Html" both create HtmlExport; the first
        // matching entry wins, and a name with no match falls through to nullptr.
        if (name.compare(QStringView(eintrag.name), Qt::CaseInsensitive) == 0)
            return eintrag.erstelle();
    }
    return nullptr;
}

QStringList Namen()
{
    QStringList namen;
    // The names keep the table's spelling and order, which is the order of the menu.
    for (const Eintrag &eintrag : Formate)
        namen.append(QString::fromUtf16(eintrag.name));
    return namen;
}

} // namespace ExportFormate
