// History entries, spare parts, life-cycle events, default values,
// categories and deletions; the end of a run; a failing command.
#include "SyncSammlung.h"

#include "sync/SyncAnfrage.h"
#include "sync/SyncBilder.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncFormat.h"
#include "sync/SyncServer.h"
#include "Begleiter.h"

#include "core/Hilfsroutinen_Kern.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"

#include <QTcpServer>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using SyncDirekt::GetTeilInhalt;

namespace {

// Empty fixture over SyncSammlung that gives the table tests their own suite; the instantiation
// below runs every test once on the Local and once on the PostgreSql kind.
class SyncTabellen : public SyncSammlung
{
};

// One case for a Set command: the command, its table, the field sent with the column it lands in,
// the text sent, the value expected in the column afterwards, and a column filled only by the
// first insert.
struct SetFall {
    const char *befehl;
    const char *tabelle;
    const char *feld;   // a field the companion sends, and its column
    const char *spalte;
    const char *gesendet;
    // Expected stored value; a QDateTime is compared by its date only, anything else by its string
    // form.
    QVariant gespeichert;
    const char *anderes; // a column the second row leaves out
};

// Per case, rows are inserted, one of them is updated with a single field, the stored value is
// checked, and the table is emptied again so the reused IDs s1 to s3 start fresh for the next
// case.
TEST_P(SyncTabellen, SetBefehleFuegenEinUndUeberschreibenNurGesendeteFelder)
{
    // Worked values: the entity text "a &#60;b&#62; &#38; c" is expected back as "a <b> & c",
    // Preis "12.50" as 12 and Ebene "2.7" as 2, while Lebenslauf keeps "l&#38;1" exactly as sent
    // and the 1970 date lands on keinDatum().
    const SetFall faelle[] = {
        {"SetHistorie", "Historie", "Titel", "Titel", "a &#60;b&#62; &#38; c", u"a <b> & c"_s, "ModellID"},
        {"SetHistorie", "Historie", "Datum", "Datum", "2021-02-03 04:05:06 +0000",
         QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6)), "Aktion"},
        {"SetErsatzteile", "ErsatzTeile", "preis", "Preis", "12.50", 12, "HistorieID"},
        {"SetErsatzteile", "ErsatzTeile", "Anzahl", "Anzahl", "-2", -2, "Art"},
        {"SetKategorien", "Kategorien", "ebene", "Ebene", "2.7", 2, "Nummer"},
        {"SetKategorien", "Kategorien", "Wert", "Wert", "K&#38;K", u"K&K"_s, "MotherNummer"},
        {"SetVorgabewerte", "Vorgabewerte", "Art", "Art", "Lackierung", u"Lackierung"_s, "Wert"},
        {"SetLebenslauf", "Lebenslauf", "Lackierung", "Lackierung", "l&#38;1", u"l&#38;1"_s, "Einsatz"},
        {"SetLebenslauf", "Lebenslauf", "VonDatum", "VonDatum", "1970-01-01 00:00:00 +0000",
         QDateTime(keinDatum(), QTime(0, 0)), "Umbauten"},
    };
    for (const SetFall &f : faelle) {
        const QString befehl = QString::fromUtf8(f.befehl);
        const QString tabelle = QString::fromUtf8(f.tabelle);
        const QString anderes = QString::fromUtf8(f.anderes);
        // Wraps the given rows in opening and closing tags named after the command and returns the
        // reply text of sync.
        const auto schicke = [&](const QString &zeilen) {
            return sync(u'<' + befehl + u'>' + zeilen + "</"_L1 + befehl + u'>');
        };
        // Every Set command in these cases answers with its own name followed by OK inside KVX.
        const QString ok = "<KVX><"_L1 + befehl + "OK></KVX>"_L1;
        // Insert: a missing field gets its empty value; an empty row ends the list.
        ASSERT_EQ(schicke("<Zeile><ID>s1</ID><"_L1 + anderes + u'>' + u"vorher"_s + "</"_L1 + anderes
                          + "></Zeile><Zeile><id></id></Zeile><Zeile><id>s2</id></Zeile><Zeile></Zeile>"
                            "<Zeile><id>s3</id></Zeile>"_L1),
                  ok)
            << f.befehl;
        // A row whose id is empty does not stop the list, so s2, sent after it, must exist;
        // upper-case ID and lower-case id tags are both read.
        EXPECT_TRUE(wert(tabelle, u"s2"_s, u"ID"_s).isValid()) << f.befehl;
        // s3 came after the empty row, so it must not have been written.
        EXPECT_FALSE(wert(tabelle, u"s3"_s, u"ID"_s).isValid()) << f.befehl;
        // Update: the sent field changes, the missing one keeps its value.
        ASSERT_EQ(schicke("<Zeile><id>s1</id><"_L1 + QString::fromUtf8(f.feld) + u'>' + QString::fromUtf8(f.gesendet)
                          + "</"_L1 + QString::fromUtf8(f.feld) + "></Zeile>"_L1),
                  ok);
        const QVariant ist = wert(tabelle, u"s1"_s, QString::fromUtf8(f.spalte));
        if (f.gespeichert.typeId() == QMetaType::QDateTime) // a server keeps the day only
            EXPECT_EQ(ist.toDateTime().date(), f.gespeichert.toDateTime().date()) << f.befehl << " " << f.feld;
        else
            EXPECT_EQ(ist.toString(), f.gespeichert.toString()) << f.befehl << " " << f.feld;
        // "vorher" from the insert must survive, because the update row did not carry this column.
        EXPECT_EQ(wert(tabelle, u"s1"_s, anderes).toString(), u"vorher"_s) << f.befehl;
        // Rows written by the companion get Geaendert set to keinDatum(), the mark the Get
        // commands treat as unchanged (compare h2 in the next test).
        EXPECT_EQ(wert(tabelle, u"s1"_s, u"Geaendert"_s).toDateTime().date(), keinDatum()) << f.befehl;
        // A command with no rows at all still answers OK.
        ASSERT_EQ(schicke({}), ok);
        // Emptying the table keeps the next case on the same table from finding s1 already
        // present.
        db().execute("delete from "_L1 + tabelle);
        db().commit();
    }
}

