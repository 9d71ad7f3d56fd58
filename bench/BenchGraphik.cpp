// The charts over 10,000 and 100,000 generated models with three history
// entries and two spare parts each: the expenses with spare parts and the
// held value, each beside the same selects stepped through the bare SQLite
// API. The yearly view, so that every dated row falls into the chart.
#include "db/GraphikBerechnung.h"

#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

namespace {

BenchSammlung::Umfang Umfang(int modelle)
{
    return {.modelle = modelle, .historieJeModell = 3, .teileJeHistorie = 2};
}

// The statements the computations run, as text for the bare API.
constexpr char AusgabenModelle[] = "select ID, Hersteller, Haendler, Epoche, Kategorie1, Kategorie2, Kategorie3, "
                                   "Kategorie4, Kategorie5, Ort, KaufDatum, Anzahl, KaufPreis from Modelle";
constexpr char AusgabenTeile[] = "select Historie.Datum, ErsatzTeile.Preis from Modelle "
                                 "join Historie on Historie.ModellID = Modelle.ID "
                                 "join ErsatzTeile on ErsatzTeile.HistorieID = Historie.ID";
constexpr char Bestand[] = "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, "
                           "Ort, KaufDatum, VerkaufsDatum, Anzahl, AktuellerWert from Modelle";

void Messe(benchmark::State &state, Graphik::Art art, bool ersatzteile)
{
    BenchSammlung::Oeffne(Umfang(int(state.range(0))));
    Graphik::Filter filter;
    filter.jaehrlich = true;
    filter.ersatzteile = ersatzteile;
    for (auto _ : state) {
        auto daten = Graphik::Berechne(art, filter, QDate::currentDate());
        if (!daten || daten->anzahl == 0)
            state.SkipWithError("chart not computed");
        benchmark::DoNotOptimize(daten);
    }
}

void MesseRoh(benchmark::State &state, std::initializer_list<const char *> abfragen, int zeilenSoll)
{
    sqlite3 *db = SqliteRohOeffnen(BenchSammlung::Oeffne(Umfang(int(state.range(0)))));
    for (auto _ : state) {
        qint64 summe = 0;
        int zeilen = 0;
        for (const char *sql : abfragen)
            zeilen += SqliteRohLesen(db, QByteArray(sql), summe);
        if (zeilen != zeilenSoll)
            state.SkipWithError("bare select incomplete");
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}

void BM_GraphikAusgabenMitTeilen(benchmark::State &state)
{
    Messe(state, Graphik::Art::Ausgaben, true);
}

void BM_GraphikAusgabenSqliteRoh(benchmark::State &state)
{
    MesseRoh(state, {AusgabenModelle, AusgabenTeile}, int(state.range(0)) * 7);
}

void BM_GraphikAktWert(benchmark::State &state)
{
    Messe(state, Graphik::Art::AktWert, false);
}

void BM_GraphikAktWertSqliteRoh(benchmark::State &state)
{
    MesseRoh(state, {Bestand}, int(state.range(0)));
}

} // namespace

BENCHMARK(BM_GraphikAusgabenMitTeilen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_GraphikAusgabenSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_GraphikAktWert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_GraphikAktWertSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5);
