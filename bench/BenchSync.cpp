// The phone sync: a whole run with the global reset on over loopback
// (10,000 models, three history entries, two spare parts and one
// life-cycle event each, no pictures: every Get command, then the end of
// the run) against its 5 s floor, and beside it all models sent back; the
// picture requests of 1,000 models with a 500 KB JPEG each beside decoding
// and scaling the same pictures with QImage alone.
#include "db/BildSpeicher.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "sync/SyncBilder.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncFormat.h"
#include "sync/SyncServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ModellAnzahl = 10000;
constexpr int BildModelle = 1000;

IdQuelle SyncZaehler()
{
    auto n = std::make_shared<qint64>(0);
    return [n]() -> QString { return u"s"_s + QString::number(++*n); };
}

// A new local collection installed as the open database.
std::unique_ptr<QTemporaryDir> NeueSammlung()
{
    auto ordner = std::make_unique<QTemporaryDir>();
    const QString pfad = ordner->filePath(u"Sync.rsd"_s);
    DBAnlegen::LegeDateiAn(pfad, DbKind::Local, SyncZaehler());
    GlobaleDaten::Datenbank = Connection::createLocal(pfad);
    GlobaleDaten::Datenbank->connect();
    Hilfsroutinen::LeerePuffer();
    return ordner;
}

void Fuelle(Connection &db)
{
    const QDateTime jetzt = QDateTime(QDate::currentDate(), QTime(9, 0));
    auto modell = db.prepare(u"insert into Modelle (ID, Geaendert, Baureihe, Laenge, Leistung, KaufPreis, Baujahr, "
                             "Sound, Kategorie1, NotizPlain, KaufDatum) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    auto historie = db.prepare(u"insert into Historie (ID, Geaendert, ModellID, Titel, Datum) values (?, ?, ?, ?, ?)"_s);
    auto teil = db.prepare(u"insert into ErsatzTeile (ID, Geaendert, HistorieID, Anzahl, Preis) values (?, ?, ?, ?, ?)"_s);
    auto leben = db.prepare(u"insert into Lebenslauf (ID, Geaendert, ModellID, Einsatz, VonDatum) values (?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < ModellAnzahl; ++i) {
        const QString id = QString::number(100000 + i);
        modell->execute({id, jetzt, u"BR %1 \u00e4"_s.arg(i % 250), 16.5 + i % 10, 1200.0, 12500 + i, 1960 + i % 60,
                         i % 2 == 0, u"K%1"_s.arg(i % 40), u"Notiz %1 mit etwas Text"_s.arg(i), jetzt});
        for (int h = 0; h < 3; ++h) {
            const QString hid = id + u"-"_s + QString::number(h);
            historie->execute({hid, jetzt, id, u"Wartung %1"_s.arg(h), jetzt});
            if (h < 2)
                teil->execute({QString(hid + u"-t"_s), jetzt, hid, 2, 350});
        }
        leben->execute({QString(id + u"-l"_s), jetzt, id, u"Einsatz %1"_s.arg(i % 30), jetzt});
    }
    db.commit();
}

// One request over loopback, waiting on the event loop; the reply's body.
QByteArray Post(quint16 port, const QByteArray &koerper)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write("POST / HTTP/1.1\r\nContent-Length: "_ba + QByteArray::number(koerper.size()) + "\r\n\r\n"_ba + koerper);
    QByteArray antwort;
    QElapsedTimer uhr;
    uhr.start();
    while (socket.state() != QAbstractSocket::UnconnectedState && uhr.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        antwort += socket.readAll();
    }
    antwort += socket.readAll();
    return antwort.mid(antwort.indexOf("\r\n\r\n") + 4);
}

QByteArray Befehl(quint16 port, const QString &text)
{
    constexpr qsizetype Stueck = 1 << 20;
    Post(port, "<KVX><Start></KVX>"_ba);
    const QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); i += Stueck)
        Post(port, "<KVX><Content>"_ba + bytes.mid(i, Stueck) + "</KVX>"_ba);
    return Post(port, "<KVX><Finish></KVX>"_ba);
}