TEST_P(SyncTabellen, GetBefehleSendenGeaenderteZeilen)
{
    // The seed rows would add groups to the replies and break the exact tag lists checked below.
    for (const char *tabelle : {"Kategorien", "Vorgabewerte"}) // without the seed rows
        ASSERT_TRUE(db().execute("delete from "_L1 + QString::fromUtf8(tabelle)));
    ASSERT_TRUE(db().commit());
    // h1 carries today's mark and is expected in GetHistorie; h2 with keinDatum() is not, so the
    // Historie list holds one group.
    zeile(u"Historie"_s, {{u"ID"_s, u"h1"_s}, {u"Geaendert"_s, heute()}, {u"Titel"_s, u"a<b&c"_s}});
    zeile(u"Historie"_s, {{u"ID"_s, u"h2"_s}, {u"Geaendert"_s, keinDatum()}});
    // Preis is stored as 1250 and expected back as the text "1250".
    zeile(u"ErsatzTeile"_s, {{u"ID"_s, u"e1"_s}, {u"Geaendert"_s, heute()}, {u"Anzahl"_s, 3}, {u"Preis"_s, 1250}});
    zeile(u"Kategorien"_s, {{u"ID"_s, u"k1"_s}, {u"Geaendert"_s, heute()}, {u"Ebene"_s, 1},
                           {u"MotherNummer"_s, u"Top"_s}, {u"Nummer"_s, u"10000"_s}});
    // v2 is inserted before v1, yet v1 with Wert A must come first in the reply.
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"v2"_s}, {u"Geaendert"_s, heute()}, {u"Wert"_s, u"B"_s}, {u"Art"_s, u"Ort"_s}});
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"v1"_s}, {u"Geaendert"_s, heute()}, {u"Wert"_s, u"A"_s},
                             {u"Art"_s, u"Epoche"_s}, {u"ZusatzOrt"_s, u"Z"_s}});
    // l1 has BildGeaendert at keinDatum() and l2 at today; only l2's group in the expected list
    // carries bildgeaendert.
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l1"_s}, {u"Geaendert"_s, heute()}, {u"BildGeaendert"_s, keinDatum()}});
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l2"_s}, {u"Geaendert"_s, heute()}, {u"BildGeaendert"_s, heute()}});
    // Each case pairs a Get command with the exact lower-case tag sequence of its reply, one group
    // of tags per row sent.
    const struct {
        const char *befehl;
        QStringList tags;
    } faelle[] = {
        {"GetHistorie", {u"id"_s, u"geaendert"_s, u"modellid"_s, u"aktion"_s, u"datum"_s, u"titel"_s, u"textfeld"_s}},
        {"GetErsatzteile", {u"id"_s, u"geaendert"_s, u"historieid"_s, u"anzahl"_s, u"art"_s, u"artikelnummer"_s,
                            u"hersteller"_s, u"preis"_s, u"textfeld"_s}},
        {"GetKategorien", {u"id"_s, u"geaendert"_s, u"nummer"_s, u"mothernummer"_s, u"ebene"_s, u"wert"_s}},
        {"GetVorgabewerte", {u"id"_s, u"geaendert"_s, u"wert"_s, u"art"_s, u"id"_s, u"geaendert"_s, u"wert"_s,
                             u"art"_s}},
        {"GetLebenslauf", {u"id"_s, u"geaendert"_s, u"modellid"_s, u"bisdatum"_s, u"dienststelle"_s, u"einsatz"_s,
                           u"lackierung"_s, u"textfeld"_s, u"umbauten"_s, u"vondatum"_s, u"id"_s, u"geaendert"_s,
                           u"modellid"_s, u"bildgeaendert"_s, u"bisdatum"_s, u"dienststelle"_s, u"einsatz"_s,
                           u"lackierung"_s, u"textfeld"_s, u"umbauten"_s, u"vondatum"_s}},
    };
    // Replies are kept in case order, so index 0 is Historie, 1 ErsatzTeile, 2 Kategorien and 3
    // Vorgabewerte.
    QStringList antworten;
    for (const auto &f : faelle) {
        const QString befehl = QString::fromUtf8(f.befehl);
        antworten.append(sync(u'<' + befehl + u'>' + "</"_L1 + befehl + u'>'));
        EXPECT_EQ(Tags(antworten.last()), f.tags) << f.befehl;
    }
    // The markup characters stored in the title must come back as the same text through
    // GetTeilInhalt.
    EXPECT_EQ(GetTeilInhalt(antworten[0], u"titel"), u"a<b&c"_s);
    // h1 was stored without a Datum, so the reply carries the text of SyncDirekt::LeeresDatum.
    EXPECT_EQ(GetTeilInhalt(antworten[0], u"datum"), SyncDirekt::LeeresDatum.toString());
    EXPECT_EQ(GetTeilInhalt(antworten[1], u"preis"), u"1250"_s);
    EXPECT_EQ(GetTeilInhalt(antworten[2], u"ebene"), u"1"_s);
    EXPECT_EQ(GetTeilInhalt(antworten[2], u"mothernummer"), u"Top"_s);
    EXPECT_EQ(GetTeilInhalt(antworten[3], u"wert"), u"A"_s); // sorted by text, whatever the list
    // ZusatzOrt on v1 must not be sent to the companion.
    EXPECT_FALSE(antworten[3].contains(u"zusatz"_s));
}

