/*
 * Reads default values from the database: each row of a kind becomes an ID/text pair, and a single
 * ID gives its text.
 */
#include "DBVorgabeQuelle.h"

#include "db/DBInterface.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

std::optional<QList<VorgabeWert>> DBVorgabeQuelle::WerteDerArt(const QString &art)
{
    auto auswahl = DBInterface::DBSelVorgabewerteArt(art);
    // A failed select yields nothing, while a select with no rows yields an empty list.
    if (!auswahl)
        return std::nullopt;
    QList<VorgabeWert> werte;
    for (; !auswahl->eof(); auswahl->moveNext())
        werte.append({auswahl->text(u"ID"_s), auswahl->text(u"Wert"_s)});
    return werte;
}

QString DBVorgabeQuelle::WertZurId(const QString &id)
{
    auto auswahl = DBInterface::DBSelVorgabewerteID(id);
    return auswahl && !auswahl->eof() ? auswahl->text(u"Wert"_s) : QString();
}
