// The five category levels of the model editor on the shared cascade: no
// empty row, a "Change" row after a separator that opens the category
// editor when the user chooses it, and the path shown restored by its
// category numbers after the categories were edited.
#include "ModellKategorien.h"

#include "core/Resourcen.h"
#include "refdata/KategorienBearbeiten.h"
#include "widgets/KategorienKaskade.h"

#include <QComboBox>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// The category numbers the levels show.
std::array<QString, 5> KategoriePfad(const KategorienKaskade *kaskade)
{
    std::array<QString, 5> pfad;
    if (kaskade)
        for (int ebene = 1; ebene <= 5; ++ebene)
            pfad[size_t(ebene - 1)] = kaskade->Nummer(ebene);
    return pfad;
}

} // namespace

ModellKategorien::ModellKategorien(Zugang zugang)
    : m_zugang(std::move(zugang))
{
    Registriere();
}

ModellKategorien::~ModellKategorien() = default;

void ModellKategorien::Registriere()
{
    std::array<QComboBox *, 5> pops{};
    for (int ebene = 1; ebene <= 5; ++ebene)
        pops[size_t(ebene - 1)] = m_zugang.Hole<QComboBox>(u"Kategorie", ebene);
    if (std::find(pops.begin(), pops.end(), nullptr) != pops.end())
        return;
    m_kaskade = std::make_unique<KategorienKaskade>(
        pops, KategorienKaskade::Optionen{.leereErsteZeile = false, .letzteZeile = Resourcen::ResAendern()});
    KategorienKaskade *kaskade = m_kaskade.get();
    // The path is remembered while no level shows its "Change" row, so the
    // category editor's return can show it again by number.
    QObject::connect(kaskade, &KategorienKaskade::KategorieGeaendert, kaskade, [this] {
        for (int ebene = 1; ebene <= 5; ++ebene) {
            const QComboBox *pop = m_kaskade->Pop(ebene);
            if (m_kaskade->IstLetzteZeile(ebene, pop->currentIndex()))
                return;
        }
        m_katPfad = KategoriePfad(m_kaskade.get());
    });
    QObject::connect(kaskade, &KategorienKaskade::LetzteZeileGewaehlt, kaskade, [this] {
        KategorienBearbeiten::Instanz()->exec();
        KategorienNeu();
    });
    m_zugang.setzeHandler(u"Kategorie_Open"_s, [this](EreignisDaten &d) {
        // Level 1 builds the levels below it.
        if (d.index == 1)
            m_kaskade->ErstelleKategorienListe(1);
        return false;
    });
    m_zugang.setzeHandler(u"Kategorie_Change"_s, [this](EreignisDaten &d) {
        if (!m_setzt && !m_kaskade->IstLetzteZeile(d.index, m_kaskade->Pop(d.index)->currentIndex()))
            m_zugang.geaendert();
        return false;
    });
}

// Level by level from the top: each is rebuilt under the one above and shows
// the stored number when it lists it, else its first row.
void ModellKategorien::SetzeKategorie(const std::array<QString, 5> &nummern)
{
    if (!m_kaskade)
        return;
    const bool setzt = m_setzt;
    m_setzt = true;
    m_kaskade->SetzePfad(nummern);
    m_katPfad = KategoriePfad(m_kaskade.get());
    m_setzt = setzt;
}

void ModellKategorien::KategorienNeu()
{
    const std::array<QString, 5> vorher = m_katPfad;
    SetzeKategorie(vorher);
    if (KategoriePfad(m_kaskade.get()) != vorher)
        m_zugang.geaendert();
}
