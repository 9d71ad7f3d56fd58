// The phone sync: a whole run with the global reset on over loopback
// (10,000 models, three history entries, two spare parts and one
// life-cycle event each, no pictures: every Get command, then the end of
// the run) against its 5 s floor, and beside it all models sent back; the
// picture requests of 1,000 models with a 500 KB JPEG each beside decoding
// and scaling the same pictures with QImage alone. On the shared generator:
// "SetModelle" of 10,000 received rows beside the same updates through bare
// SQLite, "GetLebenslauf" of 10,000 events under the global reset beside
// the same rows read through bare SQLite and written as the same tags, and
// the peak resident memory of a run over 10,000 models with pictures.
#include "BenchSammlung.h"
#include "SqliteRoh.h"

#include "db/BildSpeicher.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "sync/SyncBilder.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncFormat.h"
#include "sync/SyncServer.h"
#include "sync/SyncTabellen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// Starts BenchSammlung::SpitzeKB's peak anew from the present size.
void SpitzeZuruecksetzen()
{
    QFile marke(u"/proc/self/clear_refs"_s);
    if (marke.open(QIODevice::WriteOnly))
        marke.write("5");
}

double Ms(const std::function<void()> &lauf)
{
    QElapsedTimer uhr;
    uhr.start();
    lauf();
    return uhr.nsecsElapsed() / 1e6;
}

// The rows of every model as the companion sends them back: the reply of
// "GetModelle" under the global reset, without its envelope.
QString AlleModellZeilen()
{
    SyncDirekt::Synchronisiere(u"<GlobalReset>1</GlobalReset>"_s);
    const QString antwort = SyncDirekt::Synchronisiere(u"<GetModelle></GetModelle>"_s);
    SyncDirekt::Vergiss();
    return antwort.mid(5, antwort.size() - 11);
}

// The columns "SetModelle" writes on the update path.
QByteArrayList SetModelleSpalten()
{
    QByteArrayList spalten{"Eingearbeitet", "Geaendert"};
    for (const SyncDirekt::Feld &f : SyncDirekt::Modelle.felder)
        if (f.spalte != u"ID")
            spalten.append(f.spalte.toString().toLatin1());
    spalten.append("NotizStyled");
    return spalten;
}

// The columns whose stored values "SetModelle" must read first: a whole
// number received for a stored fraction keeps the fraction.
QByteArray SetModelleAlteSpalten()
{
    QByteArrayList spalten;
    for (const SyncDirekt::Feld &f : SyncDirekt::Modelle.felder)
        if (f.kodierung == SyncDirekt::Kodierung::GanzDouble)
            spalten.append(f.spalte.toString().toLatin1());
    return spalten.join(", ");
}

// Every row of the statement's result, each value copied.
std::vector<std::vector<sqlite3_value *>> RohZeilen(sqlite3 *db, const QByteArray &sql)
{
    std::vector<std::vector<sqlite3_value *>> zeilen;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto &werte = zeilen.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            werte.push_back(sqlite3_value_dup(sqlite3_column_value(stmt, c)));
    }
    sqlite3_finalize(stmt);
    return zeilen;
}

