// Writes new models for both imports: a row of every column of Modelle with
// the values of unassigned fields, filled field by field from texts, then
// inserted through one prepared statement, the model it replaces deleted and
// its pictures stored. Automatic serial numbers are read once and counted up
// past every serial number the pass writes, so none is given twice.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <array>
#include <memory>
#include <optional>

class Connection;
class Import;
class ImportNachschlagen;
class PreparedStatement;

class ModellSchreiber
{
public:
    struct Modell {
        QVariantList werte;
        std::array<QString, 5> kategorien;
        std::array<QString, 4> bilder;
        std::array<QString, 5> schluessel;
        QString id;
    };

    ModellSchreiber(Connection &db, ImportNachschlagen &nachschlagen);
    ~ModellSchreiber();

    // The next record ID of the pass; drawn in blocks.
    QString NeueID();

    // A new model with a new ID, both marks and every unassigned value.
    Modell NeuesModell();
    // Field 1 to 70 from its text by the field's kind.
    void SetzeFeld(Modell &modell, int feldNummer, const QString &text);
    // Any column of Modelle that the field list does not reach (NotizStyled).
    void SetzeSpalte(Modell &modell, const QString &spalte, const QVariant &wert);

    // Serial number, categories and the insert. False with the reason.
    bool FuegeEin(Modell &modell, Import &pruefung, QString &grund);
    // Deletes the replaced model with its dependent rows (nothing for an empty ID).
    bool LoescheAlt(const QString &altId, QString &grund);
    // Stores the model's pictures; names resolve inside the base folder only.
    bool SpeichereBilder(const Modell &modell, const QString &basisOrdner, QString &grund);

    // All three in this order.
    bool Schreibe(Modell &modell, Import &pruefung, const QString &altId, const QString &basisOrdner,
                  QString &grund);

    // The reason of the connection's last failure, never empty: a row not
    // written always says why.
    static QString DbFehler(Connection &db);

    // The date of change of every row the pass writes (Geaendert).
    const QDateTime &Heute() const { return m_heute; }
    // The date format index the source's dates are written in (a file that
    // says its form); nullopt, the default, reads them in the display form.
    void SetzeDatumsform(std::optional<int> format) { m_datumsform = format; }
    // The date a field's text stands for in that form, the part left out
    // today's; the no-date value for a text that is none.
    QDate Datum(const QString &text) const;
    // The models this pass inserted: never replaced by a later row of it.
    const QSet<QString> &Geschrieben() const { return m_geschrieben; }

private:
    int Spalte(const QString &name) const;
    QString NaechsteSerienNummer();

    Connection &m_db;
    ImportNachschlagen &m_nachschlagen;
    QDateTime m_heute;
    std::optional<int> m_datumsform;
    QStringList m_spalten;
    QVariantList m_leer; // a new model's row but for its ID
    std::array<int, 71> m_feldSpalte{}; // the column of field 1 to 70, -1 for none
    std::array<int, 5> m_kategorieSpalte{};
    int m_serieSpalte = -1;
    std::unique_ptr<PreparedStatement> m_einfuegen;
    QStringList m_ids;
    qsizetype m_naechsteId = 0;
    int m_block = 16;
    bool m_serieGelesen = false;
    bool m_serieLesbar = false;
    std::optional<qint64> m_groessteSerie; // the largest serial number known taken
    QSet<QString> m_geschrieben;
};
