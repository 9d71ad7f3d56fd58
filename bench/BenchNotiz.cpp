// A long styled note read into a document, beside its floor: the same text
// set as plain text.
#include "core/RtfCodec.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// About 360 KB of alternating bold and plain runs.
QString LangeNotiz()
{
    QString rtf = u"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 "_s;
    for (int i = 0; i < 40000; ++i)
        rtf += i % 2 ? u"\\b0 plain "_s : u"\\b bold "_s;
    return rtf + u"}"_s;
}

void NotizLesen(benchmark::State &state)
{
    const QString rtf = LangeNotiz();
    for (auto _ : state) {
        QTextDocument document;
        RtfCodec::fromRtf(rtf, &document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(NotizLesen)->Unit(benchmark::kMillisecond);

void NotizLesenBoden(benchmark::State &state)
{
    QTextDocument source;
    RtfCodec::fromRtf(LangeNotiz(), &source);
    const QString text = source.toPlainText();
    for (auto _ : state) {
        QTextDocument document;
        document.setPlainText(text);
        benchmark::DoNotOptimize(document.characterCount());
    }
}
BENCHMARK(NotizLesenBoden)->Unit(benchmark::kMillisecond);

} // namespace