TEST_P(SyncTabellen, LebenslaufBildUndAdresskarte)
{
    // v1 starts with a ZusatzOrt that the Set command below never mentions.
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"v1"_s}, {u"Wert"_s, u"A"_s}, {u"Art"_s, u"Ort"_s}, {u"ZusatzOrt"_s, u"Z"_s}});
    // One row updates v1 and one inserts v2 without a ZusatzOrt.
    ASSERT_EQ(sync(u"<SetVorgabewerte><Zeile><ID>v1</ID><Wert>B</Wert><Art>Ort</Art></Zeile>"
                   "<Zeile><ID>v2</ID><Wert>C</Wert></Zeile></SetVorgabewerte>"_s),
              u"<KVX><SetVorgabewerteOK></KVX>"_s);
    EXPECT_EQ(wert(u"Vorgabewerte"_s, u"v1"_s, u"ZusatzOrt"_s).toString(), u"Z"_s); // the address card stays
    // The newly inserted row gets an empty string in ZusatzOrt.
    EXPECT_EQ(wert(u"Vorgabewerte"_s, u"v2"_s, u"ZusatzOrt"_s).toString(), u""_s);

    // A 640x480 picture, JPEG-encoded and then base64, is sent as the BildBin text.
    QImage bild = TestBild(640, 480);
    const QString text = QString::fromLatin1(Hilfsroutinen::KodiereBild(bild, "JPEG").toBase64());
    ASSERT_EQ(sync("<SetLebenslauf><Zeile><ID>l1</ID><BildBin>"_L1 + text
                   + "</BildBin><Textfeld>t</Textfeld></Zeile></SetLebenslauf>"_L1),
              u"<KVX><SetLebenslaufOK></KVX>"_s);
    EXPECT_EQ(sync(u"<GetLebenslauf></GetLebenslauf>"_s), u"<KVX></KVX>"_s); // no bounce
    // With the global reset on, GetLebenslauf returns every row whatever its mark, so the stored
    // picture can be read back.
    sync(u"<GlobalReset>1</GlobalReset>"_s);
    const QString alle = sync(u"<GetLebenslauf></GetLebenslauf>"_s);
    // The 640x480 picture that was received comes back reduced to 153x115.
    EXPECT_EQ(SyncDirekt::Text2Bild(GetTeilInhalt(alle, u"bildbin")).size(), QSize(153, 115));
    // The picture mark of a row written by the companion is sent as LeeresDatum.
    EXPECT_EQ(GetTeilInhalt(alle, u"bildgeaendert"), SyncDirekt::LeeresDatum.toString());
    // Switching the reset off again keeps later commands from sending every row.
    sync(u"<GlobalReset>0</GlobalReset>"_s);
    // A Del tag inside BildBin removes the picture, while Textfeld keeps "t" because this row does
    // not carry it.
    ASSERT_EQ(sync(u"<SetLebenslauf><Zeile><ID>l1</ID><BildBin><Del></BildBin></Zeile></SetLebenslauf>"_s),
              u"<KVX><SetLebenslaufOK></KVX>"_s);
    auto rs = db().select(u"select * from Lebenslauf where ID = ?"_s, {u"l1"_s});
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*rs, u"Bild"_s, false).isNull());
    EXPECT_EQ(rs->text(u"Textfeld"_s), u"t"_s);
}

