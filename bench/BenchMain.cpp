// Benchmark entry; each heavy path adds its own file beside this one. Started
// by a benchmark to time a first run, the program does only that.
#include "BenchSammlung.h"
#include "core/ZeitUtils.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // As the program does: the zone file read once, not looked at per conversion.
    ZeitUtils::SystemZoneEinmalLesen();
    // Printing measures text and lists are views: a widget application,
    // offscreen unless another platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int ersterLauf = BenchSammlung::FuehreErstenLaufAus(); ersterLauf >= 0)
        return ersterLauf;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
