// Start-up of the program itself, to a usable model list: mac-quil started
// offscreen on a copy of a generated collection of 10,000 and 100,000 models,
// timed from the start of the process until its log says the list is filled
// (the line "Modelle Ende"). Warm: one untimed start first, so the file is in
// the system's cache as it is for a user who starts the program every day.
#include "core/Verbindungsdatei.h"
#include "sql/Connection.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include "BenchSammlung.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// A home of the program's own: the preferences folder with the connection
// file that names the copied collection.
class Heim
{
public:
    explicit Heim(const QString &sammlung)
    {
        const QString pfad = m_ordner.filePath(u"Trains.rsd"_s);
        QFile::copy(sammlung, pfad);
        QDir().mkpath(PrefOrdner());
        Verbindungsdatei::Werte werte;
        werte.typ = DbKind::Local;
        werte.pfad = pfad;
        if (!Verbindungsdatei::Schreibe(QDir(PrefOrdner()).filePath(u"Mac-Quil (Pref.)"_s), werte))
            qFatal("cannot write the connection file");
    }
    // The preferences folder must lie in the user's home folder.
    QString Home() const { return m_ordner.path(); }
    QString Config() const { return m_ordner.filePath(u".config"_s); }
    QString PrefOrdner() const { return Config() + u"/Mac-Quil"_s; }
    QString Log() const { return QDir(PrefOrdner()).filePath(u"MacQuilLog.txt"_s); }

private:
    QTemporaryDir m_ordner;
};

// Milliseconds from the start of the process to the filled list; -1 when the
// log never says so within a minute.
double Starte(const Heim &heim)
{
    QFile::remove(heim.Log());
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(u"HOME"_s, heim.Home());
    umgebung.insert(u"XDG_CONFIG_HOME"_s, heim.Config());
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    programm.setProcessEnvironment(umgebung);
    programm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer zeit;
    zeit.start();
    programm.start(QString::fromUtf8(MQ_PROGRAMM), {});
    double ms = -1;
    QFile log(heim.Log());
    while (zeit.elapsed() < 60000 && programm.state() != QProcess::NotRunning) {
        if (log.isOpen() || log.open(QIODevice::ReadOnly)) {
            log.seek(0);
            if (log.readAll().contains("Modelle Ende")) {
                ms = double(zeit.nsecsElapsed()) / 1e6;
                break;
            }
        }
        QThread::usleep(500);
    }
    // SIGTERM quits as File > Quit does: the next start finds a clean file.
    programm.terminate();
    if (!programm.waitForFinished(30000))
        programm.kill();
    return ms;
}

void BM_StartBisListe(benchmark::State &state)
{
    const Heim heim(BenchSammlung::Oeffne({.modelle = int(state.range(0))}));
    if (Starte(heim) < 0) {
        state.SkipWithError("the program did not show its list");
        return;
    }
    for (auto _ : state) {
        const double ms = Starte(heim);
        if (ms < 0)
            state.SkipWithError("the program did not show its list");
        state.SetIterationTime(ms / 1000);
    }
}

} // namespace

BENCHMARK(BM_StartBisListe)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
