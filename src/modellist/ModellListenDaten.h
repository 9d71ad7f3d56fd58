// The rows of the model list as the list's statement read them: the record
// set is kept whole in its compact store, and a cell's text is made only when
// it is asked for, so a fill costs little more than the statement and the
// view formats the few dozen rows it paints. Sort keys are made per row for
// the one column sorted, when it is sorted.
#pragma once

#include "db/DBInterface.h"
#include "db/ModellSpalten.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CellStore;

class ModellListenDaten
{
public:
    // ID (or Nummer) to Wert of a whole reference table, keyed by the stored
    // bytes, so a cell is looked up without a copy.
    using Werte = QHash<QByteArray, QString>;
    struct Nachschlagen {
        Werte vorgaben;
        Werte kategorien;
    };

    ModellListenDaten() = default;
    ModellListenDaten(ModellListenDaten &&) noexcept = default;
    ModellListenDaten &operator=(ModellListenDaten &&) noexcept = default;

    // Empties the rows and takes the column keys; a key the list does not know
    // keeps an empty column.
    void Beginne(const QStringList &schluessel);
    // The same for columns of a statement of its own (the evaluation lists):
    // each rule names the statement's field it reads.
    void Beginne(std::vector<const ModellSpalten::Spalte *> spalten);
    // Takes the rows of the list's statement with the reference tables their
    // cells look up; every row of the statement is listed.
    void SetzeAuswahl(DBInterface::Auswahl auswahl, Nachschlagen nachschlagen);
    // Lists only these rows of the statement, in this order.
    void BehalteZeilen(std::vector<int> zeilen) { m_zeilen = std::move(zeilen); }

    int Zeilen() const { return int(m_zeilen.size()); }
    int Spalten() const { return int(m_spalten.size()); }
    const QStringList &Schluessel() const { return m_schluessel; }
    // The rule of a column; nullptr for an unknown key.
    const ModellSpalten::Spalte *Spalte(int spalte) const { return m_spalten[size_t(spalte)]; }

    // The text the cell shows, made by its column's rule.
    QString Zelle(int zeile, int spalte) const;
    QString Id(int zeile) const;
    // Whether the statement has an ID column: only then a row names its model.
    bool HatId() const { return m_idFeld >= 0; }

    // Whether the column sorts by value (numbers, amounts, dates).
    bool SortiertNachWert(int spalte) const;
    // The value of every row that the column sorts by; NaN for an empty date.
    std::vector<double> SortWerte(int spalte) const;
    // The case-folded text of every row, for a column that sorts as text.
    std::vector<QString> SortTexte(int spalte) const;

private:
    // Where the row's value of the column is in the store; -1 for none.
    qsizetype Ort(int zeile, int spalte) const;
    QString Nachschlage(const Werte &werte, qsizetype at) const;
    double Wert(const ModellSpalten::Spalte &s, qsizetype at) const;

    QStringList m_schluessel;
    std::vector<const ModellSpalten::Spalte *> m_spalten;
    DBInterface::Auswahl m_auswahl;
    const CellStore *m_werte = nullptr; // the store of m_auswahl
    std::vector<int> m_felder;          // per column: its field in the statement, -1 for none
    int m_idFeld = -1;
    qsizetype m_breite = 0;             // fields per row of the store
    Nachschlagen m_nachschlagen;
    std::vector<int> m_zeilen;          // the rows listed, by their place in the statement
};
