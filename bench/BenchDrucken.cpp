// PDF output beside its floor: the fact sheets of 1,000 models (every field,
// five history entries with two spare parts each, one picture) and a model
// list of 100,000 rows, each against drawing the same text lines and
// pictures onto a QPdfWriter. The floors do the work the output cannot do
// without on its own thread: the fact sheets' floor reads the same rows with
// bare SQLite and writes the file (the pictures decode on helper threads in
// the fact sheets, so the floor's are decoded beforehand), the list's floor
// measures each cell once (whether it fits its column). The "Zeichnen"
// floors only draw into memory, texts and pictures prepared beforehand.
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBAnlegen.h"
#include "db/DBInterface.h"
#include "db/DBInterface_Sql.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/Schema.h"
#include "db/Voreinstellungen.h"
#include "reports/ListenDruck.h"
#include "reports/PageGraphics.h"
#include "reports/PdfDocument.h"
#include "reports/Steckbrief.h"
#include "sql/Connection.h"
#include "widgets/ListenModell.h"

#include "SqliteRoh.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The picture every model of the collection has.
QImage Probebild()
{
    QImage bild(800, 600, QImage::Format_RGB32);
    QPainter maler(&bild);
    maler.fillRect(bild.rect(), Qt::darkGreen);
    maler.fillRect(0, 0, 400, 300, Qt::yellow);
    return bild;
}

// A collection of models with every fact-sheet field, their dependent rows
// and one picture each; open while the benchmarks run.
class SteckbriefSammlung
{
public:
    explicit SteckbriefSammlung(int anzahl)
    {
        auto db = Connection::createLocal(m_ordner.filePath(u"Bench.rsd"_s));
        db->createDatabaseFile();
        auto n = std::make_shared<qint64>(0);
        DBAnlegen::LegeInhaltAn(*db, db->kind(), [n] { return u"S%1"_s.arg(++*n); });
        db->connect();
        GlobaleDaten::Datenbank = std::move(db);
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
        Fuelle(anzahl);
    }
    ~SteckbriefSammlung()
    {
        GlobaleDaten::VorEin.reset();
        GlobaleDaten::Datenbank.reset();
    }
    const QStringList &Ids() const { return m_ids; }
    QString Pfad() const { return m_ordner.filePath(u"Bench.rsd"_s); }

private:
    void Fuelle(int anzahl)
    {
        Connection &db = *GlobaleDaten::Datenbank;
        for (int v = 0; v < 20; ++v)
            db.execute(u"insert into Vorgabewerte (ID, Art, Wert) values (?, ?, ?)"_s,
                       {u"V%1"_s.arg(v), u"Hersteller"_s, u"Value %1"_s.arg(v)});
        const QImage bild = Probebild();
        const QString notiz = u"{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 A note in \\b bold\\b0  and plain "
                              "text that wraps over a few lines of the value column, twice over.\\par Second "
                              "paragraph.}"_s;
        for (int i = 0; i < anzahl; ++i) {
            const QString id = u"M%1"_s.arg(100000 + i);
            m_ids.append(id);
            DatabaseRecord m;
            m.setColumn(u"ID"_s, id);
            for (const char *text : {"Baureihe", "BetriebsNr", "ArtikelNummer", "SerienNummer", "DigitalAdresse",
                                     "Textfeld", "LieferNr", "Motor", "Getriebe", "Antrieb", "OrgText", "Bauart",
                                     "Gattung"})
                m.setColumn(QString::fromLatin1(text), u"%1 %2"_s.arg(QLatin1StringView(text)).arg(i));
            for (const char *vorgabe : {"Hersteller", "Haendler", "Epoche", "Gesellschaft", "Achsfolge", "Ort",
                                        "Bewertung", "Lackierung", "Decoder", "Lieferant", "Stromsystem",
                                        "Gleissystem", "Tender"})
                m.setColumn(QString::fromLatin1(vorgabe), u"V%1"_s.arg(i % 20));
            for (const char *betrag : {"KatalogPreis", "AktuellerWert", "KaufPreis", "VerkaufsPreis"})
                m.setColumn(QString::fromLatin1(betrag), 10000 + i);
            for (const char *zahl : {"Laenge", "Gewicht", "Leistung", "LueP", "Anzug", "Geschwindigkeit1",
                                     "Geschwindigkeit2", "Geschwindigkeit3"})
                m.setColumn(QString::fromLatin1(zahl), 12.5 + i % 7);
            for (const char *jahr : {"ErstProduktJahr", "LetztProduktJahr", "ErstBaujahr", "Baujahr", "LetztBaujahr"})
                m.setColumn(QString::fromLatin1(jahr), 1950 + i % 50);
            for (const char *datum : {"KaufDatum", "VerkaufsDatum", "Abnahme", "ZStellung", "Ausmusterung",
                                      "Verschrottung"})
                m.setColumn(QString::fromLatin1(datum), QDateTime(QDate(1990, 1, 1).addDays(i), QTime(0, 0)));
            for (const char *schalter : {"Sound", "Rauchgenerator", "NEMSchacht", "DSSSchnittstelle", "Gesupert",
                                         "Beleuchtung", "OriginalVerpackung"})
                m.setColumn(QString::fromLatin1(schalter), i % 2 == 0);
            m.setColumn(u"Anzahl"_s, 1 + i % 3);
            m.setColumn(u"NotizPlain"_s, u"A note"_s);
            m.setColumn(u"NotizStyled"_s, notiz);
            db.insertRecord(u"Modelle"_s, m);
            auto zeile = db.select(u"select * from Modelle where ID = ?"_s, {id});
            Hilfsroutinen::BildSpeichern(*zeile, u"Bild1"_s, bild, QString());
            for (int h = 0; h < 5; ++h) {
                const QString hid = u"%1H%2"_s.arg(id).arg(h);
                db.execute(u"insert into Historie (ID, ModellID, Aktion, Datum, Titel, Textfeld) values (?, ?, ?, ?, ?, ?)"_s,
                           {hid, id, u"V1"_s, QDateTime(QDate(2000, 1, 1).addDays(h), QTime(0, 0)),
                            u"Service %1"_s.arg(h), u"Oiled and cleaned."_s});
                for (int e = 0; e < 2; ++e)
                    db.execute(u"insert into ErsatzTeile (ID, HistorieID, Art, Hersteller, ArtikelNummer, Anzahl, Preis, "
                               "Textfeld) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                               {u"%1E%2"_s.arg(hid).arg(e), hid, u"V2"_s, u"V3"_s, u"P-%1"_s.arg(e), 2.0, 450,
                                u"Spare part"_s});
            }
        }
        db.commit();
    }

    QTemporaryDir m_ordner;
    QStringList m_ids;
};

