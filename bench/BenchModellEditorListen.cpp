// The model editor's five lists of one model with 2,000 history entries and
// 200 functions, life events, train entries and documents, beside the same
// five selects stepped through the bare SQLite API.
#include "core/StringUtils.h"
#include "db/DBInterface_Sql.h"
#include "db/Datenbank.h"
#include "modeleditor/ModellBearbeiten.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

#include <QDateTime>
#include <cstdlib>
#include <benchmark/benchmark.h>

#include "BenchSammlung.h"
#include "SqliteRoh.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Modell = u"BENCH-EDITOR"_s;

void Zeile(Connection &db, const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
{
    DatabaseRecord zeile;
    for (const auto &[name, wert] : spalten)
        zeile.setColumn(name, wert);
    db.insertRecord(tabelle, zeile);
}

// The model with its dependents, added once to the generated collection.
QString Sammlung()
{
    const QString pfad = BenchSammlung::Oeffne({.modelle = 1000});
    Connection &db = *GlobaleDaten::Datenbank;
    auto da = db.select(u"select ID from Modelle where ID = ?"_s, {Modell});
    if (da && !da->eof())
        return pfad;
    TransactionScope scope(&db);
    Zeile(db, u"Modelle"_s, {{u"ID"_s, Modell}, {u"Baureihe"_s, u"BR 50"_s}});
    // Five actions, taken in turn.
    for (int a = 0; a < 5; ++a)
        Zeile(db, u"Vorgabewerte"_s, {{u"ID"_s, u"BENCH-A%1"_s.arg(a)}, {u"Art"_s, u"Aktion"_s},
                                      {u"Wert"_s, u"Wartung %1"_s.arg(a)}});
    const QDateTime tag(QDate(1990, 1, 1), QTime(0, 0));
    for (int i = 0; i < 2000; ++i)
        Zeile(db, u"Historie"_s, {{u"ID"_s, u"BH%1"_s.arg(i)}, {u"ModellID"_s, Modell}, {u"Aktion"_s, u"BENCH-A%1"_s.arg(i % 5)},
                                  {u"Datum"_s, tag.addDays(i)}, {u"Titel"_s, u"Eintrag %1"_s.arg(i)},
                                  {u"Textfeld"_s, u"Radsatz getauscht"_s}});
    for (int i = 0; i < 200; ++i) {
        const QString n = QString::number(i);
        Zeile(db, u"Funktionen"_s, {{u"ID"_s, QString(u"BF"_s + n)}, {u"ModellID"_s, Modell}, {u"Nummer"_s, n}});
        Zeile(db, u"Lebenslauf"_s, {{u"ID"_s, QString(u"BL"_s + n)}, {u"ModellID"_s, Modell}, {u"Dienststelle"_s, QString(u"Bw "_s + n)},
                                    {u"VonDatum"_s, tag.addDays(i)}});
        Zeile(db, u"Zugbildung"_s, {{u"ID"_s, QString(u"BZ"_s + n)}, {u"ModellID"_s, Modell}, {u"WagenNr"_s, n}});
        Zeile(db, u"Dokumente"_s, {{u"ID"_s, QString(u"BD"_s + n)}, {u"ModellID"_s, Modell}, {u"Art"_s, 1 + i % 4},
                                   {u"Titel"_s, QString(u"Dokument "_s + n)}});
    }
    if (!scope.end())
        qFatal("bench model not stored");
    return pfad;
}

void BM_ModellEditorListen(benchmark::State &state)
{
    Sammlung();
    ModellBearbeiten *editor = ModellBearbeiten::Instanz();
    editor->Zustand().ModellID = Modell;
    for (auto _ : state) {
        editor->Listen().ErstelleAlleListen();
        editor->Dokumente().ErstelleDokuListe();
        if (editor->Listen().GetHistListAnzahl() != 2000 || editor->Listen().GetZugListAnzahl() != 200)
            state.SkipWithError("lists incomplete");
    }
    editor->close();
}

enum class Wert { Text, Datum, Verborgen };

// The least a list must do with a value it shows: a text becomes a QString,
// a date ("YYYY-MM-DD ...") the shown date; the model's ID it never shows.
// Without `zeigen` the value is only read, as bare stepping reads it.
qint64 Zeige(sqlite3_stmt *stmt, int c, Wert wert, bool zeigen)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
    if (!text || (zeigen && wert == Wert::Verborgen))
        return 0;
    const int laenge = sqlite3_column_bytes(stmt, c);
    if (!zeigen)
        return *text + laenge;
    if (wert == Wert::Datum && laenge >= 10) {
        const QDate tag(std::atoi(text), std::atoi(text + 5), std::atoi(text + 8));
        return StringUtils::Date2Text(tag).size();
    }
    return QString::fromUtf8(text, laenge).size();
}

// The five selects of the lists, the model's ID bound as the program binds
// it, each value turned into what a list shows (the floor the lists are
// measured against); with argument 0 only stepped through and read.
void BM_ModellEditorListenSqliteRoh(benchmark::State &state)
{
    const bool zeigen = state.range(0) != 0;
    const QString pfad = Sammlung();
    using namespace DBInterface::Sql;
    sqlite3 *db = SqliteRohOeffnen(pfad);
    std::vector<sqlite3_stmt *> abfragen;
    for (const QLatin1StringView sql :
         {HistorieModellIDFelder, FunktionenModellID, LebenModellIDListe, ZugbildungModellID, DokuModellIDListe}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt, nullptr);
        abfragen.push_back(stmt);
    }
    std::vector<std::vector<Wert>> werte; // per select, per column
    for (sqlite3_stmt *stmt : abfragen) {
        std::vector<Wert> spalten;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const QByteArrayView name(sqlite3_column_name(stmt, c));
            spalten.push_back(name == "ModellID" ? Wert::Verborgen
                              : name.endsWith("Datum") ? Wert::Datum
                                                       : Wert::Text);
        }
        werte.push_back(std::move(spalten));
    }
    const QByteArray id = Modell.toUtf8();
    for (auto _ : state) {
        qint64 summe = 0, zeilen = 0;
        for (size_t a = 0; a < abfragen.size(); ++a) {
            sqlite3_stmt *stmt = abfragen[a];
            sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_STATIC);
            const int spalten = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++zeilen;
                for (int c = 0; c < spalten; ++c)
                    summe += Zeige(stmt, c, werte[a][size_t(c)], zeigen);
            }
            sqlite3_reset(stmt);
        }
        if (zeilen != 2800)
            state.SkipWithError("bare selects incomplete");
        benchmark::DoNotOptimize(summe);
    }
    for (sqlite3_stmt *stmt : abfragen)
        sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_ModellEditorListen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModellEditorListenSqliteRoh)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