// Under the global reset every event goes with its picture: one held as data,
// one kept as a file beside the collection (read from there on the local
// kind, as the editor shows it), one whose file is gone, and none.
TEST_P(SyncTabellen, LebenslaufBilderAusDatenUndPfad)
{
    // The temporary folder and the picture file in it are removed when the test ends.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"ereignis.png"_s);
    // A 230x115 PNG file serves as the picture held by path.
    ASSERT_TRUE(TestBild(230, 115).save(datei));
    const QString text = QString::fromLatin1(Hilfsroutinen::KodiereBild(TestBild(640, 480), "JPEG").toBase64());
    ASSERT_EQ(sync("<SetLebenslauf><Zeile><ID>l1</ID><BildBin>"_L1 + text + "</BildBin></Zeile></SetLebenslauf>"_L1),
              u"<KVX><SetLebenslaufOK></KVX>"_s);
    // l2 points at the existing file, l3 at a file that was never written, and l4 has no picture
    // at all.
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l2"_s}, {u"BildPfad"_s, datei}});
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l3"_s}, {u"BildPfad"_s, ordner.filePath(u"fehlt.png"_s)}});
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l4"_s}});
    sync(u"<GlobalReset>1</GlobalReset>"_s);
    QHash<QString, QString> zeilen;
    // The reply is cut at each row end and indexed by id; the piece after the last row has no id
    // and is dropped.
    for (const QString &z : sync(u"<GetLebenslauf></GetLebenslauf>"_s).split(u"</Zeile>"_s))
        if (const QString id = GetTeilInhalt(z, u"id"); !id.isEmpty())
            zeilen.insert(id, z);
    sync(u"<GlobalReset>0</GlobalReset>"_s);
    ASSERT_EQ(zeilen.size(), 4);
    const bool lokal = GetParam() == DbKind::Local; // a server collection reads pictures from its data only
    const QSize keins(0, 0);
    // l1 comes back 153x115 as in the test above; the 230x115 file comes back 184x92 on the Local
    // kind only, keeping its 2:1 shape.
    const QSize erwartet[] = {QSize(153, 115), lokal ? QSize(184, 92) : keins, keins, keins};
    for (int i = 0; i < 4; ++i) {
        const QString &z = zeilen.value(u"l"_s + QString::number(i + 1));
        EXPECT_EQ(SyncDirekt::Text2Bild(GetTeilInhalt(z, u"bildbin")).size(), erwartet[i]) << i;
        // A row without a picture carries no bildbin tag at all rather than an empty one.
        EXPECT_EQ(z.contains(u"<bildbin>"_s), !erwartet[i].isEmpty()) << i;
        // Under the reset every row, with a picture or without, carries LeeresDatum as its picture
        // mark.
        EXPECT_EQ(GetTeilInhalt(z, u"bildgeaendert"), SyncDirekt::LeeresDatum.toString()) << i;
    }
}

