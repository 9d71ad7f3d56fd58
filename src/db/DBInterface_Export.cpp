// The XML export's selects of a block of models and of single pictures.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

using Intern::Waehle;

Auswahl DBSelModelleExport(ExportTabelle tabelle, const QStringList &modellIds)
{
    if (modellIds.isEmpty() || modellIds.size() > ExportBlock)
        return nullptr;
    QString platzhalter = u"?"_s;
    for (qsizetype i = 1; i < modellIds.size(); ++i)
        platzhalter += u", ?"_s;
    const QVariantList werte(modellIds.cbegin(), modellIds.cend());
    return Waehle(QString(Sql::NachModellBlock[size_t(tabelle)]).arg(platzhalter), werte);
}

Auswahl DBSelModellBild(const QString &id, int n)
{
    if (n < 1 || n > int(Sql::ModellBild.size()))
        return nullptr;
    return Waehle(Sql::ModellBild[size_t(n - 1)], {id});
}

Auswahl DBSelLebenBild(const QString &id)
{
    return Waehle(Sql::LebenBild, {id});
}

Auswahl DBSelDokuBild(const QString &id)
{
    return Waehle(Sql::DokuBild, {id});
}

} // namespace DBInterface