// The floor of "SetModelle": the values the command stored, read back
// (untimed), then written into a copy of the collection as it was before the
// command, so that the same rows change in the same way: per row the stored
// row looked up by its key and its fractions read (whether it exists and
// what it keeps, as the command must know) and the row written by one
// prepared UPDATE, all through the bare API in one transaction.
double SetModelleBoden(const QString &pfad, const QString &vorher)
{
    const QByteArrayList spalten = SetModelleSpalten();
    sqlite3 *gespeichert = SqliteRohOeffnen(pfad);
    std::vector<std::vector<sqlite3_value *>> zeilen =
        RohZeilen(gespeichert, "select "_ba + spalten.join(", ") + ", ID from Modelle"_ba);
    sqlite3 *db = SqliteRohOeffnen(vorher);
    const QByteArray lesen = "select "_ba + SetModelleAlteSpalten() + " from Modelle where ID = ?"_ba;
    const QByteArray schreiben = "update Modelle set "_ba + spalten.join(" = ?, ") + " = ? where ID = ?"_ba;
    double summe = 0;
    const double ms = Ms([&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *alt = nullptr;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, lesen.constData(), -1, &alt, nullptr);
        sqlite3_prepare_v2(db, schreiben.constData(), -1, &stmt, nullptr);
        for (const auto &werte : zeilen) {
            sqlite3_bind_value(alt, 1, werte.back());
            if (sqlite3_step(alt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(alt); ++c)
                    summe += sqlite3_column_double(alt, c);
            sqlite3_reset(alt);
            for (int c = 0; c < int(werte.size()); ++c)
                sqlite3_bind_value(stmt, c + 1, werte[c]);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(alt);
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    benchmark::DoNotOptimize(summe);
    for (const auto &werte : zeilen)
        for (sqlite3_value *wert : werte)
            sqlite3_value_free(wert);
    sqlite3_close(db);
    sqlite3_close(gespeichert);
    return ms;
}

void BM_SyncSetModelle(benchmark::State &state)
{
    const QString pfad = BenchSammlung::Oeffne({.modelle = 10000});
    const QString befehl = "<SetModelle>"_L1 + AlleModellZeilen() + "</SetModelle>"_L1;
    double sync = 0, boden = 0;
    const QString vorher = pfad + ".vorher"_L1;
    for (auto _ : state) {
        QFile::remove(vorher);
        QFile::copy(pfad, vorher);
        sync = Ms([&] {
            if (SyncDirekt::Synchronisiere(befehl) != "<KVX><SetModelleOK></KVX>"_L1)
                state.SkipWithError("SetModelle failed");
        });
        boden = SetModelleBoden(pfad, vorher);
    }
    QFile::remove(vorher);
    SyncDirekt::Vergiss();
    state.counters["sync_ms"] = sync;
    state.counters["sqlite_ms"] = boden;
    state.counters["ratio"] = sync / boden;
    state.counters["within_1.5x"] = sync <= 1.5 * boden;
}
BENCHMARK(BM_SyncSetModelle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// A stored date as the reply writes it: its text with the zone, or the
// empty date for none and for a year up to 1715.
void FloorDatum(QString &text, sqlite3_stmt *stmt, int spalte)
{
    const auto *wert = reinterpret_cast<const char *>(sqlite3_column_text(stmt, spalte));
    if (wert && sqlite3_column_bytes(stmt, spalte) == 19 && QByteArrayView(wert, 4).toInt() > 1715)
        text += QLatin1StringView(wert, 19) + " +0000"_L1;
    else
        text += SyncDirekt::LeeresDatum;
}

// The floor of "GetLebenslauf": the sent columns of every event, picture
// columns included, stepped through the bare API and written as the same
// tags with the same texts as the reply (lower-case tags, dates with their
// zone); a picture path without picture data is looked up as a file (the
// generated events name files that do not exist), and each sent change mark
// is remembered with its row, as the end of the run needs them.
double GetLebenslaufBoden(const QString &pfad, qsizetype &laenge)
{
    static const char *const spalten[] = {"ID",          "Geaendert", "ModellID",   "BildGeaendert",
                                          "BisDatum",    "Dienststelle", "Einsatz", "Lackierung",
                                          "Textfeld",    "Umbauten",  "VonDatum"};
    constexpr bool datum[] = {false, true, false, true, true, false, false, false, false, false, true};
    QByteArray sql = "select BildPICT, BildJPEG, BildPfad";
    QList<QString> tags;
    for (const char *spalte : spalten) {
        sql += ", "_ba + spalte;
        tags.append(QString::fromLatin1(spalte).toLower());
    }
    sql += " from Lebenslauf";
    sqlite3 *db = SqliteRohOeffnen(pfad);
    std::vector<std::pair<QString, QString>> marken;
    const double ms = Ms([&] {
        QString text = u"<KVX>"_s;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // A row without picture data has its picture looked for at its path, as the program does.
            if (!sqlite3_column_blob(stmt, 0) && !sqlite3_column_blob(stmt, 1) && sqlite3_column_bytes(stmt, 2) > 0)
                benchmark::DoNotOptimize(QFileInfo(QString::fromUtf8(
                                                       reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2))))
                                             .isFile());
            const QString id = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
            text += "<Zeile>"_L1;
            for (int c = 0; c < int(std::size(spalten)); ++c) {
                text += u'<' + tags[c] + u'>';
                if (datum[c])
                    FloorDatum(text, stmt, c + 3);
                else
                    text += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c + 3)));
                text += "</"_L1 + tags[c] + u'>';
                if (datum[c] && c != 4 && c != 10 && sqlite3_column_bytes(stmt, c + 3) == 19)
                    marken.emplace_back(id, QString::fromUtf8(
                                                reinterpret_cast<const char *>(sqlite3_column_text(stmt, c + 3))));
            }
            text += "</Zeile>"_L1;
        }
        sqlite3_finalize(stmt);
        text += "</KVX>"_L1;
        laenge = text.size();
    });
    benchmark::DoNotOptimize(marken.size());
    sqlite3_close(db);
    return ms;
}

