// The model-list fill with every column over 10,000 and 100,000 generated
// models beside the same statement stepped through the bare SQLite API; the
// sort of each column; the memory of the filled list; and 10,000 models with
// four 500 KB pictures each.
#include "sql/Connection.h"
#include "db/DBAnlegen.h"
#include "db/DBInterface.h"
#include "db/DBInterface_Intern.h"
#include "db/Datenbank.h"
#include "db/Schema.h"
#include "modellist/ModellListeFuellen.h"
#include "modellist/ModellListenDaten.h"
#include "modellist/ModellListenModell.h"
#include "db/ModellSpalten.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "SqliteRoh.h"
#include <sys/resource.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int BildGroesse = 500 * 1024;

QVariant Wert(const Schema::Spalte &spalte, int i)
{
    const QByteArray name = spalte.name;
    const QByteArray typ = QByteArray(spalte.typ).toLower();
    if (name.startsWith("Kategorie"))
        return u"K%1"_s.arg(i % 40); // category numbers of the generated tree
    if (name == "Haendler" || name == "Hersteller" || name == "Epoche" || name == "Gesellschaft"
        || name == "Achsfolge" || name == "Lieferant" || name == "Bewertung" || name == "Ort")
        return u"V%1"_s.arg(i % 50);
    if (typ == "varchar")
        return QString(QString::fromLatin1(name) + u' ' + QString::number(i % 997));
    if (typ == "integer" || typ == "smallint")
        return i % 5000;
    if (typ == "double")
        return (i % 1000) * 0.25;
    if (typ == "boolean")
        return i % 2 == 0;
    if (typ == "date")
        return i % 7 == 0 ? QVariant() : QVariant(QDateTime(QDate(1990, 1, 1).addDays(i % 9000), QTime(0, 0)));
    return {};
}

// A generated local collection, made once per size.
class Sammlung
{
public:
    Sammlung(int anzahl, bool bilder)
    {
        m_pfad = m_ordner.filePath(u"Bench.rsd"_s);
        auto db = Connection::createLocal(m_pfad);
        db->createDatabaseFile();
        auto n = std::make_shared<qint64>(0);
        DBAnlegen::LegeInhaltAn(*db, db->kind(), [n] { return u"S%1"_s.arg(++*n); });
        for (int v = 0; v < 50; ++v)
            db->execute(u"insert into Vorgabewerte (ID, Art, Wert) values (?, ?, ?)"_s,
                        {u"V%1"_s.arg(v), u"Haendler"_s, u"Wert %1"_s.arg(v)});
        for (int k = 0; k < 40; ++k)
            db->execute(u"insert into Kategorien (ID, Nummer, MotherNummer, Ebene, Wert) values (?, ?, ?, ?, ?)"_s,
                        {u"KI%1"_s.arg(k), u"K%1"_s.arg(k), u"Top"_s, 1, u"Kategorie %1"_s.arg(k)});
        fuelle(*db, anzahl, bilder);
        db->close();
    }

    // Makes this collection the open one.
    void Oeffne() const
    {
        if (GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->path() == m_pfad)
            return;
        auto db = Connection::createLocal(m_pfad);
        db->connect();
        GlobaleDaten::Datenbank = std::move(db);
    }
    QString pfad() const { return m_pfad; }

private:
    static void fuelle(Connection &db, int anzahl, bool bilder)
    {
        const Schema::Tabelle *modelle = Schema::FindeTabelle(u"Modelle");
        QStringList namen, fragen;
        for (const Schema::Spalte &spalte : modelle->spalten) {
            namen.append(QString::fromLatin1(spalte.name));
            fragen.append(u"?"_s);
        }
        QByteArray bild(BildGroesse, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bild.data()), BildGroesse / 4);
        auto einfuegen = db.prepare(u"insert into Modelle ("_s + namen.join(u", "_s) + u") values ("_s
                                    + fragen.join(u", "_s) + u")"_s);
        for (int i = 0; i < anzahl; ++i) {
            QVariantList werte;
            for (const Schema::Spalte &spalte : modelle->spalten) {
                const QByteArray name = spalte.name;
                if (name == "ID")
                    werte.append(QString::number(1000000 + i));
                else if (bilder && name.endsWith("Pict"))
                    werte.append(bild); // one picture, reused
                else
                    werte.append(Wert(spalte, i));
            }
            einfuegen->execute(werte);
        }
        db.commit();
    }

    QTemporaryDir m_ordner;
    QString m_pfad;
};

