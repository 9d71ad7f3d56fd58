// The model-list fill with every caption over 100,000 generated models,
// beside the same SELECT stepped through the bare SQLite API.
#include "sql/Connection.h"
#include "db/DBInterface.h"
#include "db/DBInterface_Intern.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "SqliteRoh.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int AnzahlModelle = 100000;

QVariant Wert(const char *typ, const char *spalte, int i)
{
    const QByteArray t = QByteArray(typ).toLower();
    if (t == "varchar")
        return QString(QString::fromLatin1(spalte) + u' ' + QString::number(i % 997));
    if (t == "integer" || t == "smallint")
        return i % 5000;
    if (t == "double")
        return (i % 1000) * 0.25;
    if (t == "boolean")
        return i % 2 == 0;
    if (t == "date")
        return QDateTime(QDate(1990, 1, 1).addDays(i % 9000), QTime(0, 0));
    return {}; // pictures stay empty
}

// A local collection of generated models, made once for every benchmark.
class Sammlung
{
public:
    Sammlung()
    {
        m_pfad = m_ordner.filePath(u"Bench.rsd"_s);
        auto db = Connection::createLocal(m_pfad);
        db->createDatabaseFile();
        Schema::ErstelleSchema(*db, db->kind());
        db->commit();
        fuelle(*db);
        GlobaleDaten::Datenbank = std::move(db);
    }

    QString pfad() const { return m_pfad; }

private:
    static void fuelle(Connection &db)
    {
        const Schema::Tabelle *modelle = Schema::FindeTabelle(u"Modelle");
        QStringList namen;
        QStringList fragen;
        for (const Schema::Spalte &spalte : modelle->spalten) {
            namen.append(QString::fromLatin1(spalte.name));
            fragen.append(u"?"_s);
        }
        auto einfuegen = db.prepare(u"insert into Modelle ("_s + namen.join(u", "_s) + u") values ("_s
                                    + fragen.join(u", "_s) + u")"_s);
        for (int i = 0; i < AnzahlModelle; ++i) {
            QVariantList werte;
            for (const Schema::Spalte &spalte : modelle->spalten)
                werte.append(qstrcmp(spalte.name, "ID") == 0 ? QVariant(QString::number(1000000 + i))
                                                              : Wert(spalte.typ, spalte.name, i));
            einfuegen->execute(werte);
        }
        db.commit();
    }

    QTemporaryDir m_ordner;
    QString m_pfad;
};

Sammlung &Daten()
{
    static Sammlung sammlung;
    return sammlung;
}

void BM_DBSelModelleAlleTitel(benchmark::State &state)
{
    Daten();
    const QStringList titel = DBInterface::Intern::ModellListenTitel();
    for (auto _ : state) {
        auto auswahl = DBInterface::DBSelModelle(titel, {});
        if (!auswahl || auswahl->recordCount() != AnzahlModelle)
            state.SkipWithError("model list incomplete");
        benchmark::DoNotOptimize(auswahl);
    }
}

// The floor: the same statement stepped through the bare API, every value of
// every row read by its type.
void BM_DBSelModelleSqliteRoh(benchmark::State &state)
{
    const QByteArray pfad = Daten().pfad().toUtf8();
    const QByteArray sql =
        DBInterface::Intern::ModellListenAbfrage(DBInterface::Intern::ModellListenTitel(), {}).sql.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        qint64 summe = 0;
        const int zeilen = SqliteRohLesen(db, sql, summe);
        if (zeilen != AnzahlModelle)
            state.SkipWithError("bare select incomplete");
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}

} // namespace

// One pass takes seconds: a few repetitions of each, compared by their medians.
BENCHMARK(BM_DBSelModelleAlleTitel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DBSelModelleSqliteRoh)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
