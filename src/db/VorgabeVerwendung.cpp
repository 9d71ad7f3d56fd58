/*
 * Answers whether a default-value ID is still referenced. It asks each table of Verwendungen in
 * turn for a row whose pick-list columns hold the ID, with one select per table and the columns
 * joined by "or". It stops at the first table with a hit. A missing connection or a failed select
 * also yields true.
 */
#include "VorgabeVerwendung.h"

#include "db/DBError.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <QStringList>

namespace VorgabeVerwendung {

namespace {

// The pick-list columns of each table. IDs of all kinds come from the one
// record-ID counter, so a hit in any of them means this value.
struct Verwendung {
    const char *tabelle;
    // Column names separated by single spaces, split at run time.
    const char *spalten;
};

constexpr Verwendung Verwendungen[] = {
    {"Modelle", "Hersteller Haendler Epoche Gesellschaft Achsfolge Lieferant Bewertung Ort Decoder "
                "Gleissystem Lackierung Stromsystem Tender GeschwindigkeitArt1 GeschwindigkeitArt2 "
                "GeschwindigkeitArt3"},
    {"Historie", "Aktion"},
    {"ErsatzTeile", "Art Hersteller"},
    {"Lebenslauf", "Lackierung"},
    {"Funktionen", "Funktion"},
    {"Zugbildung", "Zug"},
};

} // namespace

bool IstVerwendet(const QString &id)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return true;
    for (const Verwendung &v : Verwendungen) {
        const QStringList spalten = QString::fromLatin1(v.spalten).split(u' ');
        QStringList bedingungen;
        for (const QString &spalte : spalten)
            bedingungen.append(u'(' + spalte + QStringLiteral(" = ?)"));
        const QString sql = QStringLiteral("select ID from ") + QLatin1StringView(v.tabelle)
                            + QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" or "));
        // The same ID is bound once per placeholder, e.g. ErsatzTeile gives "select ID from
        // ErsatzTeile where (Art = ?) or (Hersteller = ?)" with the ID twice.
        const auto zeilen = db->select(sql, QVariantList(spalten.size(), id));
        if (!zeilen) {
            Debug::DBErrorDebug();
            return true;
        }
        if (zeilen->recordCount() > 0)
            return true;
    }
    // False only after every table answered with no rows.
    return false;
}

} // namespace VorgabeVerwendung
