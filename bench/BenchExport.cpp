// The XML export beside its floors: the 10,000-model collection with its
// dependent records, without pictures, against writing the same bytes
// through QSaveFile; and 1,000 models with one 500 KB picture each against
// encoding the same pictures as JPEG alone. The counter "ratio" is the
// export's time over its floor's, both measured in the same run.
#include "db/Datenbank.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "exchange/XmlExport.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSammlung.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList AlleIds()
{
    QStringList ids;
    const auto modelle = GlobaleDaten::Datenbank->select(u"select ID from Modelle order by ID"_s);
    for (; modelle && !modelle->eof(); modelle->moveNext())
        ids.append(modelle->text(u"ID"_s));
    return ids;
}

double Sekunden(const std::function<void()> &lauf)
{
    QElapsedTimer uhr;
    uhr.start();
    lauf();
    return uhr.nsecsElapsed() / 1e9;
}

// Arguments: models, pictures per model (0 or 1).
void BM_XmlExport(benchmark::State &state)
{
    const int bilder = int(state.range(1));
    BenchSammlung::Oeffne({.modelle = int(state.range(0)), .bilderJeModell = bilder, .bildKB = 500});
    const QStringList ids = AlleIds();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Export.xml"_s);
    double export_ = 0, boden = 0;
    for (auto _ : state) {
        Hilfsroutinen::LeerePuffer();
        XmlExport format;
        export_ += Sekunden([&] {
            if (!format.SchreibeDatei(ids, pfad, KeineAnzeige()))
                state.SkipWithError("export failed");
        });
        if (bilder == 0) {
            // The floor: the same bytes through QSaveFile.
            QFile gelesen(pfad);
            gelesen.open(QIODevice::ReadOnly);
            const QByteArray bytes = gelesen.readAll();
            boden += Sekunden([&] {
                QSaveFile datei(ordner.filePath(u"Boden.xml"_s));
                datei.open(QIODevice::WriteOnly);
                datei.write(bytes);
                datei.commit();
            });
            state.counters["bytes"] = double(bytes.size());
        } else {
            // The floor: encoding the same pictures as JPEG, decoded beforehand.
            std::vector<QImage> decodiert;
            for (int i = 0; i < ids.size(); ++i)
                decodiert.push_back(Hilfsroutinen::DekodiereBild(BenchSammlung::Bild(0, 500)));
            boden += Sekunden([&] {
                for (const QImage &bild : decodiert)
                    benchmark::DoNotOptimize(Hilfsroutinen::KodiereBild(bild, "JPEG"));
            });
        }
    }
    state.counters["export_s"] = export_ / double(state.iterations());
    state.counters["floor_s"] = boden / double(state.iterations());
    state.counters["ratio"] = boden > 0 ? export_ / boden : -1;
}

BENCHMARK(BM_XmlExport)->Args({10000, 0})->Args({100000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
