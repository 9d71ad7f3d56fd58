// The text-file import of 10,000 models beside its floor, measured in one
// run: reading a 10,000-line text file, testing and importing it against
// reading it and the same inserts through the bare SQLite API in one
// transaction. Each run writes into a fresh copy of an empty collection.
// (The XML import is measured in BenchXmlImport.cpp.)
#include "BenchSammlung.h"

#include "core/Hilfsroutinen_Kern.h"
#include "db/Arbeitsanzeige.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "exchange/ImportFelder.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/TabellenImport.h"
#include "exchange/TextQuelle.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The number of lines in the text file and the count Bericht demands as imported; each line
// becomes one model.
constexpr int Modelle = 10000;
constexpr int Haendler = 20;

// The empty collection every run starts from, with the dealers the files name.
struct Vorlage {
    // The directory holds the template, the text file and every run's copy, and it lives as long
    // as the static Vorlage.
    QTemporaryDir ordner;
    QString pfad, text;
    // Classes and running numbers of the generated collection, in ID order, so that entry i of
    // both lists belongs to the same model.
    QStringList baureihen, nummern;

    // The order matters: the template is created and closed before any copy is taken, and both
    // lists are filled before SchreibeText reads them.
    Vorlage()
    {
        pfad = ordner.filePath(u"Leer.rsd"_s);
        // The counter sits behind a shared pointer, so every copy of the lambda continues one
        // sequence of IDs: T1, T2 and so on.
        auto n = std::make_shared<qint64>(0);
        DBAnlegen::LegeDateiAn(pfad, DbKind::Local, [n] { return u"T%1"_s.arg(++*n); });
        auto db = Connection::createLocal(pfad);
        db->connect();
        for (int v = 0; v < Haendler; ++v)
            db->execute(u"insert into Vorgabewerte (ID, Art, Wert) values (?, ?, ?)"_s,
                        {u"H%1"_s.arg(v), u"Haendler"_s, u"Händler %1"_s.arg(v)});
        db->commit();
        // Closing here leaves the file complete before Kopie copies it byte for byte.
        db->close();
        // Classes and running numbers of the generated collection.
        BenchSammlung::Oeffne({});
        // Reads from the global connection that BenchSammlung::Oeffne has just set up with its
        // default size.
        auto rs = GlobaleDaten::Datenbank->select(u"select Baureihe, BetriebsNr from Modelle order by ID"_s);
        for (; rs && !rs->eof(); rs->moveNext()) {
            baureihen.append(rs->text(u"Baureihe"_s));
            nummern.append(rs->text(u"BetriebsNr"_s));
        }
        SchreibeText();
    }

    // Writes one CRLF-ended line per model: class;number;A<i>;Händler <i %
    // 20>;125,50;24.12.2020;1. QStringList::value yields an empty string if the collection has
    // fewer than 10,000 models.
    void SchreibeText()
    {
        QString s;
        for (int i = 0; i < Modelle; ++i)
            s += u"%1;%2;A%3;Händler %4;125,50;24.12.2020;1\r\n"_s.arg(baureihen.value(i), nummern.value(i))
                     .arg(i)
                     .arg(i % Haendler);
        text = ordner.filePath(u"liste.txt"_s);
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write(s.toUtf8());
    }
};

// A function-local static, built on the first call, so the template and the text file are made
// once per process and outside the timer.
Vorlage &DieVorlage()
{
    static Vorlage v;
    return v;
}

// A fresh copy of the empty collection.
QString Kopie(int n)
{
    // Any old file of the same name is removed first, because QFile::copy does not overwrite an
    // existing target.
    const QString ziel = DieVorlage().ordner.filePath(u"Lauf%1.rsd"_s.arg(n));
    QFile::remove(ziel);
    QFile::copy(DieVorlage().pfad, ziel);
    return ziel;
}

// Drops the previous global connection before opening the copy, and empties the caches so that
// every run starts cold.
void Installiere(const QString &pfad)
{
    GlobaleDaten::Datenbank.reset();
    auto db = Connection::createLocal(pfad);
    db->connect();
    GlobaleDaten::Datenbank = std::move(db);
    Hilfsroutinen::LeerePuffer();
}