TEST_P(SyncTabellen, LoeschungenNachDemFestenVokabular)
{
    // One row per table named in the cases below, so a deletion can be seen as a row going.
    zeile(u"ErsatzTeile"_s, {{u"ID"_s, u"e1"_s}});
    zeile(u"Kategorien"_s, {{u"ID"_s, u"k1"_s}});
    zeile(u"Kategorien"_s, {{u"ID"_s, u"k2"_s}});
    zeile(u"Vorgabewerte"_s, {{u"ID"_s, u"v1"_s}});
    zeile(u"Modelle"_s, {{u"ID"_s, u"m1"_s}});
    // Each case sends a table name and ID, then says which table should lose the row and how many
    // tombstones exist afterwards.
    const struct {
        const char *tabelle;
        const char *id;
        const char *geloescht; // the table whose row goes, or none
        int grabsteine;        // tombstones after the row
    } faelle[] = {
        {"ersatzteile", "e1", "ErsatzTeile", 1}, {"Kategorien", "k1", nullptr, 1}, {"KATEGORIE", "k2", "Kategorien", 1},
        {"Vorgabewerte", "v1", "Vorgabewerte", 1}, {"Zugbildung", "m1", nullptr, 1}, {"Modelle", "", nullptr, 1},
        {"Historie", "fehlt", nullptr, 2},        {"Modelle", "m1", "Modelle", 3},
    };
    for (const auto &f : faelle) {
        const QString id = QString::fromUtf8(f.id);
        // The loeschdatum "x" is not a date, yet every case must still answer OK.
        EXPECT_EQ(sync("<SetGeloescht><Zeile><loeschdatum>x</loeschdatum><LoeschID>"_L1 + id
                       + "</LoeschID><LoeschTabelle>"_L1 + QString::fromUtf8(f.tabelle)
                       + "</LoeschTabelle></Zeile></SetGeloescht>"_L1),
                  u"<KVX><SetGeloeschtOK></KVX>"_s)
            << f.tabelle;
        if (f.geloescht)
            EXPECT_FALSE(wert(QString::fromUtf8(f.geloescht), id, u"ID"_s).isValid()) << f.tabelle;
        EXPECT_EQ(anzahl(u"Geloescht"_s), f.grabsteine) << f.tabelle;
    }
    // The plural name "Kategorien" removed nothing, so k1 is still present.
    EXPECT_TRUE(wert(u"Kategorien"_s, u"k1"_s, u"ID"_s).isValid());
    const QString grabsteine = sync(u"<GetGeloescht></GetGeloescht>"_s);
    // Each tombstone is sent as loeschdatum, loeschid and loeschtabelle, in that order.
    EXPECT_EQ(Tags(grabsteine).mid(0, 3), (QStringList{u"loeschdatum"_s, u"loeschid"_s, u"loeschtabelle"_s}));
    // Reading the tombstones does not use them up: a second GetGeloescht gives the same reply.
    EXPECT_EQ(grabsteine, sync(u"<GetGeloescht></GetGeloescht>"_s));
    // An empty SetGeloescht is accepted.
    EXPECT_EQ(sync(u"<SetGeloescht></SetGeloescht>"_s), u"<KVX><SetGeloeschtOK></KVX>"_s);
}

TEST_P(SyncTabellen, AenderungenWaehrendDesLaufsGehenMitDemNaechsten)
{
    // a was changed yesterday and is to be sent; b has keinDatum() and is not.
    zeile(u"Modelle"_s, {{u"ID"_s, u"a"_s}, {u"Geaendert"_s, heute().addDays(-1)}});
    zeile(u"Modelle"_s, {{u"ID"_s, u"b"_s}, {u"Geaendert"_s, keinDatum()}});
    zeile(u"Historie"_s, {{u"ID"_s, u"h"_s}, {u"Geaendert"_s, heute().addDays(-1)}});
    // Deleting history entry "alt" writes one tombstone, which is why the list below has three
    // tags.
    ASSERT_TRUE(DBInterface::DBDelHistorieID(u"alt"_s));
    db().commit();
    EXPECT_EQ(Tags(sync(u"<GetModelle></GetModelle>"_s)).count(u"id"_s), 1);
    EXPECT_EQ(Tags(sync(u"<GetGeloescht></GetGeloescht>"_s)).size(), 3);
    // Meanwhile on the desktop: model b is saved, history entry h deleted.
    db().execute(u"update Modelle set Geaendert = ? where ID = ?"_s, {heute().addSecs(60), u"b"_s});
    ASSERT_TRUE(DBInterface::DBDelHistorieID(u"h"_s));
    db().commit();
    // SetAktualisieren ends the run and resets what was sent in it.
    ASSERT_EQ(sync(u"<SetAktualisieren></SetAktualisieren>"_s), u"<KVX><SetAktualisierenOK></KVX>"_s);
    // a was sent before the run ended, so its mark is back at keinDatum().
    EXPECT_EQ(wert(u"Modelle"_s, u"a"_s, u"Geaendert"_s).toDateTime().date(), keinDatum());
    EXPECT_EQ(wert(u"Historie"_s, u"h"_s, u"Geaendert"_s), QVariant()); // deleted
    const QString modelle = sync(u"<GetModelle></GetModelle>"_s);
    // b was saved after the fetch, so only b goes with the next run.
    EXPECT_EQ(GetTeilInhalt(modelle, u"id"), u"b"_s);
    EXPECT_EQ(Tags(modelle).count(u"id"_s), 1);
    const QString geloescht = sync(u"<GetGeloescht></GetGeloescht>"_s);
    // The tombstone for "alt" was cleared, while the one for h, deleted during the run, stays.
    EXPECT_EQ(GetTeilInhalt(geloescht, u"loeschid"), u"h"_s);
    EXPECT_EQ(Tags(geloescht).size(), 3);
    // With nothing deleted meanwhile the run leaves the log empty; a row reset before stays so.
    ASSERT_EQ(sync(u"<SetAktualisieren></SetAktualisieren>"_s), u"<KVX><SetAktualisierenOK></KVX>"_s);
    // a was reset by the first run and must not come back in the second.
    EXPECT_FALSE(sync(u"<GetModelle></GetModelle>"_s).contains(u"<id>a</id>"_s));
    EXPECT_EQ(sync(u"<GetGeloescht></GetGeloescht>"_s), u"<KVX></KVX>"_s);
}