SteckbriefSammlung &Sammlung()
{
    static SteckbriefSammlung sammlung(1000);
    return sammlung;
}

// One line of text as the floor draws it.
struct Zeile {
    int seite;
    double x, y;
    QString text;
};

// An A4 PDF in 10 point Helvetica with its measuring page, as the PDF
// target sets them up.
struct PdfZiel {
    PdfDocument pdf{u"p"_s, u"a4"_s};
    QImage mass{pdf.GetWidth(), pdf.GetHeight(), QImage::Format_RGB32};
    PageGraphics g{&mass};
    Drucken::Ausgabe ausgabe{Drucken::Ziel::Pdf, &g, &pdf, nullptr, nullptr, u"a4"_s};
    PdfZiel()
    {
        pdf.SetFont(u"Helvetica"_s, QString(), 10);
        pdf.AddPage();
        g.SetTextFont(u"Helvetica"_s);
        g.SetTextSize(10);
    }
};

// The fact sheets of the collection into a PDF file.
void Steckbriefe(const QStringList &ids, const QString &pfad)
{
    PdfZiel ziel;
    Steckbrief::SteckbriefLauf lauf(ziel.ausgabe, 50, 20, 1, u"Helvetica"_s);
    lauf.ErstelleFeldNamen();
    lauf.DruckeDokument(ids);
    ziel.pdf.Output(pfad);
}

// The bytes of that file.
QByteArray Steckbriefe(const QStringList &ids)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"b.pdf"_s);
    Steckbriefe(ids, pfad);
    QFile datei(pfad);
    datei.open(QIODevice::ReadOnly);
    return datei.readAll();
}

// The lines of a written PDF: its words joined by page and baseline.
std::vector<Zeile> Zeilen(const QByteArray &pdf)
{
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(u"z.pdf"_s));
    datei.open(QIODevice::WriteOnly);
    datei.write(pdf);
    datei.close();
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, datei.fileName(), u"-"_s});
    p.waitForFinished(-1);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression wort(uR"x(<page |<word xMin="([\d.]+)" yMin="[\d.]+" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)x"_s);
    std::vector<Zeile> zeilen;
    int seite = 0;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(u"<page"_s)) {
            ++seite;
            continue;
        }
        const double y = m.captured(2).toDouble();
        if (!zeilen.empty() && zeilen.back().seite == seite && qAbs(zeilen.back().y - y) < 0.5)
            zeilen.back().text += u' ' + m.captured(3);
        else
            zeilen.push_back({seite, m.captured(1).toDouble(), y, m.captured(3)});
    }
    return zeilen;
}

