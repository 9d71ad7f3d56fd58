// The model editor beside its floors. Opening: building and showing the
// window over 1,000 default values of each kind and the category tree,
// against the same selects through the bare SQLite API. Stepping: one step
// through 1,000 models with four 500 KB JPEG pictures each, against reading
// the model's row and its dependent rows through the bare SQLite API and
// decoding the shown picture with QImage.
#include "BenchSammlung.h"
#include "SqliteRoh.h"

#include "core/GlobaleDaten.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "modeleditor/ModellBearbeiten.h"
#include "modellist/Modelle.h"
#include "sql/Connection.h"
#include "widgets/DBVorgabeQuelle.h"
#include "widgets/PopMenues.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the selects of default values the window makes.
class ZaehlendeQuelle : public DBVorgabeQuelle
{
public:
    // Counts each call before handing it to the base source, so every kind the window asks for is
    // counted, with or without values.
    std::optional<QList<VorgabeWert>> WerteDerArt(const QString &art) override
    {
        ++abfragen;
        return DBVorgabeQuelle::WerteDerArt(art);
    }
    int abfragen = 0;
};

// The 14 kinds the window's pick lists show.
const std::array<VorgabeArt, 14> FensterArten{
    VorgabeArt::Achsfolge, VorgabeArt::Gesellschaft, VorgabeArt::Tender,     VorgabeArt::Hersteller,
    VorgabeArt::Epoche,    VorgabeArt::Ort,          VorgabeArt::Bewertung,  VorgabeArt::Decoder,
    VorgabeArt::Lackierung, VorgabeArt::Haendler,    VorgabeArt::Lieferant,  VorgabeArt::Gleissystem,
    VorgabeArt::Stromsystem, VorgabeArt::Geschwindigkeit};

// A collection of one model with 1,000 values in each of the 18 kinds.
QString VorgabenSammlung()
{
    // Oeffne keeps one collection per Umfang, and both opening benchmarks share it; the static
    // flag makes only the first call add the 18,000 values to that file.
    const QString pfad = BenchSammlung::Oeffne({.modelle = 1, .abhaengige = false});
    static bool gefuellt = false;
    if (!gefuellt) {
        Connection &db = *GlobaleDaten::Datenbank;
        auto einfuegen = db.prepare(u"insert into Vorgabewerte (ID, Art, Wert) values (?, ?, ?)"_s);
        // 18 kinds times 1,000 values; padding to four digits turns 7 into "Wert 0007", so
        // ordering by text matches number order.
        for (int art = 0; art < 18; ++art)
            for (int i = 0; i < 1000; ++i)
                einfuegen->execute({u"VA%1_%2"_s.arg(art).arg(i),
                                    PopMenues::ArtSchluessel(VorgabeArt(art)), u"Wert %1"_s.arg(i, 4, 10, QChar(u'0'))});
        // Stores the rows, which the floor benchmark reads over its own bare connection.
        db.commit();
        gefuellt = true;
    }
    // Created only when absent, so one set up earlier is kept.
    if (!GlobaleDaten::VorEin)
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    return pfad;
}

