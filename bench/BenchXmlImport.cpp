// The XML import beside its floor, measured in one run: the test pass (with
// supplement, as a new collection needs) and the import pass over the
// program's own export of the generated collection, into that collection
// without its models, against streaming the same file with QXmlStreamReader
// and inserting the same rows through the bare SQLite API in one
// transaction. Each runs in a fresh process, whose peak resident size is
// reported beside the time ("ratio" is both passes' time over the floor's,
// "pass_ratio" the import pass's alone). Hostile files (8,000,000 empty
// elements; 160,000 attributes on one tag, also declared as UTF-7; one model
// of 16,000,000 elements or of a 200 MB text) are chosen in the XML import
// window, in a fresh process too.
#include "BenchSammlung.h"
#include "SqliteRoh.h"

#include "core/Resourcen.h"
#include "db/Arbeitsanzeige.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "exchange/ImportFelder.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlWerte.h"
#include "exchangedialogs/ImportDialogXML.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"
#include "widgets/DialogDienst.h"
#include "widgets/Fortschritt.h"
#include "widgets/ListenModell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file a fresh process reads lies beside the collection it opens.
QString DateiNeben(const QString &sammlung)
{
    return QFileInfo(sammlung).dir().filePath(u"Export.xml"_s);
}

// One table of the floor: its insert with every column the file can fill,
// and per element name the column's place among the values.
struct RohTabelle {
    sqlite3_stmt *einfuegen = nullptr;
    QHash<QString, int> platz;
    int spalten = 0;
    QString unterName;                // the nested block's element name
    const RohTabelle *unter = nullptr; // and its table
};

// The floor: the file streamed with QXmlStreamReader, each element's text
// bound as it stands to the column its name maps to, one row per model and
// per block entry, all in one transaction.
class RohXmlImport
{
public:
    explicit RohXmlImport(const QString &sammlung)
        : m_db(SqliteRohOeffnen(sammlung))
    {
        QStringList modell;
        for (const ImportFelder::Feld &f : ImportFelder::Felder()) {
            modell.append(QString::fromUtf16(f.spalte));
            m_modell.platz.insert(ImportFelder::ElementName(f.nummer), int(modell.size()));
        }
        const QString notiz = XmlWerte::ElementName(Resourcen::ResNotiz());
        for (const auto &[name, spalte] : {std::pair{notiz, u"NotizPlain"_s}, {notiz + u"RTF"_s, u"NotizStyled"_s}}) {
            if (!modell.contains(spalte))
                modell.append(spalte);
            m_modell.platz.insert(name, int(modell.indexOf(spalte)) + 1);
        }
        Bereite(m_modell, u"Modelle"_s, {}, modell);
        for (const XmlBloecke::Block *b : XmlBloecke::Bloecke())
            Lege(*b, m_bloecke[XmlWerte::ElementName(b->titel())]);
        sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
    }
    ~RohXmlImport()
    {
        sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
        for (RohTabelle *t : m_alle)
            sqlite3_finalize(t->einfuegen);
        sqlite3_close(m_db);
    }

