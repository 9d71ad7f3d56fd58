// The figures of the category distribution: for every category of every
// level the pieces the collection holds in it (the sum of Anzahl) and the
// Anzahl-weighted sums of catalogue price, current value, purchase and sales
// price, optionally only for models bought within a range of calendar days,
// and the same figures over the whole collection with each model once.
// One pass over the models; exact 64-bit sums.
#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace KategorienVerteilung {

struct Summen {
    qint64 anzahl = 0;
    qint64 katalogPreis = 0;
    qint64 aktuellerWert = 0;
    qint64 kaufPreis = 0;
    qint64 verkaufsPreis = 0;

    Summen &operator+=(const Summen &s);
};

// The purchase-date range of a build: inclusive calendar days; an absent
// bound leaves its side open. While either field holds text, models without
// a purchase date no longer count.
struct Bereich {
    bool aktiv = false;
    std::optional<QDate> von;
    std::optional<QDate> bis;
};
// The range of the two field texts, parsed once: a text that is no date
// leaves its side open.
Bereich LeseBereich(const QString &von, const QString &bis);

// Per level 1 to 5 (index 0 to 4): category numbers folded to lower case,
// as numbers are compared ignoring case.
template <typename T>
using JeEbene = std::array<T, 5>;

struct Tabelle {
    // The figures by category number.
    JeEbene<QHash<QString, Summen>> ebenen;
    // The models that count in at least one of the categories given to
    // Berechne, each once however many of its levels count.
    Summen gesamt;
};

// The figures of every category, and the total over the models that count
// in one of the categories named; nothing when the models cannot be read.
std::optional<Tabelle> Berechne(const Bereich &bereich, const JeEbene<QSet<QString>> &gezaehlt = {});

// The figures of one category of a table; zero for a category without models.
Summen Werte(const Tabelle &tabelle, int ebene, const QString &nummer);

} // namespace KategorienVerteilung
