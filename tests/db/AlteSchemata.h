// Collection databases in the layouts older versions left (schemas 2 to 14),
// built from the current layout and the history of what each version added
// or dropped, and filled with a small collection that shows what the
// migration has to carry over.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class Connection;

namespace AlteSchemata {

// Creates the tables of that schema (no indexes, as the oldest versions
// had none) and stamps the schema row; schema 2 has no row.
bool BaueLayout(Connection &db, int kind, int schema);

// Inserts the sample collection, each row with the columns the layout has.
bool FuelleBeispiel(Connection &db);

// One row with the values of the columns the table has; others are dropped.
bool Zeile(Connection &db, const QString &tabelle, const QVariantMap &werte);

// Zeile for many rows: asks for a table's columns once, as a server answers
// each question with a round trip. The layout must not change meanwhile.
class Zeilen
{
public:
    explicit Zeilen(Connection &db) : m_db(db) {}
    bool operator()(const QString &tabelle, const QVariantMap &werte);

private:
    Connection &m_db;
    QHash<QString, QStringList> m_spalten; // per table its columns, empty for none
};

// A small JPEG picture and bytes no image reader knows (an old PICT).
QByteArray Jpeg();
QByteArray Pict();

} // namespace AlteSchemata
