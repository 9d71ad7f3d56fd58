// The selects of a block of models (XML export, fact sheets) and of single pictures.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

using Intern::Waehle;

// Reads the rows of up to ExportBlock models with one select. An empty or oversized ID list
// returns a block with no rows. One placeholder per ID is built: three IDs give "?, ?, ?", which
// goes into %1 of the table's statement.
BlockZeilen DBSelModelleBlock(ExportTabelle tabelle, const QStringList &modellIds)
{
    BlockZeilen block;
    if (modellIds.isEmpty() || modellIds.size() > ExportBlock)
        return block;
    QString platzhalter = u"?"_s;
    for (qsizetype i = 1; i < modellIds.size(); ++i)
        platzhalter += u", ?"_s;
    const QVariantList werte(modellIds.cbegin(), modellIds.cend());
    block.zeilen = Waehle(QString(Sql::NachModellBlock[size_t(tabelle)]).arg(platzhalter), werte);
    // The selects order the rows by this key: a key's rows stand together.
    const QString schluessel = tabelle == ExportTabelle::Modelle       ? u"ID"_s
                               : tabelle == ExportTabelle::Ersatzteile ? u"HistorieID"_s
                                                                       : u"ModellID"_s;
    // Each key records the index of its first row and its row count. Example: keys A, A, B give A
    // → (0, 2) and B → (2, 1). The loop is skipped when the select returned nullptr.
    for (int zeile = 0; block.zeilen && !block.zeilen->eof(); ++zeile, block.zeilen->moveNext()) {
        auto &bereich = block.bereiche[block.zeilen->text(schluessel)];
        if (bereich.second++ == 0)
            bereich.first = zeile;
    }
    return block;
}

Auswahl DBSelModellBild(const QString &id, int n)
{
    // n counts from 1. A value outside 1 to the size of Sql::ModellBild gives nullptr without a
    // query.
    if (n < 1 || n > int(Sql::ModellBild.size()))
        return nullptr;
    return Waehle(Sql::ModellBild[size_t(n - 1)], {id});
}

Auswahl DBSelLebenBild(const QString &id)
{
    return Waehle(Sql::LebenBild, {id});
}

Auswahl DBSelLebenBilderModell(const QString &modellId)
{
    return Waehle(Sql::LebenBilderModell, {modellId});
}

Auswahl DBSelDokuBild(const QString &id)
{
    return Waehle(Sql::DokuBild, {id});
}

} // namespace DBInterface
