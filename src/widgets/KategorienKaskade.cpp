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
        connect(pop, &QComboBox::currentIndexChanged, this, [this, ebene] { Geaendert(ebene); });
        connect(pop, &QComboBox::activated, this, [this, ebene](int zeile) {
            if (IstLetzteZeile(ebene, zeile))
                Q_EMIT LetzteZeileGewaehlt(ebene);
        });
    }
}

void KategorienKaskade::ErstelleKategorienListe(int ebene)
{
    if (ebene < 1 || ebene > 5)
        return;
    QComboBox *pop = Pop(ebene);
    const QString mutter = ebene == 1 ? u"Top"_s : Nummer(ebene - 1);
    const int vorher = pop->currentIndex();
    int werte = 0;
    {
        const QSignalBlocker sperre(pop);
        pop->clear();
        if (m_optionen.leereErsteZeile)
            pop->addItem(QString());
        const int erste = pop->count();
        auto knoten = mutter.isEmpty() ? nullptr : DBInterface::DBSelKategorienEbeneMother(ebene, mutter);
        if (knoten) {
            for (; !knoten->eof(); knoten->moveNext())
                pop->addItem(knoten->text(u"Wert"_s), knoten->text(u"Nummer"_s));
        }
        werte = pop->count() - erste;
        // A level without categories offers no last row either.
        if (!m_optionen.letzteZeile.isEmpty() && werte > 0) {
            pop->insertSeparator(pop->count());
            pop->addItem(m_optionen.letzteZeile);
            pop->setItemData(pop->count() - 1, true, LetzteZeileRolle);
        }
        // The previous position only while it still names a category (or the empty row).
        const int letzteWertZeile = erste + werte - 1;
        if (vorher >= 0 && vorher <= letzteWertZeile)
            pop->setCurrentIndex(vorher);
        else
            pop->setCurrentIndex(erste + werte > 0 ? 0 : -1);
    }
    pop->setEnabled(werte > 0);
    Geaendert(ebene);
}

QString KategorienKaskade::Nummer(int ebene) const
{
    const QComboBox *pop = Pop(ebene);
    if (pop->currentIndex() < 0 || IstLetzteZeile(ebene, pop->currentIndex()))
        return {};
    return pop->currentData().toString();
}

bool KategorienKaskade::IstLetzteZeile(int ebene, int zeile) const
{
    return Pop(ebene)->itemData(zeile, LetzteZeileRolle).toBool();
}

void KategorienKaskade::Geaendert(int ebene)
{
    ErstelleKategorienListe(ebene + 1);
    Q_EMIT KategorieGeaendert(ebene);
}
