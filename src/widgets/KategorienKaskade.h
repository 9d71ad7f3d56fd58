// The five category pop-ups of a window as one cascade: level n lists the
// categories below the one chosen at level n - 1, and a choice rebuilds the
// deeper levels in turn. The main window's filter bar, the model editor, the
// evaluation lists and the charts share it.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <array>

class QComboBox;

class KategorienKaskade : public QObject
{
    Q_OBJECT

public:
    struct Optionen {
        bool leereErsteZeile = true; // an empty row (no category) before the values
        QString letzteZeile;         // an extra last row after a separator ("Change…") on a level with categories; none when empty
    };

    // Item data of the extra last row under this role is true.
    static constexpr int LetzteZeileRolle = Qt::UserRole + 1;

    // The pop-ups stay the caller's; level 1 is pops[0].
    KategorienKaskade(const std::array<QComboBox *, 5> &pops, const Optionen &optionen, QObject *parent = nullptr);

    // Rebuilds level ebene (1 to 5) from the level above, keeping its row
    // position where that is still a category row, and then the deeper levels.
    // Signals of the pop-ups are blocked while a level is rebuilt. The
    // categories are read in one select for the whole rebuild.
    void ErstelleKategorienListe(int ebene);
    // Rebuilds every level from the top, each showing the category of its
    // number (ignoring case) where it lists it, else its first row; the
    // categories are read once.
    void SetzePfad(const std::array<QString, 5> &nummern);

    QComboBox *Pop(int ebene) const { return m_pops[size_t(ebene - 1)]; }
    // The category number chosen at the level; empty for the empty or the last row.
    QString Nummer(int ebene) const;
    bool IstLetzteZeile(int ebene, int zeile) const;

Q_SIGNALS:
    // A level's row changed, by the user or by a rebuild from above.
    void KategorieGeaendert(int ebene);
    // The user chose the extra last row of a level.
    void LetzteZeileGewaehlt(int ebene);

private:
    struct Kategorie {
        QString wert;
        QString nummer;
    };
    // While a rebuild runs, the categories it shows: by level and mother number.
    class Lesen;

    void Geaendert(int ebene);
    void Baue(int ebene);

    std::array<QComboBox *, 5> m_pops;
    Optionen m_optionen;
    QHash<QPair<int, QString>, QList<Kategorie>> m_kinder;
    bool m_gelesen = false;
};
