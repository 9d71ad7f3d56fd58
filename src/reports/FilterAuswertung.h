// The evaluation lists filtered by two pop-ups of default values and the five
// category levels (spare parts, history, trains): the pop-ups, their window
// values 2 to 8 and the comparison with the choices the list was built with.
#pragma once

#include "AuswertungsFenster.h"

#include "db/DBInterface.h"
#include "widgets/PopMenues.h"

#include <array>

class KategorienKaskade;
class QAbstractItemModel;
class QComboBox;

class FilterAuswertung : public AuswertungsFenster
{
    Q_OBJECT
public:
    // One pop-up of default values: its name, its label, the kind it lists,
    // where label and pop-up stand.
    struct VorgabeFilter {
        const char *name;
        const char *etikettName;
        QString (*etikett)();
        VorgabeArt art;
        QRect etikettOrt;
        QRect ort;
    };

    // The pop-up stored as window value 2 (0) or 3 (1).
    QComboBox *Vorgabe(int i) const { return m_vorgabe[size_t(i)]; }
    QComboBox *Kategorie(int ebene) const { return m_kategorie[size_t(ebene - 1)]; } // 1 to 5

    // Fills the pop-ups anew from the open collection, keeping each position
    // where the new rows still have it, and shows the stale look (a switch of
    // database under an open window).
    void FuelleFilterNeu();

protected:
    // filter: the pop-ups of window values 2 and 3; the category row at top.
    FilterAuswertung(const QString &schluessel, const QString &titel, QSize design, QSize minimum,
                     const std::array<VorgabeFilter, 2> &filter, const QRect &kategorieText);

    // The choice of a pop-up as the statements take it: a disabled pop-up filters nothing.
    static DBInterface::PopupWahl Wahl(const QComboBox *pop);
    std::array<DBInterface::PopupWahl, 5> KategorieWahl() const;

    bool FilterVeraendert() const override;
    void SetzeLetztWerte() override;
    void SetzeLetztWerteZurueck() override;
    void LeseFensterWerte() override;
    void SpeichereFensterWerte() override;
    // The headings of the category columns (0 to 4) from the preferences.
    void SetzeKategorienTitel(QAbstractItemModel *modell);

private:
    std::array<VorgabeArt, 2> m_arten{};
    std::array<QComboBox *, 2> m_vorgabe{};
    std::array<int, 2> m_letztVorgabe{};
    std::array<QComboBox *, 5> m_kategorie{};
    std::array<int, 6> m_letztKategorie{};
    KategorienKaskade *m_kaskade = nullptr;
    // The pop-ups were refilled from another collection: stale until the next build.
    bool m_neuGefuellt = false;
};
