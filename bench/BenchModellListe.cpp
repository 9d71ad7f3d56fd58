// The model-list fill with every column over 10,000 and 100,000 generated
// models beside the same statement stepped through the bare SQLite API; the
// sort of each column; the memory of the filled list; and 1,000 models with
// four 500 KB pictures each.
#include "db/DBInterface.h"
#include "db/DBInterface_Intern.h"
#include "db/ModellSpalten.h"
#include "modellist/ModellListeFuellen.h"
#include "modellist/ModellListenDaten.h"
#include "modellist/ModellListenModell.h"
#include "sql/RecordSet.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"
#include <sys/resource.h>

namespace {

using BenchSammlung::Umfang;

// Arguments: the number of models, and whether they have four 500 KB pictures.
Umfang UmfangAus(const benchmark::State &state)
{
    return {.modelle = int(state.range(0)), .bilderJeModell = state.range(1) != 0 ? 4 : 0, .bildKB = 500};
}

ModellListenModell *Fuelle(ModellListenModell &modell)
{
    ModellListenDaten daten;
    ModellListeFuellen::Fuelle(ModellSpalten::AlleSchluessel(), {}, {}, daten);
    modell.SetzeTitel(ModellSpalten::AlleSchluessel());
    modell.SetzeDaten(std::move(daten));
    return &modell;
}

QByteArray Abfrage()
{
    return DBInterface::Intern::ModellListenAbfrage(ModellSpalten::AlleSchluessel(), {}).sql.toUtf8();
}

[[maybe_unused]] const bool registriert =
    BenchSammlung::RegistriereErstenLauf("ModellListeFuellen",
                                         [](const QString &) {
                                             return std::function<void()>([] {
                                                 ModellListenModell modell;
                                                 Fuelle(modell);
                                             });
                                         })
    && BenchSammlung::RegistriereErstenLauf("ModellListeRecordSet",
                                            [](const QString &) {
                                                return std::function<void()>([] {
                                                    DBInterface::DBSelModelle(ModellSpalten::AlleSchluessel(), {});
                                                });
                                            })
    && BenchSammlung::RegistriereErstenLauf("ModellListeSqliteRoh", SqliteRohErsterLauf(Abfrage));

void BM_ModellListeFuellen(benchmark::State &state)
{
    const Umfang umfang = UmfangAus(state);
    BenchSammlung::ErsterLauf(state, "ModellListeFuellen", BenchSammlung::Oeffne(umfang));
    for (auto _ : state) {
        ModellListenModell modell;
        if (Fuelle(modell)->rowCount() != umfang.modelle)
            state.SkipWithError("list incomplete");
    }
}

// The record set of the list's statement alone, for seeing where a fill spends its time.
void BM_ModellListeRecordSet(benchmark::State &state)
{
    const Umfang umfang = UmfangAus(state);
    BenchSammlung::ErsterLauf(state, "ModellListeRecordSet", BenchSammlung::Oeffne(umfang));
    for (auto _ : state) {
        auto auswahl = DBInterface::DBSelModelle(ModellSpalten::AlleSchluessel(), {});
        if (!auswahl || auswahl->recordCount() != umfang.modelle)
            state.SkipWithError("record set incomplete");
    }
}

// The floor: the list's statement stepped through the bare API, every value read by its type.
void BM_ModellListeSqliteRoh(benchmark::State &state)
{
    const Umfang umfang = UmfangAus(state);
    const QString pfad = BenchSammlung::Oeffne(umfang);
    BenchSammlung::ErsterLauf(state, "ModellListeSqliteRoh", pfad);
    SqliteRohMessen(state, pfad, Abfrage(), umfang.modelle);
}

// Every column sorted once, ascending then descending; the slowest sort is reported.
void BM_ModellListeSortieren(benchmark::State &state)
{
    BenchSammlung::Oeffne({.modelle = int(state.range(0))});
    ModellListenModell modell;
    Fuelle(modell);
    double langsamste = 0;
    for (auto _ : state) {
        for (int c = 0; c < modell.columnCount(); ++c) {
            for (Qt::SortOrder richtung : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                QElapsedTimer zeit;
                zeit.start();
                modell.sort(c, richtung);
                langsamste = std::max(langsamste, zeit.nsecsElapsed() / 1e9);
            }
        }
    }
    state.counters["slowest_sort_s"] = langsamste;
}

// Peak resident memory of the process once the list of 100,000 models is
// filled; run alone (--benchmark_filter=Speicher) so that nothing else counts.
void BM_ModellListeSpeicher(benchmark::State &state)
{
    BenchSammlung::Oeffne({.modelle = int(state.range(0))});
    for (auto _ : state) {
        ModellListenModell modell;
        Fuelle(modell);
        rusage nutzung{};
        getrusage(RUSAGE_SELF, &nutzung);
        state.counters["peak_MB"] = double(nutzung.ru_maxrss) / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_ModellListeSqliteRoh)->Args({10000, 0})->Args({100000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeRecordSet)->Args({10000, 0})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeFuellen)->Args({10000, 0})->Args({100000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeSortieren)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModellListeSpeicher)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
