// The XML and HTML exports beside their floors. The XML export without
// pictures against reading the same rows through the bare SQLite API (the
// same block selects, 500 models at a time) and writing the same bytes
// through QSaveFile; with pictures against encoding the same pictures as
// JPEG alone. The HTML export of every catalogue field without pictures
// against the XML export of the same models, and with one picture per model
// against decoding and encoding the same pictures. The counter "ratio" is
// the export's time over its floor's, both measured in the same run, and
// "ratio_cpu" the same for processor time (the HTML export's writing
// thread counted too); "peak_rss_mb" is the process's peak resident size
// after the run.
#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/DBInterface_Sql.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/Voreinstellungen.h"
#include "exchange/HtmlExport.h"
#include "exchange/XmlExport.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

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

double ProzessSekunden()
{
    timespec zeit{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &zeit);
    return double(zeit.tv_sec) + double(zeit.tv_nsec) / 1e9;
}

// The wall time of the run; its processor time is added to *cpu. On a
// shared machine waits for the disk (syncs) swing the wall time, so both
// figures are reported.
double Sekunden(const std::function<void()> &lauf, double *cpu = nullptr)
{
    QElapsedTimer uhr;
    const double start = ProzessSekunden();
    uhr.start();
    lauf();
    if (cpu)
        *cpu += ProzessSekunden() - start;
    return uhr.nsecsElapsed() / 1e9;
}

void SpitzeRss(benchmark::State &state)
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    state.counters["peak_rss_mb"] = double(nutzung.ru_maxrss) / 1024.0;
}

// The rows the XML export reads, through the bare SQLite API: the same block
// selects for every block of models.
qint64 LeseRoh(const QString &pfad, const QStringList &ids)
{
    sqlite3 *db = SqliteRohOeffnen(pfad);
    using T = DBInterface::ExportTabelle;
    const T tabellen[] = {T::Modelle, T::Historie, T::Ersatzteile, T::Funktionen, T::Leben, T::Zugbildung, T::Doku};
    qint64 summe = 0;
    for (qsizetype von = 0; von < ids.size(); von += DBInterface::ExportBlock) {
        QList<QByteArray> texte;
        for (const QString &id : ids.mid(von, DBInterface::ExportBlock))
            texte.append(id.toUtf8());
        const QString platzhalter = QStringList(texte.size(), u"?"_s).join(u", "_s);
        for (const T tabelle : tabellen)
            SqliteRohLesen(db, QString(DBInterface::Sql::NachModellBlock[size_t(tabelle)]).arg(platzhalter).toUtf8(),
                           summe, texte);
    }
    sqlite3_close(db);
    return summe;
}

// Arguments: models, pictures per model (0 or 1).
void BM_XmlExport(benchmark::State &state)
{
    const int bilder = int(state.range(1));
    const QString sammlung = BenchSammlung::Oeffne({.modelle = int(state.range(0)), .bilderJeModell = bilder, .bildKB = 500});
    const QStringList ids = AlleIds();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Export.xml"_s);
    double export_ = 0, boden = 0, exportCpu = 0, bodenCpu = 0;
    for (auto _ : state) {
        Hilfsroutinen::LeerePuffer();
        XmlExport format;
        export_ += Sekunden([&] {
            if (!format.SchreibeDatei(ids, pfad, KeineAnzeige()))
                state.SkipWithError("export failed");
        }, &exportCpu);
        if (bilder == 0) {
            // The floor: the same rows read bare, the same bytes through QSaveFile.
            QFile gelesen(pfad);
            gelesen.open(QIODevice::ReadOnly);
            const QByteArray bytes = gelesen.readAll();
            boden += Sekunden([&] {
                benchmark::DoNotOptimize(LeseRoh(sammlung, ids));
                QSaveFile datei(ordner.filePath(u"Boden.xml"_s));
                datei.open(QIODevice::WriteOnly);
                datei.write(bytes);
                datei.commit();
            }, &bodenCpu);
            state.counters["bytes"] = double(bytes.size());
        } else {
            // The floor: encoding the same pictures as JPEG, decoded beforehand.
            std::vector<QImage> decodiert;
            for (int i = 0; i < ids.size(); ++i)
                decodiert.push_back(Hilfsroutinen::DekodiereBild(BenchSammlung::Bild(0, 500)));
            boden += Sekunden([&] {
                for (const QImage &bild : decodiert)
                    benchmark::DoNotOptimize(Hilfsroutinen::KodiereBild(bild, "JPEG"));
            }, &bodenCpu);
        }
    }
    state.counters["export_s"] = export_ / double(state.iterations());
    state.counters["floor_s"] = boden / double(state.iterations());
    state.counters["ratio"] = boden > 0 ? export_ / boden : -1;
    state.counters["ratio_cpu"] = bodenCpu > 0 ? exportCpu / bodenCpu : -1;
}

