/*
 * Generates benchmark collections as SQLite files in temporary folders, one per Umfang, makes them
 * the program's global database, generates JPEG pictures and times named first runs in a fresh
 * copy of the process. A Sammlung gives its new file the base content, 50 lookup values and,
 * without category trees, 40 flat categories; FuelleModelle then adds models and dependent rows
 * through one Einfueger per table, each value coming from Wert unless given. FrischerLauf starts
 * the program's own executable with two environment variables. There, FuehreErstenLaufAus, called
 * from main before the benchmark library starts, times the run registered under that name and
 * prints milliseconds and peak MB, which the parent parses and caches. Runs must be registered
 * before that call.
 */
#include "BenchSammlung.h"

#include "db/BildSpeicher.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>


using namespace Qt::Literals::StringLiterals;

namespace BenchSammlung {

namespace {

// Names of the lookup lists and the category tree the models point into.
constexpr int Vorgaben = 50;
constexpr int Kategorien = 40;

// Name rules come before type rules, so the listed lookup columns get IDs whatever their type: row
// 123's Haendler becomes V23 (123 % 50), and its category columns become K3 (123 % 40). A varchar
// column Titel in row 1000 becomes "Titel 3" (1000 % 997). Dates are null on every seventh row,
// and otherwise 1 January 1990 plus i % 9000 days.
QVariant Wert(const Schema::Spalte &spalte, int i)
{
    const QByteArray name = spalte.name;
    const QByteArray typ = QByteArray(spalte.typ).toLower();
    if (name.startsWith("Kategorie"))
        return u"K%1"_s.arg(i % Kategorien);
    if (name == "Haendler" || name == "Hersteller" || name == "Epoche" || name == "Gesellschaft"
        || name == "Achsfolge" || name == "Lieferant" || name == "Bewertung" || name == "Ort")
        return u"V%1"_s.arg(i % Vorgaben);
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
    return {}; // pictures stay empty unless given
}

using Werte = std::map<QByteArray, QVariant>;

// Inserts rows into one table: every column generated from the row number,
// except those the caller gives.
class Einfueger
{
public:
    // One insert naming every schema column of the table in schema order, with one placeholder
    // each; a failed prepare stops the process.
    Einfueger(Connection &db, const char *tabelle)
        : m_tabelle(Schema::FindeTabelle(QString::fromLatin1(tabelle)))
    {
        QStringList namen, fragen;
        for (const Schema::Spalte &spalte : m_tabelle->spalten) {
            namen.append(QString::fromLatin1(spalte.name));
            fragen.append(u"?"_s);
        }
        m_einfuegen = db.prepare(u"insert into "_s + QLatin1StringView(tabelle) + u" ("_s + namen.join(u", "_s)
                                 + u") values ("_s + fragen.join(u", "_s) + u")"_s);
        if (!m_einfuegen)
            qFatal("no insert into %s: %s", tabelle, qPrintable(db.errorMessage()));
    }

