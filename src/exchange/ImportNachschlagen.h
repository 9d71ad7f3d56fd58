// The lookups of the import checks and passes, behind an interface so the
// checks run without a database (fuzzing, unit tests). The database form
// caches every answer for one pass and reuses its prepared statements.
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class Connection;
class PreparedStatement;

class ImportNachschlagen
{
public:
    virtual ~ImportNachschlagen() = default;

    // Whether a category of that name exists on that level (1 to 5).
    virtual bool KategorieAufEbene(const QString &wert, int ebene) = 0;
    // The Nummer of the one category of that name below that parent; empty
    // when there is none or more than one.
    virtual QString KategorieUnter(const QString &wert, const QString &mutter) = 0;
    // The ID of the first default value of that kind and text; empty when none.
    virtual QString VorgabeID(const QString &wert, const QString &art) = 0;
    // Adds the default value; false when it could not be written.
    virtual bool ErgaenzeVorgabe(const QString &wert, const QString &art) = 0;
    // Whether new models get serial numbers of their own.
    virtual bool AutoSeriennummer() = 0;
};

// Over the open collection (GlobaleDaten::Datenbank).
class DbNachschlagen : public ImportNachschlagen
{
public:
    explicit DbNachschlagen(Connection *db);
    ~DbNachschlagen() override;

    bool KategorieAufEbene(const QString &wert, int ebene) override;
    QString KategorieUnter(const QString &wert, const QString &mutter) override;
    QString VorgabeID(const QString &wert, const QString &art) override;
    bool ErgaenzeVorgabe(const QString &wert, const QString &art) override;
    bool AutoSeriennummer() override;

private:
    PreparedStatement *Anweisung(std::unique_ptr<PreparedStatement> &a, const char *sql);

    Connection *m_db;
    std::unique_ptr<PreparedStatement> m_ebene, m_unter, m_vorgabe;
    QHash<QString, bool> m_ebenen;
    QHash<QString, QString> m_kategorien;
    QHash<QString, QString> m_vorgaben;
    int m_autoSerie = -1;
};