TEST_P(SyncTabellen, EinFehlschlagLaesstNichtsHalbGeschrieben)
{
    // PostgreSQL needs a trigger function, while the Local kind gets an inline trigger; either
    // aborts any write of Historie whose title is "boom".
    if (istPg()) {
        ASSERT_TRUE(db().execute(u"create function mq_boom() returns trigger as 'begin if new.titel = ''boom'' then "
                                 "raise exception ''boom''; end if; return new; end' language plpgsql"_s));
        ASSERT_TRUE(db().execute(
            u"create trigger boom before insert or update on historie for each row execute function mq_boom()"_s));
    } else {
        ASSERT_TRUE(db().execute(
            u"create trigger boom before insert on Historie when new.Titel = 'boom' begin select raise(abort, 'boom'); end"_s));
    }
    ASSERT_TRUE(db().commit());
    zeile(u"Historie"_s, {{u"ID"_s, u"h0"_s}, {u"Titel"_s, u"vorher"_s}});
    // h0 is updated and h1 inserted before h2 trips the trigger; the whole command answers with
    // <Fehler>.
    EXPECT_EQ(sync(u"<SetHistorie><Zeile><ID>h0</ID><Titel>neu</Titel></Zeile><Zeile><ID>h1</ID></Zeile>"
                   "<Zeile><ID>h2</ID><Titel>boom</Titel></Zeile><Zeile><ID>h3</ID></Zeile></SetHistorie>"_s),
              u"<Fehler>"_s);
    // Only h0 remains, so the insert of h1 was undone and h3 was never written.
    EXPECT_EQ(anzahl(u"Historie"_s), 1);
    EXPECT_EQ(wert(u"Historie"_s, u"h0"_s, u"Titel"_s).toString(), u"vorher"_s);
    // No transaction may be left open after the failure.
    EXPECT_FALSE(db().inTransaction());
    // The next command on the same table works normally.
    EXPECT_EQ(sync(u"<SetHistorie><Zeile><ID>h1</ID></Zeile></SetHistorie>"_s), u"<KVX><SetHistorieOK></KVX>"_s);
}