// The bare inserts: one prepared statement per table, every value bound.
class RohEinfuegen
{
public:
    // Opens the file without SQLITE_OPEN_CREATE, so it must already exist. It then begins a
    // transaction that only the destructor commits, so all inserts made through one object form a
    // single transaction.
    explicit RohEinfuegen(const QString &pfad)
    {
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
        // The model columns are ID, Eingearbeitet and Geaendert, followed by the columns of the
        // import's empty model. Their count becomes the number of values each Modell call binds.
        QStringList spalten = {u"ID"_s, u"Eingearbeitet"_s, u"Geaendert"_s};
        for (const auto &w : ImportFelder::LeerModell())
            spalten.append(w.spalte);
        m_modellSpalten = int(spalten.size());
        m_modell = Bereite(u"Modelle"_s, spalten);
        m_historie = Bereite(u"Historie"_s, {u"ID"_s, u"ModellID"_s, u"Eingearbeitet"_s, u"Geaendert"_s, u"Aktion"_s,
                                             u"Datum"_s, u"Titel"_s, u"Textfeld"_s, u"TextStyled"_s});
        m_teil = Bereite(u"ErsatzTeile"_s, {u"ID"_s, u"HistorieID"_s, u"Eingearbeitet"_s, u"Geaendert"_s, u"Art"_s,
                                            u"Hersteller"_s, u"ArtikelNummer"_s, u"Anzahl"_s, u"Preis"_s,
                                            u"Textfeld"_s, u"TextStyled"_s});
        m_leben = Bereite(u"Lebenslauf"_s, {u"ID"_s, u"ModellID"_s, u"Eingearbeitet"_s, u"Geaendert"_s,
                                            u"Dienststelle"_s, u"VonDatum"_s, u"BisDatum"_s, u"Lackierung"_s,
                                            u"Einsatz"_s, u"Umbauten"_s, u"Textfeld"_s, u"TextStyled"_s});
        m_zug = Bereite(u"Zugbildung"_s, {u"ID"_s, u"ModellID"_s, u"Zug"_s, u"WagenNr"_s, u"Titel"_s, u"Textfeld"_s,
                                          u"TextStyled"_s});
        m_doku = Bereite(u"Dokumente"_s, {u"ID"_s, u"ModellID"_s, u"Art"_s, u"Titel"_s, u"Textfeld"_s,
                                          u"TextStyled"_s, u"URL"_s, u"DateiPfadAbs"_s, u"DateiPfadShell"_s});
    }
    // Commits, then finalizes every statement before closing, because sqlite3_close refuses a
    // connection that still has unfinalized statements.
    ~RohEinfuegen()
    {
        sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
        for (sqlite3_stmt *s : {m_modell, m_historie, m_teil, m_leben, m_zug, m_doku})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    // A model row of texts (the rest bound as texts too, as many as the import writes).
    void Modell(const QStringList &werte) { Schreibe(m_modell, werte, m_modellSpalten); }
    void Abhaengige(const QString &modell)
    {
        Schreibe(m_historie, {modell + u"H1"_s, modell, u""_s, u""_s, u""_s, u"2021-02-01"_s, u"Wartung"_s}, 9);
        Schreibe(m_teil, {modell + u"E1"_s, modell + u"H1"_s, u""_s, u""_s, u""_s, u""_s, u"R1"_s, u"2"_s, u"350"_s}, 11);
        Schreibe(m_historie, {modell + u"H2"_s, modell, u""_s, u""_s, u""_s, u""_s, u"Umbau"_s}, 9);
        Schreibe(m_leben, {modell + u"L"_s, modell, u""_s, u""_s, u"Bw Hof"_s, u"1950-01-01"_s}, 12);
        Schreibe(m_zug, {modell + u"Z"_s, modell, u""_s, u"3"_s, u"Zug"_s}, 7);
        Schreibe(m_doku, {modell + u"D"_s, modell, u"1"_s, u"Anleitung"_s}, 9);
    }

private:
    // Builds "insert into T (a, b, ...) values (?, ?, ...)" with one placeholder per column. If
    // preparing fails, s stays null.
    sqlite3_stmt *Bereite(const QString &tabelle, const QStringList &spalten)
    {
        const QByteArray sql = (u"insert into "_s + tabelle + u" ("_s + spalten.join(u", "_s) + u") values ("_s
                                + QStringList(spalten.size(), u"?"_s).join(u", "_s) + u")"_s)
                                   .toUtf8();
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &s, nullptr);
        return s;
    }
    // Binds exactly `spalten` values; positions past the end of werte are bound as empty text.
    // SQLITE_TRANSIENT makes SQLite copy t, which dies at the end of each loop pass. The reset
    // lets the next row step the same statement.
    static void Schreibe(sqlite3_stmt *s, const QStringList &werte, int spalten)
    {
        for (int i = 0; i < spalten; ++i) {
            const QByteArray t = werte.value(i).toUtf8();
            sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(s);
        sqlite3_reset(s);
    }

    sqlite3 *m_db = nullptr;
    int m_modellSpalten = 0;
    sqlite3_stmt *m_modell, *m_historie, *m_teil, *m_leben, *m_zug, *m_doku;
};

// Both times are in milliseconds, and ratio is import over floor. An importiert of -1, which
// stands for a failed test, also marks the run skipped.
void Bericht(benchmark::State &state, double import, double boden, int importiert)
{
    state.counters["import_ms"] = import;
    state.counters["floor_ms"] = boden;
    state.counters["ratio"] = import / boden;
    if (importiert != Modelle)
        state.SkipWithError("not every model was imported");
}

void BM_TextImportRatio(benchmark::State &state)
{
    Vorlage &v = DieVorlage();
    // Each pass uses two fresh copies, for example Lauf101.rsd for the import and Lauf102.rsd for
    // the floor.
    int lauf = 100;
    for (auto _ : state) {
        // Copying and connecting happen before the timer starts, so the measured time covers only
        // reading, testing and importing.
        Installiere(Kopie(++lauf));
        QElapsedTimer uhr;
        uhr.start();
        QString text, fehler;
        TextQuelle::LeseDatei(v.text, text, fehler);
        Vorschau vorschau;
        vorschau.spaltenNummer = {8, 7, 13, 24, 39, 40, 17};
        vorschau.spaltenZuordnung = {2, 1, 3, 4, 5, 6, 7};
        vorschau.Fuelle(TextQuelle::Zerlege(text, u';'));
        // If the test reports a problem, Bericht is given -1 in place of the imported count.
        const bool sauber = TabellenImport::Teste(vorschau, false, false, {});
        const ImportBericht b = TabellenImport::Importiere(vorschau, false, {}, KeineAnzeige());
        const double import = double(uhr.nsecsElapsed()) / 1e6;
        // Closes the import's collection before the floor runs.
        GlobaleDaten::Datenbank.reset();

        // The floor writes into its own equally empty copy.
        const QString roh = Kopie(++lauf);
        uhr.restart();
        {
            QFile f(v.text);
            f.open(QIODevice::ReadOnly);
            const QString inhalt = QString::fromUtf8(f.readAll());
            RohEinfuegen ein(roh);
            int i = 0;
            // SkipEmptyParts drops the empty piece after the final CRLF, so 10,000 lines give
            // 10,000 rows.
            for (QStringView zeile : QStringView(inhalt).split(u"\r\n"_s, Qt::SkipEmptyParts)) {
                const auto felder = zeile.split(u';');
                // The IDs run R0, R1 and so on. Class, number and A<i> fill the first three import
                // columns, and Schreibe binds the remaining model columns as empty text.
                ein.Modell({u"R%1"_s.arg(i++), u""_s, u""_s, felder.value(0).toString(), felder.value(1).toString(),
                            felder.value(2).toString()});
            }
        }
        const double boden = double(uhr.nsecsElapsed()) / 1e6;
        Bericht(state, import, boden, sauber ? b.importiert : -1);
    }
}
BENCHMARK(BM_TextImportRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
