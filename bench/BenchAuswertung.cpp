// The evaluation lists over 10,000 and 100,000 generated models (two history
// entries with a spare part each per model): the spare-parts and history
// lists as their windows fill them beside the same join stepped through the
// bare SQLite API, the category distribution over every model and the
// seed categories beside the bare select of the models, and its "+" over
// every folder with the models spread over the seed category tree.
#include "db/DBInterface.h"
#include "db/DBInterface_Intern.h"
#include "db/KategorienVerteilung.h"
#include "modellist/ModellListenDaten.h"
#include "modellist/ModellListenModell.h"
#include "reports/Ersatzteile.h"
#include "reports/Historie.h"
#include "reports/Kategorienverteilung.h"
#include "reports/OrdnerListenModell.h"
#include "sql/RecordSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A fill as the window makes it: the statement, the names, the rows kept.
int Fuelle(const FlacheAuswertung::Art &art, DBInterface::Auswahl auswahl)
{
    ModellListenDaten daten;
    if (!FlacheAuswertung::Fuelle(art, std::move(auswahl), daten))
        return -1;
    ModellListenModell modell;
    modell.SetzeTitel(art.ueberschriften().split(u'\t'));
    modell.SetzeDaten(std::move(daten));
    return modell.rowCount();
}

void BM_ErsatzteileAuswertung(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    BenchSammlung::Oeffne({.modelle = modelle});
    for (auto _ : state)
        if (Fuelle(Ersatzteile::Liste(), DBInterface::DBSelErsatzteileAuswertung({}, {}, {})) != 2 * modelle)
            state.SkipWithError("list incomplete");
}

void BM_ErsatzteileSqliteRoh(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    const QString pfad = BenchSammlung::Oeffne({.modelle = modelle});
    SqliteRohMessen(state, pfad, QString(DBInterface::Intern::ErsatzteileAuswertungSql()).toUtf8(), 2 * modelle);
}

void BM_HistorieAuswertung(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    BenchSammlung::Oeffne({.modelle = modelle});
    for (auto _ : state)
        if (Fuelle(Historie::Liste(), DBInterface::DBSelHistorieAuswertung({}, {}, {})) != 2 * modelle)
            state.SkipWithError("list incomplete");
}

void BM_HistorieSqliteRoh(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    const QString pfad = BenchSammlung::Oeffne({.modelle = modelle});
    SqliteRohMessen(state, pfad, QString(DBInterface::Intern::HistorieAuswertungSql()).toUtf8(), 2 * modelle);
}

// The distribution as a build makes it: every category, the one pass over
// the models, the figures of each category looked up.
void BM_KategorienVerteilung(benchmark::State &state)
{
    BenchSammlung::Oeffne({.modelle = int(state.range(0))});
    for (auto _ : state) {
        auto kategorien = DBInterface::DBSelKategorien();
        const auto tabelle = KategorienVerteilung::Berechne({});
        if (!kategorien || !tabelle) {
            state.SkipWithError("no figures");
            break;
        }
        qint64 gesamt = 0;
        for (; !kategorien->eof(); kategorien->moveNext())
            gesamt += KategorienVerteilung::Werte(*tabelle, kategorien->integer(u"Ebene"_s),
                                                  kategorien->text(u"Nummer"_s))
                          .anzahl;
        benchmark::DoNotOptimize(gesamt);
        state.counters["categories"] = kategorien->recordCount();
    }
}

void BM_KatVerteilungSqliteRoh(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    const QString pfad = BenchSammlung::Oeffne({.modelle = modelle});
    SqliteRohMessen(state, pfad, QString(DBInterface::Intern::KatVerteilungSql()).toUtf8(), modelle);
}

// "+" in the category distribution window: every folder of every level
// opened in one walk. Arguments: models, copies of the seed category tree.
void BM_KategorienAufklappen(benchmark::State &state)
{
    BenchSammlung::Oeffne(
        {.modelle = int(state.range(0)), .abhaengige = false, .kategorienBaeume = int(state.range(1))});
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    const int oben = f->ListenModell()->rowCount();
    for (auto _ : state) {
        f->AufKlappen_Action();
        state.PauseTiming();
        state.counters["top_rows"] = oben;
        state.counters["rows"] = f->ListenModell()->rowCount();
        f->ZuKlappen_Action();
        state.ResumeTiming();
    }
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

BENCHMARK(BM_KategorienAufklappen)->Args({10000, 1})->Args({100000, 1})->Args({100000, 10})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ErsatzteileSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ErsatzteileAuswertung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_HistorieSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_HistorieAuswertung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_KatVerteilungSqliteRoh)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_KategorienVerteilung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
