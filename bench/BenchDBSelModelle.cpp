// The model-list record set with every caption over 10,000 and 100,000
// generated models, beside the same SELECT stepped through the bare SQLite API.
#include "db/DBInterface.h"
#include "db/DBInterface_Intern.h"
#include "sql/RecordSet.h"

#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

namespace {

QByteArray Abfrage()
{
    return DBInterface::Intern::ModellListenAbfrage(DBInterface::Intern::ModellListenTitel(), {}).sql.toUtf8();
}

[[maybe_unused]] const bool registriert =
    BenchSammlung::RegistriereErstenLauf("DBSelModelleAlleTitel",
                                         [](const QString &) {
                                             return std::function<void()>([titel = DBInterface::Intern::ModellListenTitel()] {
                                                 DBInterface::DBSelModelle(titel, {});
                                             });
                                         })
    && BenchSammlung::RegistriereErstenLauf("DBSelModelleSqliteRoh", SqliteRohErsterLauf(Abfrage));

void BM_DBSelModelleAlleTitel(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    BenchSammlung::ErsterLauf(state, "DBSelModelleAlleTitel", BenchSammlung::Oeffne({.modelle = anzahl}));
    const QStringList titel = DBInterface::Intern::ModellListenTitel();
    for (auto _ : state) {
        auto auswahl = DBInterface::DBSelModelle(titel, {});
        if (!auswahl || auswahl->recordCount() != anzahl)
            state.SkipWithError("model list incomplete");
        benchmark::DoNotOptimize(auswahl);
    }
}

// The floor: the same statement stepped through the bare API, every value of
// every row read by its type.
void BM_DBSelModelleSqliteRoh(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const QString pfad = BenchSammlung::Oeffne({.modelle = anzahl});
    BenchSammlung::ErsterLauf(state, "DBSelModelleSqliteRoh", pfad);
    SqliteRohMessen(state, pfad, Abfrage(), anzahl);
}

} // namespace

// One pass takes up to seconds: a few repetitions of each, compared by their medians.
BENCHMARK(BM_DBSelModelleAlleTitel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DBSelModelleSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
