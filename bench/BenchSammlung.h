// The generated collections the benchmarks run on: local collections on the
// program's own schema with models, their history entries and spare parts,
// life events, trains and documents, and model pictures that are real JPEG
// files. Each extent is generated once per process and kept until it ends.
//
// Beside the median of repeats each figure reports the first run in a fresh
// process (a user's first fill, with every pool and cache of the program
// still empty): the benchmark names a registered run, and the bench program
// starts itself once more to time only that run on the same collection.
#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <compare>
#include <functional>

namespace BenchSammlung {

struct Umfang {
    int modelle = 10000;
    int bilderJeModell = 0;  // model pictures 1 to n of every model (0 to 4)
    int bildKB = 500;        // size of each picture's JPEG data, roughly
    bool abhaengige = true;  // history entries with spare parts, a life event, a train row, a document
    int historieJeModell = 2; // history entries of every model
    int teileJeHistorie = 1;  // spare parts of every history entry
    // 0: the models' categories are 40 of the bench's own at every level;
    // n: the seed category tree n times over, each model on one of its paths
    // (Kategorie1 to the path's depth).
    int kategorienBaeume = 0;
    auto operator<=>(const Umfang &) const = default;
};

// The collection of that extent, generated at the first call; returns its
// path. It becomes GlobaleDaten::Datenbank unless it is that already.
QString Oeffne(const Umfang &umfang);

// The JPEG data of picture n (0 to 3) of about that size; decodes to a whole
// picture, and no two numbers give the same bytes.
QByteArray Bild(int n, int kb);

// A run for the fresh process: prepares (untimed) with the path of the open
// collection and returns what is timed.
using Lauf = std::function<std::function<void()>(const QString &pfad)>;

// Registers a run under its name, from a static initializer.
bool RegistriereErstenLauf(const char *name, Lauf lauf);

// The run of that name in a fresh process on the collection: its time in
// milliseconds and the process's peak resident size in megabytes (started
// once per name and collection; -1 when the process failed).
struct Messung {
    double ms = -1;
    double spitzeMb = -1;
};
Messung FrischerLauf(const char *name, const QString &pfad);

// Sets the counter "first_ms" of the benchmark to the time of FrischerLauf.
void ErsterLauf(benchmark::State &state, const char *name, const QString &pfad);

// The process's own peak resident size in kB (VmHWM), -1 when unknown. Not
// getrusage: a process started from another one inherits, through exec, the
// peak of the process it was forked from.
qint64 SpitzeKB();

// In a process started by FrischerLauf: runs the asked run, prints its time
// in milliseconds and the peak resident size, and returns the exit code. -1
// in any other process.
int FuehreErstenLaufAus();

} // namespace BenchSammlung