void BM_ModellEditorOeffnen(benchmark::State &state)
{
    VorgabenSammlung();
    ZaehlendeQuelle quelle;
    // The local source is installed for this run and removed again before it goes out of scope.
    WidgetDienste::SetzeVorgaben(&quelle);
    for (auto _ : state) {
        quelle.abfragen = 0;
        // Only getting the instance, showing it and running pending events are timed. Closing and
        // flushing deferred deletions run paused, so a window deleted on close is gone before the
        // next iteration asks again.
        ModellBearbeiten *f = ModellBearbeiten::Instanz();
        f->show();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["vorgabe_selects"] = quelle.abfragen;
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    WidgetDienste::SetzeVorgaben(nullptr);
}
BENCHMARK(BM_ModellEditorOeffnen)->Unit(benchmark::kMillisecond);

// The same selects: each kind's values, and the categories of all five
// levels in one.
void BM_ModellEditorOeffnenBoden(benchmark::State &state)
{
    sqlite3 *db = SqliteRohOeffnen(VorgabenSammlung());
    for (auto _ : state) {
        qint64 summe = 0;
        for (VorgabeArt art : FensterArten) {
            // One statement per kind in FensterArten, with its key written into the text and the
            // rows ordered by Wert.
            const QByteArray sql = "select ID, Wert from Vorgabewerte where Art = '"
                                   + PopMenues::ArtSchluessel(art).toUtf8() + "' order by Wert";
            SqliteRohLesen(db, sql, summe);
        }
        // All five category levels in one select rather than one select per level.
        SqliteRohLesen(db, "select ID, Ebene, MotherNummer, Nummer, Wert from Kategorien where Ebene between 1 and 5 "
                           "order by Wert", summe);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ModellEditorOeffnenBoden)->Unit(benchmark::kMillisecond);

// Shared by both stepping benchmarks, so Oeffne generates it once: 1,000 models with four pictures
// of about 500 KB each.
constexpr BenchSammlung::Umfang SchrittUmfang{.modelle = 1000, .bilderJeModell = 4, .bildKB = 500};

void BM_ModellEditorSchritt(benchmark::State &state)
{
    BenchSammlung::Oeffne(SchrittUmfang);
    if (!GlobaleDaten::VorEin)
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    DBVorgabeQuelle quelle;
    WidgetDienste::SetzeVorgaben(&quelle);
    Modelle *liste = Modelle::Instanz();
    liste->Aktualisiere();
    ModellBearbeiten *f = ModellBearbeiten::Instanz();
    // Starts on the model of the list's first row; list and editor are set up outside the timed
    // loop.
    f->SetzeAendern(liste->GetID(0), 0);
    f->show();
    for (auto _ : state) {
        // When WechselVor returns false, the editor goes back to the first row's model with timing
        // paused; that iteration counts but times no step.
        if (!f->WechselVor()) {
            state.PauseTiming();
            f->SetzeAendern(liste->GetID(0), 0);
            state.ResumeTiming();
            continue;
        }
        // Lets the events the step posts run inside the timed iteration.
        QApplication::processEvents();
    }
    f->close();
    liste->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WidgetDienste::SetzeVorgaben(nullptr);
}
BENCHMARK(BM_ModellEditorSchritt)->Unit(benchmark::kMillisecond)->Iterations(200);

// Prepares the statement, binds id as its one parameter and steps every row. Text and blob columns
// add their byte count to summe, and all other columns add their value read as a 64-bit integer.
// Returns the row count; SQLITE_TRANSIENT has SQLite copy the id.
int LeseMitId(sqlite3 *db, const char *sql, const QByteArray &id, qint64 &summe, QByteArray *bild = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    int zeilen = 0;
    const int spalten = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++zeilen;
        for (int c = 0; c < spalten; ++c) {
            const int typ = sqlite3_column_type(stmt, c);
            if (typ == SQLITE_TEXT)
                summe += sqlite3_column_bytes(stmt, c);
            else if (typ == SQLITE_BLOB) {
                summe += sqlite3_column_bytes(stmt, c);
                // Keeps the first non-empty blob as the picture; later blobs only add their bytes.
                if (bild && bild->isEmpty())
                    *bild = QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, c)),
                                       sqlite3_column_bytes(stmt, c));
            } else
                summe += sqlite3_column_int64(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    return zeilen;
}

void BM_ModellEditorSchrittBoden(benchmark::State &state)
{
    sqlite3 *db = SqliteRohOeffnen(BenchSammlung::Oeffne(SchrittUmfang));
    int i = 0;
    for (auto _ : state) {
        // Models are numbered from 1000000, so 200 iterations read 1000000 to 1000199; past 1,000
        // the index wraps.
        const QByteArray id = QByteArray::number(1000000 + (i++ % SchrittUmfang.modelle));
        qint64 summe = 0;
        QByteArray bild;
        LeseMitId(db, "select * from Modelle where ID = ?", id, summe, &bild);
        LeseMitId(db, "select * from Historie where ModellID = ? order by Datum", id, summe);
        // Spare parts hang on history entries, so a subselect finds them by the model's history
        // IDs.
        LeseMitId(db, "select * from Ersatzteile where HistorieID in (select ID from Historie where ModellID = ?)", id,
                  summe);
        LeseMitId(db, "select * from Funktionen where ModellID = ? order by Funktion", id, summe);
        LeseMitId(db, "select * from Lebenslauf where ModellID = ? order by VonDatum, BisDatum", id, summe);
        LeseMitId(db, "select * from Zugbildung where ModellID = ? order by ID", id, summe);
        LeseMitId(db, "select * from Dokumente where ModellID = ? order by ID", id, summe);
        // Decodes the kept picture as the shown one; a null image ends the benchmark with an
        // error.
        const QImage gezeigt = QImage::fromData(bild);
        if (gezeigt.isNull())
            state.SkipWithError("no picture decoded");
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ModellEditorSchrittBoden)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