void BM_SyncGanzerLauf(benchmark::State &state)
{
    auto ordner = NeueSammlung();
    Fuelle(*GlobaleDaten::Datenbank);
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    server.starte(0);
    const quint16 port = server.port();
    if (qEnvironmentVariableIsSet("MQ_BENCH_SPUR")) {
        QElapsedTimer innen;
        innen.start();
        SyncDirekt::Synchronisiere(u"<GlobalReset>1</GlobalReset>"_s);
        const qsizetype n = SyncDirekt::Synchronisiere(u"<GetModelle></GetModelle>"_s).size();
        qInfo("GetModelle in the process: %lld characters in %lld ms", qint64(n), innen.elapsed());
        SyncDirekt::Vergiss();
    }
    qint64 bytes = 0;
    double sekunden = 0;
    QByteArray modelle;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        Befehl(port, u"<TesteVerbindung></TesteVerbindung>"_s);
        Befehl(port, u"<GlobalReset>1</GlobalReset>"_s);
        for (const char *get : {"GetKategorien", "GetVorgabewerte", "GetModelle", "GetHistorie", "GetErsatzteile",
                                "GetLebenslauf", "GetGeloescht"}) {
            const QString wort = QString::fromUtf8(get);
            const QByteArray antwort = Befehl(port, u'<' + wort + u'>' + "</"_L1 + wort + u'>');
            if (qEnvironmentVariableIsSet("MQ_BENCH_SPUR"))
                qInfo("%s: %lld bytes at %lld ms", get, qint64(antwort.size()), uhr.elapsed());
            bytes += antwort.size();
            if (wort == "GetModelle"_L1)
                modelle = antwort.mid(5, antwort.size() - 11);
        }
        const QByteArray ende = Befehl(port, u"<SetAktualisieren></SetAktualisieren>"_s);
        if (qEnvironmentVariableIsSet("MQ_BENCH_SPUR"))
            qInfo("end: %s at %lld ms", ende.constData(), uhr.elapsed());
        if (ende != "<KVX><SetAktualisierenOK></KVX>"_ba)
            state.SkipWithError("the run did not end");
        sekunden = uhr.elapsed() / 1000.0;
    }
    // Beside the run: the companion sends every model back, each stored again.
    QElapsedTimer uhr;
    uhr.start();
    Befehl(port, "<SetModelle>"_L1 + QString::fromUtf8(modelle) + "</SetModelle>"_L1);
    state.counters["setmodelle_s"] = uhr.elapsed() / 1000.0;
    SyncDirekt::Synchronisiere(u"<GlobalReset>0</GlobalReset>"_s);
    state.counters["reply_MB"] = bytes / 1e6;
    state.counters["seconds"] = sekunden;
    state.counters["within_5s"] = sekunden <= 5.0;
    GlobaleDaten::Datenbank.reset();
}
BENCHMARK(BM_SyncGanzerLauf)->Unit(benchmark::kMillisecond)->Iterations(1);

// A JPEG of about 500 KB: noise compresses badly.
QByteArray GrossesJpeg()
{
    QImage bild(1200, 900, QImage::Format_RGB32);
    QRandomGenerator zufall(7);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, (y / 60 + x / 80) % 2 ? zufall.generate() : qRgb(x % 256, y % 256, 120));
    for (int qualitaet = 90; qualitaet > 10; qualitaet -= 5) {
        const QByteArray jpeg = Hilfsroutinen::KodiereBild(bild, "JPEG", qualitaet);
        if (jpeg.size() <= 520 * 1024)
            return jpeg;
    }
    return Hilfsroutinen::KodiereBild(bild, "JPEG", 10);
}

void BM_SyncBildAnfragen(benchmark::State &state)
{
    auto ordner = NeueSammlung();
    Connection &db = *GlobaleDaten::Datenbank;
    const QByteArray jpeg = GrossesJpeg();
    auto einfuegen = db.prepare(u"insert into Modelle (ID, Bild1Pict, Bild1JPEG, Bild1Geaendert) values (?, ?, ?, ?)"_s);
    for (int i = 0; i < BildModelle; ++i)
        einfuegen->execute({QString::number(i), jpeg, jpeg, QDateTime::currentDateTime()});
    db.commit();
    double verhaeltnis = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < BildModelle; ++i)
            SyncDirekt::Synchronisiere("<GetModellBild><ID>"_L1 + QString::number(i) + "</ID></GetModellBild>"_L1);
        const qint64 sync = uhr.restart();
        for (int i = 0; i < BildModelle; ++i) {
            const QImage bild = QImage::fromData(jpeg);
            benchmark::DoNotOptimize(bild.scaled(260, 195, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        const qint64 boden = uhr.elapsed();
        verhaeltnis = double(sync) / double(qMax<qint64>(1, boden));
        state.counters["sync_ms"] = double(sync);
        state.counters["qimage_ms"] = double(boden);
    }
    state.counters["ratio"] = verhaeltnis;
    state.counters["within_2x"] = verhaeltnis <= 2.0;
    state.counters["jpeg_KB"] = jpeg.size() / 1024.0;
    GlobaleDaten::Datenbank.reset();
}
BENCHMARK(BM_SyncBildAnfragen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