const Sammlung &Daten(int anzahl, bool bilder = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Sammlung>> sammlungen;
    auto &s = sammlungen[{anzahl, bilder}];
    if (!s)
        s = std::make_unique<Sammlung>(anzahl, bilder);
    s->Oeffne();
    return *s;
}

ModellListenModell *Fuelle(ModellListenModell &modell)
{
    ModellListenDaten daten;
    ModellListeFuellen::Fuelle(ModellSpalten::AlleSchluessel(), {}, {}, daten);
    modell.SetzeTitel(ModellSpalten::AlleSchluessel());
    modell.SetzeDaten(std::move(daten));
    return &modell;
}

void BM_ModellListeFuellen(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    Daten(anzahl, state.range(1) != 0);
    for (auto _ : state) {
        ModellListenModell modell;
        if (Fuelle(modell)->rowCount() != anzahl)
            state.SkipWithError("list incomplete");
    }
}

// The record set of the list's statement alone, for seeing where a fill spends its time.
void BM_ModellListeRecordSet(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    Daten(anzahl, state.range(1) != 0);
    for (auto _ : state) {
        auto auswahl = DBInterface::DBSelModelle(ModellSpalten::AlleSchluessel(), {});
        if (!auswahl || auswahl->recordCount() != anzahl)
            state.SkipWithError("record set incomplete");
    }
}

// The floor: the list's statement stepped through the bare API, every value read by its type.
void BM_ModellListeSqliteRoh(benchmark::State &state)
{
    const int anzahl = int(state.range(0));
    const QByteArray pfad = Daten(anzahl, state.range(1) != 0).pfad().toUtf8();
    const QByteArray sql =
        DBInterface::Intern::ModellListenAbfrage(ModellSpalten::AlleSchluessel(), {}).sql.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        qint64 summe = 0;
        const int zeilen = SqliteRohLesen(db, sql, summe);
        if (zeilen != anzahl)
            state.SkipWithError("bare select incomplete");
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}

// Every column sorted once, ascending then descending; the slowest sort is reported.
void BM_ModellListeSortieren(benchmark::State &state)
{
    Daten(int(state.range(0)));
    ModellListenModell modell;
    Fuelle(modell);
    double langsamste = 0;
    for (auto _ : state) {
        for (int c = 0; c < modell.columnCount(); ++c) {
            for (Qt::SortOrder richtung : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                QElapsedTimer zeit;
                zeit.start();
                modell.sort(c, richtung);
                langsamste = std::max(langsamste, zeit.nsecsElapsed() / 1e9);
            }
        }
    }
    state.counters["slowest_sort_s"] = langsamste;
}

// Peak resident memory of the process once the list of 100,000 models is
// filled; run alone (--benchmark_filter=Speicher) so that nothing else counts.
void BM_ModellListeSpeicher(benchmark::State &state)
{
    Daten(int(state.range(0)));
    for (auto _ : state) {
        ModellListenModell modell;
        Fuelle(modell);
        rusage nutzung{};
        getrusage(RUSAGE_SELF, &nutzung);
        state.counters["peak_MB"] = double(nutzung.ru_maxrss) / 1024.0;
    }
}

} // namespace

BENCHMARK(BM_ModellListeSqliteRoh)->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeRecordSet)->Args({10000, 0})->Args({100000, 0})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeFuellen)->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ModellListeSortieren)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModellListeSpeicher)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
