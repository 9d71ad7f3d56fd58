/*
 * Drives five combo boxes as a chain in which each level lists the children of the category chosen
 * one level up. Rebuilding level n fills it from an in-memory map and restores its position. It
 * then rebuilds level n + 1 through Geaendert, so one call cascades down to level 5. A Lesen guard
 * fills the map with one select for the outermost rebuild and clears it when that rebuild ends.
 * User changes arrive through currentIndexChanged; rebuilds block that signal and call Geaendert
 * themselves.
 */
#include "KategorienKaskade.h"

#include "db/DBInterface.h"
#include "sql/RecordSet.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

KategorienKaskade::KategorienKaskade(const std::array<QComboBox *, 5> &pops, const Optionen &optionen,
                                     QObject *parent)
    : QObject(parent), m_pops(pops), m_optionen(optionen)
{
    for (int ebene = 1; ebene <= 5; ++ebene) {
        QComboBox *pop = Pop(ebene);
        // In effect this reacts to user choices only, because Baue blocks the signal while it
        // refills a box.
        connect(pop, &QComboBox::currentIndexChanged, this, [this, ebene] { Geaendert(ebene); });
        // activated comes only from user interaction, so a rebuild never reports the last row as
        // chosen.
        connect(pop, &QComboBox::activated, this, [this, ebene](int zeile) {
            if (IstLetzteZeile(ebene, zeile))
                Q_EMIT LetzteZeileGewaehlt(ebene);
        });
    }
}

// Reads the categories for the rebuilds in its lifetime; one inside another
// uses what the outer one read, the outer one forgets them at its end.
class KategorienKaskade::Lesen
{
public:
    // m_aussen is true only for a guard created while no other guard is active; only that guard
    // reads and, at its end, clears.
    explicit Lesen(KategorienKaskade &kaskade) : m_kaskade(kaskade), m_aussen(!kaskade.m_gelesen)
    {
        if (!m_aussen)
            return;
        m_kaskade.m_gelesen = true;
        // Each row is appended under its level and mother number in the order the select returns
        // them, and that becomes the order of the pop-up rows.
        if (auto kategorien = DBInterface::DBSelKategorienEbenen(1, 5)) {
            for (; !kategorien->eof(); kategorien->moveNext())
                m_kaskade.m_kinder[{kategorien->integer(u"Ebene"_s), kategorien->text(u"MotherNummer"_s)}].append(
                    {kategorien->text(u"Wert"_s), kategorien->text(u"Nummer"_s)});
        }
    }
    ~Lesen()
    {
        if (!m_aussen)
            return;
        // Because the map is cleared here, the next outermost rebuild reads again and sees changed
        // categories.
        m_kaskade.m_kinder.clear();
        m_kaskade.m_gelesen = false;
    }
    Lesen(const Lesen &) = delete;
    Lesen &operator=(const Lesen &) = delete;

private:
    KategorienKaskade &m_kaskade;
    bool m_aussen;
};

void KategorienKaskade::ErstelleKategorienListe(int ebene)
{
    if (ebene < 1 || ebene > 5)
        return;
    // The guard is held for the whole cascade this call starts, so levels ebene to 5 share one
    // read.
    const Lesen lesen(*this);
    Baue(ebene);
}

void KategorienKaskade::SetzePfad(const std::array<QString, 5> &nummern)
{
    const Lesen lesen(*this);
    for (int ebene = 1; ebene <= 5; ++ebene) {
        QComboBox *pop = Pop(ebene);
        // Baue(ebene) also cascades through the deeper levels, which the following passes rebuild
        // again from the row chosen here; the shared Lesen keeps all of this to one read.
        Baue(ebene);
        const QString &nummer = nummern[size_t(ebene - 1)];
        for (int zeile = 0; !nummer.isEmpty() && zeile < pop->count(); ++zeile) {
            if (!IstLetzteZeile(ebene, zeile)
                && pop->itemData(zeile).toString().compare(nummer, Qt::CaseInsensitive) == 0) {
                // The signal is blocked so that this choice does not rebuild the deeper levels
                // through Geaendert; the next pass rebuilds them itself. Baue already sent
                // KategorieGeaendert for this level before this row was set.
                const QSignalBlocker sperre(pop);
                pop->setCurrentIndex(zeile);
                break;
            }
        }
    }
}

void KategorienKaskade::Baue(int ebene)
{
    if (ebene < 1 || ebene > 5)
        return;
    QComboBox *pop = Pop(ebene);
    // Level 1 lists the children of the mother "Top". A deeper level gets an empty mother, and so
    // no values, when its parent sits on the empty row, the last row or no row.
    const QString mutter = ebene == 1 ? u"Top"_s : Nummer(ebene - 1);
    const int vorher = pop->currentIndex();
    int werte = 0;
    {
        const QSignalBlocker sperre(pop);
        pop->clear();
        if (m_optionen.leereErsteZeile)
            pop->addItem(QString());
        // erste skips the optional empty row, so werte counts category rows only.
        const int erste = pop->count();
        if (!mutter.isEmpty())
            for (const Kategorie &kategorie : m_kinder.value({ebene, mutter}))
                pop->addItem(kategorie.wert, kategorie.nummer);
        werte = pop->count() - erste;
        // A level without categories offers no last row either.
        if (!m_optionen.letzteZeile.isEmpty() && werte > 0) {
            pop->insertSeparator(pop->count());
            pop->addItem(m_optionen.letzteZeile);
            pop->setItemData(pop->count() - 1, true, LetzteZeileRolle);
        }
        // The previous position only while it still names a category (or the empty row).
        const int letzteWertZeile = erste + werte - 1;
        // Example with the empty row and three values: positions 0 to 3 are kept, while an earlier
        // position 5 (the last row, after the separator at 4) goes back to row 0. With no rows at
        // all the index is -1.
        if (vorher >= 0 && vorher <= letzteWertZeile)
            pop->setCurrentIndex(vorher);
        else
            pop->setCurrentIndex(erste + werte > 0 ? 0 : -1);
    }
    // A level without categories is disabled, though it still has its empty row when that option
    // is set.
    pop->setEnabled(werte > 0);
    // This call is made by hand because the blocked signal never reached Geaendert; it carries the
    // rebuild on to the next level and reports this one.
    Geaendert(ebene);
}

QString KategorienKaskade::Nummer(int ebene) const
{
    const QComboBox *pop = Pop(ebene);
    // The empty row has no item data, so toString also yields an empty number for it.
    if (pop->currentIndex() < 0 || IstLetzteZeile(ebene, pop->currentIndex()))
        return {};
    return pop->currentData().toString();
}

bool KategorienKaskade::IstLetzteZeile(int ebene, int zeile) const
{
    // Rows without the role, separators and indexes out of range give an invalid value, which
    // reads as false.
    return Pop(ebene)->itemData(zeile, LetzteZeileRolle).toBool();
}

void KategorienKaskade::Geaendert(int ebene)
{
    // A rebuild goes on with what it read; the user's choice reads afresh.
    ErstelleKategorienListe(ebene + 1);
    Q_EMIT KategorieGeaendert(ebene);
}