BENCHMARK(BM_XmlExport)->Args({10000, 0})->Args({100000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The model list as it hands its rows to an export: one row per model with
// the model's ID under a role.
struct ModellListe {
    static constexpr int IdRolle = Qt::UserRole + 1;
    explicit ModellListe(const QStringList &ids)
        : modell(int(ids.size()), 1)
    {
        for (int i = 0; i < ids.size(); ++i)
            modell.setData(modell.index(i, 0), ids[i], IdRolle);
        quelle.modell = &modell;
        quelle.idRolle = IdRolle;
    }
    QStandardItemModel modell;
    ExportQuelle quelle;
};

// Arguments: models, pictures per model (0 or 1, of about 50 KB each).
void BM_HtmlExport(benchmark::State &state)
{
    const int bilder = int(state.range(1));
    BenchSammlung::Oeffne({.modelle = int(state.range(0)), .bilderJeModell = bilder, .bildKB = 50});
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    // Every field of the catalogue, pictures and notes too.
    GlobaleDaten::Datenbank->execute(u"update ListenAusgabe set ExportHTML = ?"_s, {true});
    GlobaleDaten::Datenbank->commit();
    const QStringList ids = AlleIds();
    const ModellListe liste(ids);
    double export_ = 0, boden = 0, exportCpu = 0, bodenCpu = 0;
    for (auto _ : state) {
        Hilfsroutinen::LeerePuffer();
        QTemporaryDir ordner;
        HtmlExport format;
        export_ += Sekunden([&] {
            if (!format.run(liste.quelle, ordner.filePath(u"Index.html"_s), KeineAnzeige()))
                state.SkipWithError(qPrintable(format.lastError()));
        }, &exportCpu);
        if (bilder == 0) {
            // The floor: the XML export of the same models, which looks up
            // the same default-value names from the same empty caches.
            Hilfsroutinen::LeerePuffer();
            XmlExport xml;
            boden += Sekunden([&] { xml.SchreibeDatei(ids, ordner.filePath(u"Export.xml"_s), KeineAnzeige()); },
                              &bodenCpu);
        } else {
            // The floor: decoding and encoding the same pictures.
            const QByteArray jpeg = BenchSammlung::Bild(0, 50);
            boden += Sekunden([&] {
                for (qsizetype i = 0; i < ids.size(); ++i)
                    benchmark::DoNotOptimize(Hilfsroutinen::KodiereBild(Hilfsroutinen::DekodiereBild(jpeg), "JPEG"));
            }, &bodenCpu);
        }
    }
    GlobaleDaten::VorEin.reset();
    state.counters["export_s"] = export_ / double(state.iterations());
    state.counters["floor_s"] = boden / double(state.iterations());
    state.counters["ratio"] = boden > 0 ? export_ / boden : -1;
    state.counters["ratio_cpu"] = bodenCpu > 0 ? exportCpu / bodenCpu : -1;
    SpitzeRss(state);
}

BENCHMARK(BM_HtmlExport)->Args({1000, 0})->Args({1000, 1})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
