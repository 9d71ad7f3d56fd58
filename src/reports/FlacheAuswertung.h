// The flat evaluation lists (spare parts, history): one joined statement per
// build, whose rows the list keeps as read and turns into cell texts only as
// the view asks; sorted by value for counts, amounts and dates.
#pragma once

#include "FilterAuswertung.h"

#include "db/ModellSpalten.h"

#include <span>

class ModellListenDaten;
class ModellListenModell;

class FlacheAuswertung : public FilterAuswertung
{
    Q_OBJECT
public:
    // What makes one flat list: its key and title, its two pop-ups, its
    // columns (heading, field of the statement, rule) and its statement.
    struct Art {
        const char *schluessel;
        QString (*titel)();
        QString (*ueberschriften)(); // the headings joined by tabs
        std::array<VorgabeFilter, 2> filter;
        QRect kategorieText;
        std::span<const ModellSpalten::Spalte> spalten;
        // The statement for the pop-ups of window values 2 and 3 and the categories.
        DBInterface::Auswahl (*abfrage)(const DBInterface::PopupWahl &wert2, const DBInterface::PopupWahl &wert3,
                                        const std::array<DBInterface::PopupWahl, 5> &kategorie);
    };

    ModellListenModell *ListenModell() const { return m_modell; }

    // Takes the rows of a list of that kind from its statement, with the
    // names its columns look up; false without a result (no rows then).
    static bool Fuelle(const Art &art, DBInterface::Auswahl auswahl, ModellListenDaten &daten);

protected:
    explicit FlacheAuswertung(const Art &art);
    void ErstelleListe() override;

private:
    const Art &m_art;
    ModellListenModell *m_modell = nullptr;
};