    // Values follow the statement's column order; a given value replaces the generated one, and
    // given names missing from the schema are ignored.
    void Einfuegen(int i, const Werte &gegeben)
    {
        QVariantList werte;
        for (const Schema::Spalte &spalte : m_tabelle->spalten) {
            const auto it = gegeben.find(QByteArray(spalte.name));
            werte.append(it != gegeben.end() ? it->second : Wert(spalte, i));
        }
        m_einfuegen->execute(werte);
    }

private:
    const Schema::Tabelle *m_tabelle;
    std::unique_ptr<PreparedStatement> m_einfuegen;
};

// The seed category tree n times over (copies beyond the first get new
// numbers and titles), and every path from a top category down: the numbers
// of levels 1 to its depth.
std::vector<Werte> KategorienPfade(Connection &db, int baeume)
{
    struct Knoten {
        QString nummer, mutter, wert;
        int ebene;
    };
    // nachNummer points into saat, which stays valid because saat is not changed afterwards; with
    // duplicate numbers the last row wins.
    std::vector<Knoten> saat;
    for (auto zeilen = db.select(u"select Nummer, MotherNummer, Wert, Ebene from Kategorien"_s);
         zeilen && !zeilen->eof(); zeilen->moveNext())
        saat.push_back({zeilen->text(u"Nummer"_s), zeilen->text(u"MotherNummer"_s), zeilen->text(u"Wert"_s),
                        zeilen->integer(u"Ebene"_s)});
    std::map<QString, const Knoten *> nachNummer;
    for (const Knoten &k : saat)
        nachNummer[k.nummer] = &k;
    int id = 0;
    std::vector<Werte> pfade;
    for (int b = 0; b < baeume; ++b) {
        const QString zusatz = b == 0 ? QString() : u"-"_s + QString::number(b);
        for (const Knoten &k : saat) {
            // Pass 0 uses the existing rows. Later passes insert copies whose number, title and,
            // below level 1, mother get the suffix "-b", so a copy hangs under its copied parent
            // while top categories keep their mother: in pass 2, node 12 under 1 becomes 12-2
            // under 1-2.
            if (b > 0)
                db.execute(u"insert into Kategorien (ID, Nummer, MotherNummer, Ebene, Wert) values (?, ?, ?, ?, ?)"_s,
                           {u"KB%1"_s.arg(++id), QString(k.nummer + zusatz),
                            k.ebene == 1 ? k.mutter : QString(k.mutter + zusatz), k.ebene, QString(k.wert + zusatz)});
            Werte pfad;
            // Walks up through the mothers while the level lies in 1 to 5, stopping after level 1
            // or at an unknown mother; each level visited sets KategorieN.
            for (const Knoten *n = &k; n && n->ebene >= 1 && n->ebene <= 5;
                 n = n->ebene > 1 && nachNummer.count(n->mutter) ? nachNummer[n->mutter] : nullptr)
                pfad["Kategorie" + QByteArray::number(n->ebene)] = QString(n->nummer + zusatz);
            pfade.push_back(std::move(pfad));
        }
    }
    return pfade;
}

void FuelleModelle(Connection &db, const Umfang &umfang)
{
    const std::vector<Werte> pfade = KategorienPfade(db, umfang.kategorienBaeume);
    Einfueger modelle(db, "Modelle"), historie(db, "Historie"), ersatzteile(db, "ErsatzTeile"),
        lebenslauf(db, "Lebenslauf"), zuege(db, "Zugbildung"), dokumente(db, "Dokumente");
    // Built once and copied into each model's values; Pict and JPEG hold identical bytes.
    Werte bilder;
    for (int n = 1; n <= umfang.bilderJeModell; ++n) {
        const QByteArray jpeg = Bild(n - 1, umfang.bildKB);
        bilder["Bild" + QByteArray::number(n) + "Pict"] = jpeg; // both columns hold the same picture
        bilder["Bild" + QByteArray::number(n) + "JPEG"] = jpeg;
        bilder["Bild" + QByteArray::number(n) + "Pfad"] = u"/Bilder/%1.jpg"_s.arg(n);
    }
    for (int i = 0; i < umfang.modelle; ++i) {
        const QString id = QString::number(1000000 + i);
        auto werte = bilder;
        werte["ID"] = id;
        if (!pfade.empty()) {
            // Clearing all five levels first makes a shorter path leave the deeper levels empty
            // instead of generated; models cycle through the paths by i % count.
            for (int ebene = 1; ebene <= 5; ++ebene)
                werte["Kategorie" + QByteArray::number(ebene)] = QString();
            for (const auto &[spalte, nummer] : pfade[size_t(i) % pfade.size()])
                werte[spalte] = nummer;
        }
        modelle.Einfuegen(i, werte);
        if (!umfang.abhaengige)
            continue;
        for (int h = 0; h < umfang.historieJeModell; ++h) {
            const QString historieId = id + u"H"_s + QString::number(h);
            // Row numbers stay distinct across models: with three entries per model, model 2's
            // entry 1 is row 7.
            const int hn = umfang.historieJeModell * i + h;
            historie.Einfuegen(hn, Werte{{"ID", historieId}, {"ModellID", id}});
            for (int t = 0; t < umfang.teileJeHistorie; ++t)
                ersatzteile.Einfuegen(umfang.teileJeHistorie * hn + t,
                                      Werte{{"ID", QString(historieId + u'E' + QString::number(t))},
                                            {"HistorieID", historieId}});
        }
        lebenslauf.Einfuegen(i, Werte{{"ID", QString(id + u'L')}, {"ModellID", id}});
        zuege.Einfuegen(i, Werte{{"ID", QString(id + u'Z')}, {"ModellID", id}, {"Zug", u"Zug %1"_s.arg(i % 300)}});
        dokumente.Einfuegen(i, Werte{{"ID", QString(id + u'D')}, {"ModellID", id}, {"Art", 1},
                                     {"DateiPfadAbs", u"/Dokumente/Anleitung %1.pdf"_s.arg(i % 500)}});
    }
}

class Sammlung
{
public:
    // Everything goes over one connection with a single commit, and a failed commit stops the
    // process. The file is then closed, and Oeffne reopens it as the global connection.
    explicit Sammlung(const Umfang &umfang)
        : m_pfad(m_ordner.filePath(u"Bench.rsd"_s))
    {
        auto db = Connection::createLocal(m_pfad);
        db->createDatabaseFile();
        auto n = std::make_shared<qint64>(0);
        // A shared counter, so every copy of the lambda advances the same count: S1, S2 and on.
        DBAnlegen::LegeInhaltAn(*db, db->kind(), [n] { return u"S%1"_s.arg(++*n); });
        for (int v = 0; v < Vorgaben; ++v)
            db->execute(u"insert into Vorgabewerte (ID, Art, Wert) values (?, ?, ?)"_s,
                        {u"V%1"_s.arg(v), u"Haendler"_s, u"Wert %1"_s.arg(v)});
        for (int k = 0; umfang.kategorienBaeume == 0 && k < Kategorien; ++k)
            db->execute(u"insert into Kategorien (ID, Nummer, MotherNummer, Ebene, Wert) values (?, ?, ?, ?, ?)"_s,
                        {u"KI%1"_s.arg(k), u"K%1"_s.arg(k), u"Top"_s, 1, u"Kategorie %1"_s.arg(k)});
        FuelleModelle(*db, umfang);
        if (!db->commit())
            qFatal("generating the collection failed: %s", qPrintable(db->errorMessage()));
        db->close();
    }

