// Benchmark entry; each heavy path adds its own file beside this one.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    // Printing measures text and lists are views: a widget application,
    // offscreen unless another platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
