// One run of the schema migration on one database: the schema changes that
// look at what exists before they add anything, the statements with their
// error check, the record-ID counter of that database, and what this run has
// added, so that a data conversion only fills what is new.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <span>

class Connection;

// The value the existing rows get in a column a step adds.
enum class Startwert { Keiner, LeererText, KeinDatum, Null, KeinJahr, Wahr, Eins };

struct NeueSpalte {
    const char *tabelle;
    const char *name;
    const char *typ;
    Startwert start;
};

struct NeuerIndex {
    const char *name;
    const char *tabelle;
    const char *spalten;
};

struct NeueTabelle {
    const char *name;
    const char *spalten; // "ID VarChar, ..." as between the brackets
    bool primaerschluessel = false; // on PostgreSQL: the ID is the primary key
};

class MigrationsLauf
{
public:
    // Reads the record-ID counter of the database.
    MigrationsLauf(Connection &db, int kind);

    Connection &db() { return m_db; }
    int kind() const { return m_kind; }

    // Schema changes. Each does nothing when the table, column or index
    // exists already; type words are adapted to the database kind. False when
    // the statement failed (logged).
    bool tabelle(const QString &name, const QString &spalten, bool primaerschluessel = false);
    bool spalte(const QString &tabelle, const QString &name, const QString &typ);
    bool index(const QString &name, const QString &tabelle, const QString &spalten);
    bool loescheTabelle(const QString &name); // only when it exists
    bool legeAn(std::span<const NeueTabelle> tabellen);
    bool legeAn(std::span<const NeueSpalte> spalten);
    bool legeAn(std::span<const NeuerIndex> indexe);

    // Gives the existing rows their start value in each column this run added.
    bool fuelleNeue(std::span<const NeueSpalte> spalten);
    // Writes a default-value list (entries separated by ";") unless the
    // database has values of that kind already.
    bool schreibeListe(const QString &art, const QString &liste);
    // Empties the output field catalogue and fills it anew.
    bool fuelleKatalog();
    // Fills the catalogue anew when one of its fields is missing.
    bool pruefeKatalog();

    // Whether this run has created the table or added the column.
    bool istNeu(const QString &tabelle) const;
    bool istNeu(const QString &tabelle, const QString &spalte) const;

    bool hatTabelle(const QString &name);
    bool hatSpalte(const QString &tabelle, const QString &spalte);
    QStringList spalten(const QString &tabelle);

    // Runs a statement with bound values; false on an error (logged).
    bool ausfuehren(const QString &sql, const QVariantList &werte = {});

    // The next record ID of this database, and the counter written back into it.
    QString neueId();
    bool speichereZaehler();
    double zaehler() const { return m_zaehler; }

    // The no-date value (1 January 1715 at the current time of day), and the no-year value.
    QDateTime keinDatum() const { return m_keinDatum; }
    static constexpr int KeinJahr = 10000;

private:
    static QString schluessel(const QString &tabelle, const QString &spalte = {});

    Connection &m_db;
    int m_kind;
    double m_zaehler;
    QDateTime m_keinDatum;
    QSet<QString> m_neu; // "table" and "table.column", lower case
};
