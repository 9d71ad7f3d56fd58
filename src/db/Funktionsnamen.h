// The decoder function names of an old database, read once for the model
// rebuild: the name of each function number from the settings, and the
// default values of kind "Funktion" the names point to.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class MigrationsLauf;

class Funktionsnamen
{
public:
    // Reads the settings "DigitalFunktion" 1 to 16 and the default values
    // of kind "Funktion" (after SetzeFunkNamen has written them).
    explicit Funktionsnamen(MigrationsLauf &lauf);
    bool gelesen() const { return m_gelesen; }

    // The name of function n (1 to 16): the setting's text after its flag.
    QString name(int n) const;
    // The ID of the first default value of kind "Funktion" equal to the name
    // ignoring case, else the empty text.
    QString FunkName2Index(const QString &name) const;

    // Writes the Funktionen row of function n of a model that has it and
    // whose name is configured; nothing otherwise.
    bool SetzeFunktion(MigrationsLauf &lauf, const QString &modellId, int n, bool hat) const;

    static constexpr int Anzahl = 16;

private:
    QString m_namen[Anzahl + 1];
    QList<QPair<QString, QString>> m_vorgaben; // ID, Wert in the database's order
    bool m_gelesen = false;
};