    void Lies(const QString &datei)
    {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader r(&f);
        if (!r.readNextStartElement())
            return;
        while (r.readNextStartElement()) {     // the list
            while (r.readNextStartElement()) { // a model
                const QString id = u"R%1"_s.arg(++m_id);
                std::vector<QString> werte(size_t(m_modell.spalten) + 1);
                while (r.readNextStartElement()) {
                    const auto block = m_bloecke.find(r.name().toString());
                    if (block != m_bloecke.end())
                        LiesBlock(r, block->second, id);
                    else
                        werte[size_t(m_modell.platz.value(r.name().toString()))] = r.readElementText();
                }
                Schreibe(m_modell, id, u"1715-01-01 00:00:00"_s, werte); // Eingearbeitet: never
            }
        }
    }

private:
    void Lege(const XmlBloecke::Block &block, RohTabelle &tabelle)
    {
        QStringList spalten;
        for (const XmlBloecke::Feld &f : block.felder) {
            if (f.wandlung == XmlBloecke::Wandlung::Block) {
                tabelle.unterName = XmlWerte::ElementName(block.unterBlock->titel());
                auto *unter = new RohTabelle;
                m_unter.emplace_back(unter);
                Lege(*block.unterBlock, *unter);
                tabelle.unter = unter;
            } else if (f.spalte) {
                spalten.append(QString::fromUtf16(f.spalte));
                const QString name = XmlWerte::ElementName(ImportFelder::ListenTitel(block.titelListe(), f.titel));
                tabelle.platz.insert(f.rtf ? name + u"RTF"_s : name, int(spalten.size()));
            }
        }
        Bereite(tabelle, QString::fromUtf16(block.tabelle), QString::fromUtf16(block.elternSpalte), spalten);
    }