// The floor's A4 document in points, in memory, in 10 point Helvetica;
// written to the file at the end when one is given, as the fact sheets are.
struct BodenPdf {
    QString datei;
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter maler;
    explicit BodenPdf(const QString &pfad = QString())
        : datei(pfad)
    {
        puffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&puffer);
        writer->setResolution(72);
        writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        maler.begin(writer.get());
        maler.setFont(PageGraphics::Schrift(u"Helvetica"_s, 10));
    }
    ~BodenPdf()
    {
        maler.end();
        benchmark::DoNotOptimize(puffer.data().size());
        if (datei.isEmpty())
            return;
        QSaveFile ziel(datei);
        ziel.open(QIODevice::WriteOnly);
        ziel.write(puffer.data());
        ziel.commit();
    }
};

// Draws the lines and one picture per model onto a QPdfWriter in memory.
// Each model has a picture of its own: the writer stores a picture drawn
// twice only once, so one shared picture would make the floor too cheap.
void Boden(const std::vector<Zeile> &zeilen, const std::vector<QImage> &bilder, const QString &pfad)
{
    BodenPdf boden(pfad);
    QPdfWriter &writer = *boden.writer;
    QPainter &maler = boden.maler;
    int seite = 1;
    int gezeichnet = 0;
    const int anzahl = int(bilder.size());
    const int jeSeite = std::max<int>(1, int(zeilen.size()) / std::max(1, anzahl));
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const Zeile &z = zeilen[i];
        for (; seite < z.seite; ++seite)
            writer.newPage();
        maler.drawText(QPointF(z.x, z.y), z.text);
        if (gezeichnet < anzahl && int(i) % jeSeite == 0) {
            const QImage &bild = bilder[size_t(gezeichnet)];
            maler.drawImage(QRectF(150, z.y, bild.width() / 2.0, bild.height() / 2.0), bild);
            ++gezeichnet;
        }
    }
}

// The drawn size of the picture in points; it enters the file at twice that.
constexpr double BildBreite = 56, BildHoehe = 42;

// The rows the fact sheets read, through the bare SQLite API: each model's
// row with its stored picture, the dependent rows by blocks of models.
qint64 LeseRoh(const QString &pfad, const QStringList &ids)
{
    sqlite3 *db = SqliteRohOeffnen(pfad);
    using T = DBInterface::ExportTabelle;
    const T tabellen[] = {T::HistorieSteckbrief, T::Ersatzteile, T::Funktionen, T::Leben, T::Zugbildung};
    qint64 summe = 0;
    sqlite3_stmt *modell = nullptr;
    const QByteArray sql = QString(DBInterface::Sql::ModellID).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &modell, nullptr);
    // The fact sheets read the dependent rows of 50 models at a time.
    for (qsizetype von = 0; von < ids.size(); von += 50) {
        QList<QByteArray> texte;
        for (const QString &id : ids.mid(von, 50))
            texte.append(id.toUtf8());
        const QString platzhalter = QStringList(texte.size(), u"?"_s).join(u", "_s);
        for (const T tabelle : tabellen)
            SqliteRohLesen(db, QString(DBInterface::Sql::NachModellBlock[size_t(tabelle)]).arg(platzhalter).toUtf8(),
                           summe, texte);
        for (const QByteArray &id : texte) {
            sqlite3_bind_text(modell, 1, id.constData(), int(id.size()), SQLITE_STATIC);
            while (sqlite3_step(modell) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(modell); ++c)
                    if (sqlite3_column_type(modell, c) == SQLITE_BLOB)
                        summe += QByteArray(static_cast<const char *>(sqlite3_column_blob(modell, c)),
                                            sqlite3_column_bytes(modell, c)).size();
                    else
                        summe += sqlite3_column_bytes(modell, c);
            sqlite3_reset(modell);
        }
    }
    sqlite3_finalize(modell);
    sqlite3_close(db);
    return summe;
}

void BM_SteckbriefePdf(benchmark::State &state)
{
    const QStringList &ids = Sammlung().Ids();
    QTemporaryDir ordner;
    for (auto _ : state) {
        Hilfsroutinen::LeerePuffer(); // names are looked up anew by every run
        Steckbriefe(ids, ordner.filePath(u"b.pdf"_s));
    }
}