    const QString &pfad() const { return m_pfad; }

private:
    // Declared before m_pfad, so it exists when the initializer asks for the file path; destroying
    // the Sammlung removes the folder.
    QTemporaryDir m_ordner;
    QString m_pfad;
};

void OeffnePfad(const QString &pfad)
{
    // Keeps the global connection when it already points at this file, and otherwise replaces it.
    if (GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->path() == pfad)
        return;
    auto db = Connection::createLocal(pfad);
    if (!db->connect())
        qFatal("cannot open %s", qPrintable(pfad));
    GlobaleDaten::Datenbank = std::move(db);
}

// A function-local static, so registrations from other files' static initializers find the map
// built whatever their order.
std::map<QByteArray, Lauf> &Laeufe()
{
    static std::map<QByteArray, Lauf> laeufe;
    return laeufe;
}

// Environment of the fresh process: the run and the collection.
constexpr char LaufVariable[] = "MQ_BENCH_ERSTER_LAUF";
constexpr char PfadVariable[] = "MQ_BENCH_SAMMLUNG";

} // namespace

QString Oeffne(const Umfang &umfang)
{
    static std::map<Umfang, std::unique_ptr<Sammlung>> sammlungen;
    auto &s = sammlungen[umfang];
    if (!s)
        s = std::make_unique<Sammlung>(umfang);
    OeffnePfad(s->pfad());
    return s->pfad();
}

// Cached per number and size. The seed n + 1 and the red offset n * 60 give each n its own
// picture, the same one every round.
QByteArray Bild(int n, int kb)
{
    static std::map<std::pair<int, int>, QByteArray> fertig;
    QByteArray &jpeg = fertig[{n, kb}];
    if (!jpeg.isEmpty())
        return jpeg;
    // Noise over a gradient compresses little: the size follows the area, so
    // a few rounds of scaling reach the size asked for.
    double seite = 400;
    for (int runde = 0; runde < 4; ++runde) {
        const int breite = int(seite * 4 / 3), hoehe = int(seite);
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        QRandomGenerator zufall(quint32(n + 1));
        for (int y = 0; y < hoehe; ++y) {
            auto *zeile = reinterpret_cast<QRgb *>(bild.scanLine(y));
            for (int x = 0; x < breite; ++x)
                zeile[x] = qRgb((x + n * 60) % 256, (y * 2) % 256, int(zufall.bounded(256)));
        }
        jpeg = Hilfsroutinen::KodiereBild(bild, "JPEG");
        if (jpeg.isEmpty() || Hilfsroutinen::DekodiereBild(jpeg).isNull())
            qFatal("no JPEG encoder");
        // JPEG size follows area, so the side scales by the root of target over result: 250 KB
        // against a 500 KB target multiplies it by about 1.41. The fourth round's encoding is
        // returned, near the size asked for.
        seite *= std::sqrt(kb * 1024.0 / double(jpeg.size()));
    }
    return jpeg;
}

bool RegistriereErstenLauf(const char *name, Lauf lauf)
{
    return Laeufe().emplace(name, std::move(lauf)).second;
}

Messung FrischerLauf(const char *name, const QString &pfad)
{
    // Cached per name and path, so repetitions of one benchmark start the child only once.
    static std::map<std::pair<QByteArray, QString>, Messung> gemessen;
    const auto schluessel = std::make_pair(QByteArray(name), pfad);
    auto it = gemessen.find(schluessel);
    if (it == gemessen.end()) {
        QProcess prozess;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(LaufVariable), QString::fromLatin1(name));
        umgebung.insert(QString::fromLatin1(PfadVariable), pfad);
        prozess.setProcessEnvironment(umgebung);
        prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess.start(QCoreApplication::applicationFilePath(), {});
        // Waits up to ten minutes; a child that times out, fails or prints no number gives -1 for
        // that value.
        const bool fertig = prozess.waitForFinished(10 * 60 * 1000) && prozess.exitCode() == 0;
        const QStringList zahlen = QString::fromLatin1(prozess.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        bool zahl = false, spitze = false;
        const double ms = zahlen.value(0).toDouble(&zahl);
        const double mb = zahlen.value(1).toDouble(&spitze);
        it = gemessen.emplace(schluessel, Messung{fertig && zahl ? ms : -1.0, fertig && spitze ? mb : -1.0}).first;
    }
    return it->second;
}

void ErsterLauf(benchmark::State &state, const char *name, const QString &pfad)
{
    state.counters["first_ms"] = FrischerLauf(name, pfad).ms;
}

qint64 SpitzeKB()
{
    // Peak resident size comes as a line like "VmHWM:  123456 kB": the text after the colon,
    // trimmed and cut at the space, gives 123456; otherwise the result is -1.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int FuehreErstenLaufAus()
{
    // Returns -1 outside a child run so main goes on to the benchmarks, 2 for an unknown name, and
    // 0 after printing.
    if (!qEnvironmentVariableIsSet(LaufVariable))
        return -1;
    const auto lauf = Laeufe().find(qgetenv(LaufVariable));
    if (lauf == Laeufe().end())
        return 2;
    const QString pfad = qEnvironmentVariable(PfadVariable);
    OeffnePfad(pfad);
    // Only the returned function is timed; whatever the registered run does to build it stays
    // outside the measurement.
    const std::function<void()> messen = lauf->second(pfad);
    QElapsedTimer zeit;
    zeit.start();
    messen();
    const double ms = double(zeit.nsecsElapsed()) / 1e6;
    const qint64 spitze = SpitzeKB();
    std::printf("%.3f %.1f\n", ms, spitze < 0 ? -1.0 : double(spitze) / 1024.0);
    return 0;
}

} // namespace BenchSammlung