    void Bereite(RohTabelle &tabelle, const QString &name, const QString &eltern, const QStringList &spalten)
    {
        const QStringList alle = QStringList{u"ID"_s, eltern.isEmpty() ? u"Eingearbeitet"_s : eltern} + spalten;
        const QByteArray sql = (u"insert into "_s + name + u" ("_s + alle.join(u", "_s) + u") values ("_s
                                + QStringList(alle.size(), u"?"_s).join(u", "_s) + u")"_s)
                                   .toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &tabelle.einfuegen, nullptr);
        tabelle.spalten = int(spalten.size());
        m_alle.push_back(&tabelle);
    }

    void LiesBlock(QXmlStreamReader &r, const RohTabelle &tabelle, const QString &eltern)
    {
        while (r.readNextStartElement()) { // an entry
            const QString id = u"R%1"_s.arg(++m_id);
            std::vector<QString> werte(size_t(tabelle.spalten) + 1);
            while (r.readNextStartElement()) {
                if (tabelle.unter && r.name() == tabelle.unterName)
                    LiesBlock(r, *tabelle.unter, id);
                else
                    werte[size_t(tabelle.platz.value(r.name().toString()))] = r.readElementText();
            }
            Schreibe(tabelle, id, eltern, werte);
        }
    }

    // Binds the texts (nothing for a column the file left out) and inserts.
    static void Schreibe(const RohTabelle &t, const QString &id, const QString &eltern,
                         const std::vector<QString> &werte)
    {
        const QByteArray i = id.toUtf8(), e = eltern.toUtf8();
        sqlite3_bind_text(t.einfuegen, 1, i.constData(), int(i.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(t.einfuegen, 2, e.constData(), int(e.size()), SQLITE_TRANSIENT);
        for (int s = 1; s <= t.spalten; ++s) {
            if (werte[size_t(s)].isNull()) {
                sqlite3_bind_null(t.einfuegen, s + 2);
                continue;
            }
            const QByteArray text = werte[size_t(s)].toUtf8();
            sqlite3_bind_text(t.einfuegen, s + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(t.einfuegen);
        sqlite3_reset(t.einfuegen);
    }

    sqlite3 *m_db;
    RohTabelle m_modell;
    std::map<QString, RohTabelle> m_bloecke; // the tables stay where they are
    std::vector<std::unique_ptr<RohTabelle>> m_unter;
    std::vector<RohTabelle *> m_alle;
    qint64 m_id = 0;
};

// Answers the window's file dialog with the file beside the collection and
// keeps its messages.
class Antworten : public DialogDienst
{
public:
    explicit Antworten(QString datei)
        : m_datei(std::move(datei))
    {
    }
    QMessageBox::StandardButton Meldung(QWidget *, QMessageBox::Icon, const QString &, const QString &text,
                                        QMessageBox::StandardButtons) override
    {
        meldungen.append(text);
        return QMessageBox::Ok;
    }
    QString DateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override { return m_datei; }
    QString DateiSichern(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString OrdnerWaehlen(QWidget *, const QString &, const QString &) override { return {}; }
    std::optional<QColor> FarbeWaehlen(QWidget *, const QColor &, const QString &) override { return {}; }
    bool SeiteEinrichten(QWidget *, QPrinter &) override { return false; }
    bool Drucken(QWidget *, QPrinter &) override { return false; }

    QStringList meldungen;

private:
    QString m_datei;
};

// The test pass as the window runs it: the pick-list values are added and kept.
void Teste(XmlImport &imp, const QString &sammlung)
{
    QString fehler;
    if (!imp.Lade(DateiNeben(sammlung), fehler))
        qFatal("%s", qPrintable(fehler));
    Connection *db = GlobaleDaten::Datenbank.get();
    TransactionScope scope(db);
    DbNachschlagen nachschlagen(db);
    const QList<XmlFehler> faults = imp.Teste(nachschlagen, true, KeineAnzeige());
    if (!faults.isEmpty())
        qFatal("fault in %d %s: %s", faults.first().zeile, qPrintable(faults.first().feld),
               qPrintable(faults.first().text));
    scope.end();
}

void Importiere(XmlImport &imp)
{
    const ImportBericht bericht = imp.Importiere(false, KeineAnzeige());
    if (!bericht.festgeschrieben || !bericht.fehler.isEmpty())
        qFatal("import failed: %s", qPrintable(bericht.fehler.value(0)));
}

// How the window answers while it reads a chosen file: when the progress
// window first paints after the choice, and the longest time between two
// turns of a 10 ms timer (the event loop's longest gap).
class Antwortzeiten : public QObject
{
public:
    Antwortzeiten()
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(&m_takt, &QTimer::timeout, this, [this] {
            const qint64 luecke = m_seitTakt.restart();
            if (luecke > m_laengsteLuecke) {
                m_laengsteLuecke = luecke;
                m_lueckeEndet = m_seitWahl.elapsed();
            }
        });
        m_takt.start(10);
        m_seitTakt.start();
        m_seitWahl.start();
    }
    ~Antwortzeiten() override { QCoreApplication::instance()->removeEventFilter(this); }
    void Melde() const
    {
        std::fprintf(stderr,
                     "progress painted %lld ms after the choice; longest gap between loop turns %lld ms, "
                     "ending %lld ms after the choice; done after %lld ms\n",
                     m_fortschrittGezeigt, m_laengsteLuecke, m_lueckeEndet, m_seitWahl.elapsed());
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (m_fortschrittGezeigt < 0 && event->type() == QEvent::Paint && qobject_cast<Fortschritt *>(objekt))
            m_fortschrittGezeigt = m_seitWahl.elapsed();
        return false;
    }

private:
    QTimer m_takt;
    QElapsedTimer m_seitTakt, m_seitWahl;
    qint64 m_laengsteLuecke = 0, m_lueckeEndet = -1, m_fortschrittGezeigt = -1;
};

[[maybe_unused]] const bool Registriert =
    BenchSammlung::RegistriereErstenLauf("XmlImport", [](const QString &pfad) {
        return std::function<void()>([pfad] {
            XmlImport imp;
            Teste(imp, pfad);
            Importiere(imp);
        });
    })
    // The import pass alone (OK in the window), the test pass run untimed before.
    && BenchSammlung::RegistriereErstenLauf("XmlImportDurchlauf", [](const QString &pfad) {
           auto imp = std::make_shared<XmlImport>();
           Teste(*imp, pfad);
           return std::function<void()>([imp] { Importiere(*imp); });
       })
    && BenchSammlung::RegistriereErstenLauf("XmlImportBoden", [](const QString &pfad) {
           GlobaleDaten::Datenbank.reset(); // the floor writes through its own connection
           return std::function<void()>([pfad] { RohXmlImport(pfad).Lies(DateiNeben(pfad)); });
       })
    && BenchSammlung::RegistriereErstenLauf("XmlFenster", [](const QString &pfad) {
           GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
           auto *antworten = new Antworten(DateiNeben(pfad));
           WidgetDienste::SetzeDialoge(antworten);
           return std::function<void()>([antworten] {
               ImportDialogXML fenster;
               fenster.WaehleDatei();
               // Refused with its rule, or its elements listed as faults.
               if (antworten->meldungen.isEmpty() && fenster.DateiOK())
                   qFatal("the hostile file was taken");
               std::fprintf(stderr, "%s\n", qPrintable(antworten->meldungen.value(0).simplified()));
           });
       })
    // The program's own export chosen in the window: loaded and tested.
    && BenchSammlung::RegistriereErstenLauf("XmlFensterLaden", [](const QString &pfad) {
           GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
           WidgetDienste::SetzeDialoge(new Antworten(DateiNeben(pfad)));
           return std::function<void()>([] {
               ImportDialogXML fenster;
               fenster.show();
               Antwortzeiten zeiten;
               fenster.WaehleDatei();
               zeiten.Melde();
               std::fprintf(stderr, "%d rows in the fault list\n", int(fenster.Fehlerliste()->rowCount()));
           });
       });

// The collection at that path without its models and their rows.
QString OhneModelle(const QString &sammlung, const QString &ziel)
{
    QFile::remove(ziel);
    QFile::copy(sammlung, ziel);
    sqlite3 *db = SqliteRohOeffnen(ziel);
    for (const char *t : {"ErsatzTeile", "Historie", "Funktionen", "Lebenslauf", "Zugbildung", "Dokumente", "Modelle"})
        sqlite3_exec(db, QByteArray(QByteArray("delete from ") + t).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "vacuum", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ziel;
}

int Modelle(const QString &sammlung)
{
    sqlite3 *db = SqliteRohOeffnen(sammlung);
    qint64 anzahl = 0;
    SqliteRohLesen(db, "select count(*) from Modelle", anzahl);
    sqlite3_close(db);
    return int(anzahl);
}

// The program's export of every model of the open collection into the folder
// (beside the collections made there).
bool ExportiereIn(const QTemporaryDir &ordner)
{
    QStringList ids;
    for (auto rs = GlobaleDaten::Datenbank->select(u"select ID from Modelle order by ID"_s); rs && !rs->eof();
         rs->moveNext())
        ids.append(rs->text(u"ID"_s));
    XmlExport format;
    return format.SchreibeDatei(ids, DateiNeben(ordner.filePath(u"x"_s)), KeineAnzeige());
}

// Arguments: models, pictures per model (0 or 1, of about 50 KB each).
void BM_XmlImport(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    // Each model on a path of the seed category tree: the test pass checks
    // every category chain.
    const QString sammlung = BenchSammlung::Oeffne(
        {.modelle = modelle, .bilderJeModell = int(state.range(1)), .bildKB = 50, .kategorienBaeume = 1});
    QTemporaryDir ordner;
    if (!ExportiereIn(ordner))
        state.SkipWithError("export failed");
    const QString import = OhneModelle(sammlung, ordner.filePath(u"Import.rsd"_s));
    const QString durchlauf = OhneModelle(sammlung, ordner.filePath(u"Durchlauf.rsd"_s));
    const QString boden = OhneModelle(sammlung, ordner.filePath(u"Boden.rsd"_s));
    for (auto _ : state) {
        const BenchSammlung::Messung i = BenchSammlung::FrischerLauf("XmlImport", import);
        const BenchSammlung::Messung d = BenchSammlung::FrischerLauf("XmlImportDurchlauf", durchlauf);
        const BenchSammlung::Messung b = BenchSammlung::FrischerLauf("XmlImportBoden", boden);
        state.counters["import_ms"] = i.ms; // both passes
        state.counters["pass_ms"] = d.ms;   // the import pass alone
        state.counters["floor_ms"] = b.ms;
        state.counters["ratio"] = i.ms / b.ms;
        state.counters["pass_ratio"] = d.ms / b.ms;
        state.counters["import_peak_mb"] = i.spitzeMb;
        state.counters["floor_peak_mb"] = b.spitzeMb;
    }
    state.counters["file_mb"] = double(QFileInfo(DateiNeben(import)).size()) / (1024.0 * 1024.0);
    if (Modelle(import) != modelle || Modelle(durchlauf) != modelle || Modelle(boden) != modelle)
        state.SkipWithError("not every model was imported");
}
BENCHMARK(BM_XmlImport)->Args({100000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

// The window's answer while it reads the program's own export of that many
// models (printed by the fresh process; first_ms is choice to fault list).
void BM_XmlFensterLaden(benchmark::State &state)
{
    const int modelle = int(state.range(0));
    const QString sammlung = BenchSammlung::Oeffne({.modelle = modelle, .kategorienBaeume = 1});
    QTemporaryDir ordner;
    if (!ExportiereIn(ordner))
        state.SkipWithError("export failed");
    const QString ziel = OhneModelle(sammlung, ordner.filePath(u"Fenster.rsd"_s));
    for (auto _ : state)
        BenchSammlung::ErsterLauf(state, "XmlFensterLaden", ziel);
    state.counters["file_mb"] = double(QFileInfo(DateiNeben(ziel)).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_XmlFensterLaden)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument 0: 8,000,000 empty elements in the list (32 MB); 1: 160,000
// attributes on one tag (1.6 MB); 2: the same declared as UTF-7 (3.4 MB);
// 3: one model of 16,000,000 empty elements padded to 8 bytes (128 MB);
// 4: one model with a text of 200 MB.
void BM_XmlImportFeindlich(benchmark::State &state)
{
    const QString klein = BenchSammlung::Oeffne({.modelle = 100});
    QTemporaryDir ordner;
    const QString sammlung = ordner.filePath(u"Sammlung.rsd"_s);
    QFile::copy(klein, sammlung);
    QFile datei(DateiNeben(sammlung));
    datei.open(QIODevice::WriteOnly);
    const int art = int(state.range(0));
    if (art == 2) {
        // "<", "=", quotes and ">" as base64 runs: no tag the bytes show.
        datei.write("<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n+ADw-R+AD4-+ADw-Liste+AD4-+ADw-Zeile");
        for (int i = 0; i < 160000; ++i)
            datei.write(" a" + QByteArray::number(i, 36) + "+AD0AIgAi-");
        datei.write("/+AD4-+ADw-/Liste+AD4-+ADw-/R+AD4-");
    } else {
        datei.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><Liste>");
        if (art == 0) {
            datei.write(QByteArray("<a/>").repeated(8000000));
        } else if (art == 1) {
            QByteArray tag = "<Zeile";
            for (int i = 0; i < 160000; ++i)
                tag += " a" + QByteArray::number(i, 36) + "=\"\"";
            datei.write(tag + "/>");
        } else if (art == 3) {
            datei.write("<Zeile>");
            const QByteArray stueck = QByteArray("<a/>    ").repeated(1 << 16);
            for (int i = 0; i < 16000000 / (1 << 16); ++i)
                datei.write(stueck);
            datei.write("</Zeile>");
        } else {
            datei.write("<Zeile><Class>");
            const QByteArray stueck(1 << 20, 'x');
            for (int i = 0; i < 200; ++i)
                datei.write(stueck);
            datei.write("</Class></Zeile>");
        }
        datei.write("</Liste></R>");
    }
    datei.close();
    for (auto _ : state) {
        const BenchSammlung::Messung m = BenchSammlung::FrischerLauf("XmlFenster", sammlung);
        state.counters["answer_ms"] = m.ms;
        state.counters["peak_mb"] = m.spitzeMb;
    }
    state.counters["file_mb"] = double(datei.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_XmlImportFeindlich)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