void SteckbriefePdfBoden(benchmark::State &state, bool lesen)
{
    const std::vector<Zeile> zeilen = Zeilen(Steckbriefe(Sammlung().Ids()));
    // The picture as the fact sheet draws it: twice its size in points.
    const QImage bild = Probebild().scaled(2 * BildBreite, 2 * BildHoehe, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
    std::vector<QImage> bilder;
    for (qsizetype i = 0; i < Sammlung().Ids().size(); ++i)
        bilder.push_back(bild.copy());
    QTemporaryDir ordner;
    for (auto _ : state) {
        if (lesen)
            benchmark::DoNotOptimize(LeseRoh(Sammlung().Pfad(), Sammlung().Ids()));
        Boden(zeilen, bilder, lesen ? ordner.filePath(u"b.pdf"_s) : QString());
    }
    state.counters["lines"] = double(zeilen.size());
}

void BM_SteckbriefePdfBoden(benchmark::State &state)
{
    SteckbriefePdfBoden(state, true);
}

void BM_SteckbriefePdfZeichnen(benchmark::State &state)
{
    SteckbriefePdfBoden(state, false);
}

// A list of 100,000 rows of ten columns, as the model list shows it.
struct Liste {
    ListenModell modell;
    QTableView view;
    Liste()
    {
        QStringList titel;
        for (int c = 0; c < 10; ++c)
            titel.append(u"Column %1"_s.arg(c));
        modell.SetzeSpalten(titel);
        std::vector<ListenZeile> zeilen(100000);
        for (int r = 0; r < 100000; ++r) {
            for (int c = 0; c < 10; ++c)
                zeilen[size_t(r)].zellen.append(u"Cell %1 %2"_s.arg(r).arg(c));
            zeilen[size_t(r)].id = QString::number(r);
        }
        modell.SetzeZeilen(std::move(zeilen));
        view.setModel(&modell);
        for (int c = 0; c < 10; ++c)
            view.setColumnWidth(c, 60);
    }
};

Liste &GrosseListe()
{
    static Liste liste;
    return liste;
}

void BM_ListePdf(benchmark::State &state)
{
    Liste &liste = GrosseListe();
    for (auto _ : state) {
        PdfZiel ziel;
        Drucken::ListenDruck druck(&liste.view, u"Models"_s, ziel.ausgabe, 1, 10);
        druck.LinkerRandSkaliert = 50;
        druck.DruckRandSkaliert = 20;
        druck.SpaltenabstandSkaliert = 10;
        druck.DruckeDokument();
        state.counters["pages"] = ziel.pdf.PageCount();
    }
}

// The floor: the same cells at the same places, texts made before (as
// they are drawn: shortened to their column), each measured once when
// messen is set.
void ListePdfBoden(benchmark::State &state, bool messen)
{
    Liste &liste = GrosseListe();
    PdfZiel ziel;
    Drucken::ListenDruck druck(&liste.view, u"Models"_s, ziel.ausgabe, 1, 10);
    druck.LinkerRandSkaliert = 50;
    druck.DruckRandSkaliert = 20;
    const QList<int> spalten = druck.CalcSpaltenPos();
    const int th = ziel.g.TextHeight();
    const QFontMetricsF metrik(ziel.g.Font(), &ziel.mass);
    std::vector<QStringList> zellen, roh;
    for (int r = 0; r < liste.modell.rowCount(); ++r) {
        roh.push_back(liste.modell.Zeile(r).zellen);
        QStringList zeile = roh.back();
        for (int c = 0; c < zeile.size(); ++c)
            zeile[c] = StringUtils::TextKuerzen(
                [&](const QString &t) { return int(std::lround(metrik.horizontalAdvance(t))); }, zeile[c],
                spalten[c + 1] - spalten[c] - 10);
        zellen.push_back(std::move(zeile));
    }
    for (auto _ : state) {
        BodenPdf boden;
        int y = 5 * th + 20;
        for (size_t r = 0; r < zellen.size(); ++r) {
            if (y >= 842 - th - 20) {
                boden.writer->newPage();
                y = 2 * th + 20;
            }
            const QStringList &zeile = zellen[r];
            for (int c = 0; c < zeile.size(); ++c) {
                if (messen)
                    benchmark::DoNotOptimize(metrik.horizontalAdvance(roh[r][c]));
                boden.maler.drawText(QPointF(spalten[c], y), zeile[c]);
            }
            y += th;
        }
    }
}

void BM_ListePdfBoden(benchmark::State &state)
{
    ListePdfBoden(state, true);
}

void BM_ListePdfZeichnen(benchmark::State &state)
{
    ListePdfBoden(state, false);
}

} // namespace

BENCHMARK(BM_SteckbriefePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteckbriefePdfBoden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteckbriefePdfZeichnen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListePdfBoden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListePdfZeichnen)->Unit(benchmark::kMillisecond)->Iterations(3);