void BM_SyncGetLebenslauf(benchmark::State &state)
{
    const QString pfad = BenchSammlung::Oeffne({.modelle = 10000});
    double sync = 0, boden = 0;
    qsizetype zeichen = 0, bodenZeichen = 0;
    for (auto _ : state) {
        SyncDirekt::Synchronisiere(u"<GlobalReset>1</GlobalReset>"_s);
        sync = Ms([&] { zeichen = SyncDirekt::Synchronisiere(u"<GetLebenslauf></GetLebenslauf>"_s).size(); });
        SyncDirekt::Vergiss();
        boden = GetLebenslaufBoden(pfad, bodenZeichen);
    }
    state.counters["sync_ms"] = sync;
    state.counters["sqlite_ms"] = boden;
    state.counters["ratio"] = sync / boden;
    state.counters["within_1.5x"] = sync <= 1.5 * boden;
    state.counters["reply_chars"] = double(zeichen);
    state.counters["floor_chars"] = double(bodenZeichen);
}
BENCHMARK(BM_SyncGetLebenslauf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Peak resident memory over a run on 10,000 models with one picture of
// about 100 KB each: every Get command under the global reset, the picture
// requests of 1,000 models, every model sent back, the end of the run. Run
// it alone (--benchmark_filter=SyncSpeicher) so that nothing else counts.
void BM_SyncSpeicher(benchmark::State &state)
{
    BenchSammlung::Oeffne({.modelle = 10000, .bilderJeModell = 1, .bildKB = 100});
    for (auto _ : state) {
        SpitzeZuruecksetzen();
        const qint64 vorher = BenchSammlung::SpitzeKB();
        const QString zeilen = AlleModellZeilen();
        SyncDirekt::Synchronisiere(u"<GlobalReset>1</GlobalReset>"_s);
        for (const char *get : {"GetKategorien", "GetVorgabewerte", "GetModelle", "GetHistorie", "GetErsatzteile",
                                "GetLebenslauf", "GetGeloescht"}) {
            const QString wort = QString::fromUtf8(get);
            benchmark::DoNotOptimize(SyncDirekt::Synchronisiere(u'<' + wort + u'>' + "</"_L1 + wort + u'>').size());
        }
        for (int i = 0; i < 1000; ++i)
            SyncDirekt::Synchronisiere("<GetModellBild><ID>"_L1 + QString::number(1000000 + i * 10)
                                       + "</ID></GetModellBild>"_L1);
        const double setzen = Ms([&] { SyncDirekt::Synchronisiere("<SetModelle>"_L1 + zeilen + "</SetModelle>"_L1); });
        SyncDirekt::Synchronisiere(u"<SetAktualisieren></SetAktualisieren>"_s);
        state.counters["setmodelle_ms"] = setzen;
        state.counters["start_MB"] = vorher / 1024.0;
        state.counters["peak_MB"] = BenchSammlung::SpitzeKB() / 1024.0;
    }
    SyncDirekt::Vergiss();
}
BENCHMARK(BM_SyncSpeicher)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
