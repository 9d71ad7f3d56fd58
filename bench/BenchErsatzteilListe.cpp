// The spare-part picker's fill over 100,000 spare parts (50,000 generated
// models with two history entries and a spare part each) beside the same
// select with the kind and maker names joined, stepped through the bare
// SQLite API.
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "sql/RecordSet.h"
#include "subeditors/ErsatzteilListe.h"

#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

namespace {

constexpr int Modelle = 50000;
constexpr int Teile = 2 * Modelle;

QByteArray Abfrage()
{
    return QByteArrayLiteral("select E.*, A.Wert, H.Wert from ErsatzTeile E "
                             "left join Vorgabewerte A on A.ID = E.Art "
                             "left join Vorgabewerte H on H.ID = E.Hersteller "
                             "order by E.Art, E.Hersteller, E.Artikelnummer, E.Anzahl, E.Preis, E.Textfeld");
}

// The picker's fill without its window: the select, the merged rows and the model.
int Fuelle()
{
    auto teile = DBInterface::DBSelErsatzteileOrderAHAAPT();
    if (!teile || teile->recordCount() != Teile)
        return -1;
    ListenModell modell;
    modell.SetzeZeilen(ErsatzteilListe::Zeilen(*teile));
    return modell.rowCount();
}

[[maybe_unused]] const bool registriert =
    BenchSammlung::RegistriereErstenLauf("ErsatzteilListe",
                                         [](const QString &) { return std::function<void()>([] { Fuelle(); }); })
    && BenchSammlung::RegistriereErstenLauf("ErsatzteilListeSqliteRoh", SqliteRohErsterLauf(Abfrage));

void BM_ErsatzteilListe(benchmark::State &state)
{
    const QString pfad = BenchSammlung::Oeffne({.modelle = Modelle});
    BenchSammlung::ErsterLauf(state, "ErsatzteilListe", pfad);
    for (auto _ : state) {
        Hilfsroutinen::LeerePuffer(); // names come from a cold cache in every run
        if (Fuelle() < 1)
            state.SkipWithError("picker incomplete");
    }
}

void BM_ErsatzteilListeSqliteRoh(benchmark::State &state)
{
    const QString pfad = BenchSammlung::Oeffne({.modelle = Modelle});
    BenchSammlung::ErsterLauf(state, "ErsatzteilListeSqliteRoh", pfad);
    SqliteRohMessen(state, pfad, Abfrage(), Teile);
}

} // namespace

BENCHMARK(BM_ErsatzteilListeSqliteRoh)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ErsatzteilListe)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