// How command words are read: the text inside TesteVerbindung is ignored, a longer word such as
// GetModelleX fails, lower-case getgeloescht is accepted, GetModellBild without an ID answers with
// an empty KVX, and empty or unknown input answers <Fehler>.
TEST_P(SyncTabellen, BefehlsWoerter)
{
    const struct {
        const char *befehl;
        const char *antwort;
    } faelle[] = {
        {"<TesteVerbindung>egal</TesteVerbindung>", "<KVX><VerbindungOK></KVX>"},
        {"<GetModelleX></GetModelleX>", "<Fehler>"},
        {"<GetModellBild></GetModellBild>", "<KVX></KVX>"},
        {"<getgeloescht></getgeloescht>", "<KVX></KVX>"},
        {"", "<Fehler>"},
        {"<Unbekannt></Unbekannt>", "<Fehler>"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(sync(QString::fromUtf8(f.befehl)), QString::fromUtf8(f.antwort)) << f.befehl;
}

TEST_P(SyncTabellen, EinGanzerLaufUeberLoopback)
{
    // The server passes each request to BearbeiteParamter; port 0 lets the system choose a free
    // port.
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    ASSERT_TRUE(server.starte(0));
    const Begleiter b(server.port());
    // Non-ASCII text in both the ID and Baureihe checks that characters survive the HTTP path.
    zeile(u"Modelle"_s, {{u"ID"_s, u"m\u00e4"_s}, {u"Geaendert"_s, keinDatum()}, {u"Baureihe"_s, u"\u00dc 1"_s}});
    EXPECT_EQ(b.befehl(u"<TesteVerbindung></TesteVerbindung>"_s), u"<KVX><VerbindungOK></KVX>"_s);
    EXPECT_EQ(b.befehl(u"<GlobalReset>1</GlobalReset>\r\n"_s, 3), u"<KVX><GlobalResetOK></KVX>"_s);
    EXPECT_EQ(GetTeilInhalt(b.befehl(u"<GetModelle></GetModelle>"_s), u"baureihe"), u"\u00dc 1"_s);
    EXPECT_EQ(b.befehl(u"<SetHistorie><Zeile><ID>h\u00f6</ID><Titel>\u00e4\u00f6\u00fc</Titel></Zeile></SetHistorie>"_s, 1),
              u"<KVX><SetHistorieOK></KVX>"_s);
    // The umlauts sent by the companion are stored unchanged.
    EXPECT_EQ(wert(u"Historie"_s, u"h\u00f6"_s, u"Titel"_s).toString(), u"\u00e4\u00f6\u00fc"_s);
    EXPECT_EQ(b.befehl(u"<SetAktualisieren></SetAktualisieren>"_s), u"<KVX><SetAktualisierenOK></KVX>"_s);
    // The reset is switched off directly through sync rather than over the server.
    sync(u"<GlobalReset>0</GlobalReset>"_s);
}

TEST_P(SyncTabellen, EineAenderungAmTagDesLaufsGehtNichtVerloren)
{
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    ASSERT_TRUE(server.starte(0));
    const Begleiter b(server.port());
    // Five seconds before the time from GetDatumHeute, so the marks fall on the day of the run.
    const QDateTime vorhin = Hilfsroutinen::GetDatumHeute().addSecs(-5);
    zeile(u"Modelle"_s, {{u"ID"_s, u"heute"_s}, {u"Geaendert"_s, vorhin}, {u"Bild1Geaendert"_s, vorhin}});
    zeile(u"Modelle"_s, {{u"ID"_s, u"gestern"_s}, {u"Geaendert"_s, vorhin.addDays(-1)}});
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"l"_s}, {u"Geaendert"_s, vorhin}, {u"BildGeaendert"_s, vorhin}});
    // Both the model changed today and the one changed yesterday are sent.
    EXPECT_EQ(Tags(b.befehl(u"<GetModelle></GetModelle>"_s)).count(u"id"_s), 2);
    EXPECT_EQ(Tags(b.befehl(u"<GetModellBild><ID>heute</ID></GetModellBild>"_s)).count(u"bild1geaendert"_s), 1);
    EXPECT_EQ(Tags(b.befehl(u"<GetLebenslauf></GetLebenslauf>"_s)).count(u"bildgeaendert"_s), 1);
    // Saved again on the desktop within the run: a server keeps only the day of the marks.
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    // The same rows are saved again within the run, with the current time as their marks.
    ASSERT_TRUE(db().execute(u"update Modelle set Baureihe = ?, Geaendert = ?, Bild1Geaendert = ? where ID = ?"_s,
                             {u"neu"_s, jetzt, jetzt, u"heute"_s}));
    ASSERT_TRUE(db().execute(u"update Lebenslauf set Einsatz = ?, Geaendert = ?, BildGeaendert = ? where ID = ?"_s,
                             {u"neu"_s, jetzt, jetzt, u"l"_s}));
    ASSERT_TRUE(db().commit());
    // Ending the run must not reset the rows saved again during it.
    ASSERT_EQ(b.befehl(u"<SetAktualisieren></SetAktualisieren>"_s), u"<KVX><SetAktualisierenOK></KVX>"_s);
    const QString modelle = b.befehl(u"<GetModelle></GetModelle>"_s);
    // The model saved again is still sent, with its new Baureihe, together with its picture mark.
    EXPECT_EQ(GetTeilInhalt(modelle, u"id"), u"heute"_s);
    EXPECT_EQ(Tags(modelle).count(u"id"_s), 1); // the one not edited again was reset
    EXPECT_EQ(GetTeilInhalt(modelle, u"baureihe"), u"neu"_s);
    EXPECT_EQ(Tags(b.befehl(u"<GetModellBild><ID>heute</ID></GetModellBild>"_s)).count(u"bild1geaendert"_s), 1);
    const QString leben = b.befehl(u"<GetLebenslauf></GetLebenslauf>"_s);
    // The life-cycle event saved again also goes with the next run, its picture mark included.
    EXPECT_EQ(GetTeilInhalt(leben, u"einsatz"), u"neu"_s);
    EXPECT_TRUE(Tags(leben).contains(u"bildgeaendert"_s));
}

TEST_P(SyncTabellen, GlobalResetSendetJedesEreignisMitBildMarke)
{
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    ASSERT_TRUE(server.starte(0));
    const Begleiter b(server.port());
    // As the life-cycle editor inserts an event without a picture: no picture mark at all.
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"ohne"_s}, {u"Geaendert"_s, heute()}});
    // alt has both marks at keinDatum(), so outside the reset it is not sent.
    zeile(u"Lebenslauf"_s, {{u"ID"_s, u"alt"_s}, {u"Geaendert"_s, keinDatum()}, {u"BildGeaendert"_s, keinDatum()}});
    // Only ohne is sent, and it has no picture mark, so no bildgeaendert tag appears.
    EXPECT_FALSE(Tags(b.befehl(u"<GetLebenslauf></GetLebenslauf>"_s)).contains(u"bildgeaendert"_s));
    ASSERT_EQ(b.befehl(u"<GlobalReset>1</GlobalReset>"_s), u"<KVX><GlobalResetOK></KVX>"_s);
    const QString alle = b.befehl(u"<GetLebenslauf></GetLebenslauf>"_s);
    // Under the reset both events are sent, and each carries a picture mark, even the one inserted
    // without one.
    EXPECT_EQ(Tags(alle).count(u"id"_s), 2);
    EXPECT_EQ(Tags(alle).count(u"bildgeaendert"_s), 2);
    for (const QString &zeile : alle.split(u"</Zeile>"_s, Qt::SkipEmptyParts))
        if (zeile.contains(u"<id>"_s))
            EXPECT_EQ(GetTeilInhalt(zeile, u"bildgeaendert"), SyncDirekt::LeeresDatum.toString()) << zeile.toStdString();
    sync(u"<GlobalReset>0</GlobalReset>"_s);
}

TEST_P(SyncTabellen, EinWiederholtesFinishSchreibtKeineAlteZeileZurueck)
{
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    ASSERT_TRUE(server.starte(0));
    const Begleiter b(server.port());
    // The companion writes h1 first, then the desktop changes the title.
    ASSERT_EQ(b.befehl(u"<SetHistorie><Zeile><ID>h1</ID><Titel>vom Telefon</Titel></Zeile></SetHistorie>"_s),
              u"<KVX><SetHistorieOK></KVX>"_s);
    ASSERT_TRUE(db().execute(u"update Historie set Titel = ? where ID = ?"_s, {u"am Schreibtisch"_s, u"h1"_s}));
    ASSERT_TRUE(db().commit());
    // A raw Finish sent again is answered with <Fehler>.
    EXPECT_EQ(b.post("<KVX><Finish></KVX>"_ba), "<Fehler>"_ba);
    // The desktop title must remain; nothing from the companion's earlier write is restored.
    EXPECT_EQ(wert(u"Historie"_s, u"h1"_s, u"Titel"_s).toString(), u"am Schreibtisch"_s);
}

// Both suites are named per kind by OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, SyncTabellen, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace

namespace {

// Fixture for starting and stopping the server; it runs on the Local kind only.
class SyncStart : public SyncSammlung
{
};

TEST_P(SyncStart, DerServerFolgtDemSchalterUndMeldetEinenBelegtenPort)
{
    QStringList meldungen;
    // Collects every message the sync code reports, so the test can count them.
    SyncDirekt::Hooks().meldung = [&meldungen](const QString &text) { meldungen.append(text); };
    // Keeps one port in use for the whole test, to be handed to the server later.
    QTcpServer belegt;
    ASSERT_TRUE(belegt.listen(QHostAddress::Any, 0));
    // Takes a port the system hands out and lets it go again when the probe is destroyed on
    // return.
    const quint16 frei = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::Any, 0);
        return probe.serverPort();
    }();
    GlobaleDaten::VorEin->SetPort(QString::number(frei));
    // Starts the server on the port from the settings.
    SyncDirekt::SyncServerRestart(true);
    SyncHttp::Server *server = SyncDirekt::Server();
    ASSERT_TRUE(server && server->laeuft());
    EXPECT_EQ(server->port(), frei);
    // Even a lower-case "get /" request is answered with a 200 status line.
    EXPECT_TRUE(Begleiter(frei).roh({"get / HTTP/1.1\r\n\r\n"_ba}).bytes.startsWith("HTTP/1.1 200 N/A\r\n"));
    SyncDirekt::SyncServerRestart(true); // a restart keeps the one server
    EXPECT_EQ(SyncDirekt::Server(), server);
    EXPECT_TRUE(server->laeuft());
    // A restart with false stops the server without replacing it.
    SyncDirekt::SyncServerRestart(false);
    EXPECT_FALSE(server->laeuft());
    // Starting, restarting and stopping on a free port report nothing.
    EXPECT_TRUE(meldungen.isEmpty());

    // The port already held by belegt cannot be used by the server.
    GlobaleDaten::VorEin->SetPort(QString::number(belegt.serverPort()));
    SyncDirekt::SyncServerRestart(true);
    // The start fails, the server stays stopped, and exactly one message reports the error.
    EXPECT_FALSE(server->laeuft());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().startsWith(u"Beim Starten des Servers ist der Fehler "_s));
    EXPECT_TRUE(meldungen.first().endsWith(u" aufgetreten."_s));
    // The hook captures the local list by reference, so it is cleared before that list goes out of
    // scope.
    SyncDirekt::Hooks().meldung = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Arten, SyncStart, ::testing::Values(DbKind::Local), OffeneSammlung::Name);

} // namespace
