// Models and their pictures in both directions.
#include "Begleiter.h"
#include "SyncSammlung.h"

#include "sync/SyncBilder.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncFormat.h"
#include "sync/SyncServer.h"

#include "db/BildSpeicher.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <QBuffer>

using namespace Qt::Literals::StringLiterals;
using SyncDirekt::GetTeilInhalt;

namespace {

// Runs each test on every database kind given at the end of the file. It adds two helpers: one
// builds picture fields as the companion sends them, and one stores pictures as the editor does.
class SyncModelle : public SyncSammlung
{
protected:
    QString bildText(int breite, int hoehe)
    {
        // A JPEG of a test picture as base64 text, the form of a received picture field.
        QByteArray jpeg = Hilfsroutinen::KodiereBild(TestBild(breite, hoehe), "JPEG");
        return QString::fromLatin1(jpeg.toBase64());
    }
    // Stores a picture in a model's slot as the editor does, then sets its mark.
    void speichereBild(const QString &id, int slot, const QVariant &marke)
    {
        auto rs = db().select(u"select * from Modelle where ID = ?"_s, {id});
        ASSERT_TRUE(rs && !rs->eof());
        rs->edit();
        const QString bild = u"Bild"_s + QString::number(slot);
        // Writes the picture columns of slot "Bild<slot>" and then its mark. The commit makes both
        // visible to the sync commands.
        ASSERT_TRUE(Hilfsroutinen::SchreibeBildSpalten(*rs, bild, TestBild(400, 300)));
        rs->setField(bild + "Geaendert"_L1, marke);
        ASSERT_TRUE(rs->update());
        ASSERT_TRUE(db().commit());
    }
};

// One changed row gives one row element with 67 tags in a fixed order. Integer fields are cut
// toward zero: Laenge 16.5 goes as "16" and Anzug -3.7 as "-3", while Leistung keeps 16.5. Empty
// categories go as "-undefined-", unset dates as the 1970 epoch, and unset flags as "0". Notes go
// unescaped.
TEST_P(SyncModelle, ZeilenFolgeUndKodierungen)
{
    zeile(u"Modelle"_s, {{u"ID"_s, u"m1"_s}, {u"Geaendert"_s, heute()}, {u"Laenge"_s, 16.5},
                        {u"Leistung"_s, 16.5}, {u"Anzug"_s, -3.7}, {u"KaufPreis"_s, -250}, {u"Baujahr"_s, 10000},
                        {u"Kategorie1"_s, u"10000"_s}, {u"Kategorie3"_s, u""_s}, {u"NotizPlain"_s, u"a<b\r\n&c"_s},
                        {u"NotizStyled"_s, u"{\\rtf1 x}"_s}, {u"Beleuchtung"_s, true}, {u"Hersteller"_s, u"v7"_s},
                        {u"Bild1Geaendert"_s, heute()}});
    const QString antwort = sync(u"<GetModelle></GetModelle>"_s);
    ASSERT_TRUE(antwort.startsWith(u"<KVX><Zeile><id>m1</id><abnahme>1970-01-01 00:00:00 +0000</abnahme>"_s));
    ASSERT_TRUE(antwort.endsWith(u"</zstellung></Zeile></KVX>"_s));
    const QStringList tags = Tags(antwort);
    EXPECT_EQ(tags.size(), 67);
    // Each pair must be adjacent in this order, which is not alphabetical.
    for (const auto &[vor, nach] : {std::pair{"geschwindigkeit3", "gesellschaft"}, {"gesellschaft", "geschwindigkeitart1"},
                                    {"kaufdatum", "katalogpreis"}, {"liefernr", "leistung"}})
        EXPECT_EQ(tags.indexOf(QString::fromUtf8(vor)) + 1, tags.indexOf(QString::fromUtf8(nach))) << vor;
    const struct {
        const char *tag;
        const char *wert;
    } felder[] = {
        {"laenge", "16"},      {"leistung", "16.5"},     {"anzug", "-3"},       {"kaufpreis", "-250"},
        {"baujahr", "10000"},  {"erstbaujahr", "0"},     {"kategorie1", "10000"}, {"kategorie3", "-undefined-"},
        {"kategorie5", "-undefined-"}, {"kaufdatum", "1970-01-01 00:00:00 +0000"}, {"notiz", "a<b\r\n&c"},
        {"beleuchtung", "1"},  {"sound", "0"},           {"hersteller", "v7"},  {"gewicht", "0"},
    };
    for (const auto &f : felder)
        EXPECT_EQ(GetTeilInhalt(antwort, QString::fromUtf8(f.tag)), QString::fromUtf8(f.wert)) << f.tag;
    // Change marks, processing marks, the styled note and all picture fields never go out with the
    // rows.
    for (const char *nie : {"geaendert", "eingearbeitet", "notizstyled", "bild1geaendert", "bild1bin"})
        EXPECT_FALSE(tags.contains(QString::fromUtf8(nie))) << nie;
}

TEST_P(SyncModelle, AuswahlNachMarkeUndGlobalReset)
{
    // Only marks from 1716-01-01 on count as changed. 1715-12-31, the no-date value and NULL do
    // not. The reply lists "10" before "9", in text order of ID.
    const QList<std::pair<const char *, QVariant>> modelle = {
        {"9", heute()},
        {"10", QDateTime(QDate(1716, 1, 1), QTime(0, 0))},
        {"2", QDateTime(QDate(1715, 12, 31), QTime(12, 0))},
        {"3", keinDatum()},
        {"4", QVariant()},
    };
    for (const auto &[id, marke] : modelle)
        zeile(u"Modelle"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Geaendert"_s, marke}});
    const auto ids = [](const QString &antwort) {
        QStringList gesendet;
        for (const QString &zeile : antwort.split(u"</Zeile>"_s, Qt::SkipEmptyParts))
            if (const QString id = GetTeilInhalt(zeile, u"id"); !id.isEmpty())
                gesendet.append(id);
        return gesendet;
    };
    EXPECT_EQ(ids(sync(u"<GetModelle></GetModelle>"_s)), (QStringList{u"10"_s, u"9"_s}));
    EXPECT_EQ(sync(u"<GlobalReset>1</GlobalReset>"_s), u"<KVX><GlobalResetOK></KVX>"_s);
    // Under the global reset every row goes out, and the command word is matched in any case.
    EXPECT_EQ(ids(sync(u"<getmodelle></getmodelle>"_s)), (QStringList{u"10"_s, u"2"_s, u"3"_s, u"4"_s, u"9"_s}));
    sync(u"<GlobalReset>true</GlobalReset>"_s);
    db().execute(u"delete from Modelle"_s);
    db().commit();
    // An empty table still gives the envelope.
    EXPECT_EQ(sync(u"<GetModelle></GetModelle>"_s), u"<KVX></KVX>"_s);
}

TEST_P(SyncModelle, GanzeZahlenKommenOhneVerlustDerNachkommastellenZurueck)
{
    zeile(u"Modelle"_s, {{u"ID"_s, u"m1"_s}, {u"Geaendert"_s, heute()}, {u"Laenge"_s, 16.5}, {u"Gewicht"_s, 80.25},
                        {u"Anzug"_s, 12.5}, {u"Anzahl"_s, 3}, {u"SerienNummer"_s, u"S1"_s}, {u"Baujahr"_s, 1990}});
    const QString gesendet = sync(u"<GetModelle></GetModelle>"_s);
    // Skips "<KVX>" (5 characters) and "</KVX>" (6), 11 in all.
    const QString zeilen = gesendet.mid(5, gesendet.size() - 11); // without the envelope
    // The rows come back with Laenge "16", yet 16.5 stays. A received whole number equal to the
    // cut stored value keeps the stored fraction.
    ASSERT_EQ(sync("<SetModelle>"_L1 + zeilen + "</SetModelle>"_L1), u"<KVX><SetModelleOK></KVX>"_s);
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"m1"_s, u"Laenge"_s).toDouble(), 16.5);
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"m1"_s, u"Gewicht"_s).toDouble(), 80.25);
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"m1"_s, u"Anzug"_s).toDouble(), 12.5);

    // Changed on the companion: the new value; a fraction in an Integer column is cut.
    ASSERT_EQ(sync(u"<SetModelle><Zeile><ID>m1</ID><Laenge>17</Laenge><Gewicht>0.75</Gewicht><Anzahl>2.5</Anzahl>"
                   "</Zeile></SetModelle>"_s),
              u"<KVX><SetModelleOK></KVX>"_s);
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"m1"_s, u"Laenge"_s).toDouble(), 17.0);
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"m1"_s, u"Gewicht"_s).toDouble(), 0.75);
    // Anzahl 2.5 becomes 2.
    EXPECT_EQ(wert(u"Modelle"_s, u"m1"_s, u"Anzahl"_s).toInt(), 2);
    // Columns whose fields were not sent keep their values.
    EXPECT_EQ(wert(u"Modelle"_s, u"m1"_s, u"SerienNummer"_s).toString(), u"S1"_s);
    EXPECT_EQ(wert(u"Modelle"_s, u"m1"_s, u"Baujahr"_s).toInt(), 1990);
}

// A long command reads the stored rows of many received rows at once: a key
// sent twice must see what its first row stored, a new one as much as an old one.
TEST_P(SyncModelle, EinSchluesselZweimalImSelbenBefehl)
{
    zeile(u"Modelle"_s, {{u"ID"_s, u"alt"_s}, {u"Laenge"_s, 16.5}, {u"SerienNummer"_s, u"S1"_s}});
    QString zeilen = u"<Zeile><ID>alt</ID><Laenge>17</Laenge></Zeile><Zeile><ID>neu</ID><Baureihe>a</Baureihe>"
                     "<Laenge>18.5</Laenge></Zeile><Zeile><ID>alt</ID><Laenge>16</Laenge></Zeile>"
                     "<Zeile><ID>neu</ID><Hersteller>x</Hersteller><Laenge>18</Laenge></Zeile>"_s;
    // 155 rows with 152 distinct keys: alt, neu and f0 to f149, with f3 again at the end.
    for (int i = 0; i < 150; ++i) // rows of other shapes, and a key again far behind
        zeilen += "<Zeile><ID>f"_L1 + QString::number(i) + "</ID><Anzahl>"_L1 + QString::number(i) + "</Anzahl>"_L1
            + (i % 2 ? "<Hersteller>h</Hersteller>"_L1 : ""_L1) + "</Zeile>"_L1;
    zeilen += u"<Zeile><ID>f3</ID><Anzahl>7</Anzahl></Zeile>"_s;
    ASSERT_EQ(sync("<SetModelle>"_L1 + zeilen + "</SetModelle>"_L1), u"<KVX><SetModelleOK></KVX>"_s);
    // alt's second row compares 16 with the 17 its first row stored, so 16 replaces it. Compared
    // with the 16.5 from before the command, 16 would have kept 16.5.
    EXPECT_EQ(anzahl(u"Modelle"_s), 152);
    // 16 against the 17 the first row stored, not the 16.5 before the command: 16.
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"alt"_s, u"Laenge"_s).toDouble(), 16.0);
    EXPECT_EQ(wert(u"Modelle"_s, u"alt"_s, u"SerienNummer"_s).toString(), u"S1"_s);
    // Inserted by its first row, updated by its second: the fraction of the first stays.
    EXPECT_EQ(wert(u"Modelle"_s, u"neu"_s, u"Baureihe"_s).toString(), u"a"_s);
    EXPECT_EQ(wert(u"Modelle"_s, u"neu"_s, u"Hersteller"_s).toString(), u"x"_s);
    // neu's second row sends 18, the cut of the stored 18.5, so 18.5 stays.
    EXPECT_DOUBLE_EQ(wert(u"Modelle"_s, u"neu"_s, u"Laenge"_s).toDouble(), 18.5);
    EXPECT_EQ(wert(u"Modelle"_s, u"f3"_s, u"Anzahl"_s).toInt(), 7);
    // f3's late row changes only Anzahl; its Hersteller from the odd index stays. Even indexes
    // never had one, so f148's stays empty.
    EXPECT_EQ(wert(u"Modelle"_s, u"f3"_s, u"Hersteller"_s).toString(), u"h"_s);
    EXPECT_EQ(wert(u"Modelle"_s, u"f149"_s, u"Anzahl"_s).toInt(), 149);
    EXPECT_EQ(wert(u"Modelle"_s, u"f148"_s, u"Hersteller"_s).toString(), u""_s);
}

TEST_P(SyncModelle, EmpfangeneModelleNeuUndGeaendert)
{
    zeile(u"Modelle"_s, {{u"ID"_s, u"alt"_s}, {u"Geaendert"_s, heute()}, {u"NotizStyled"_s, u"{\\rtf1 x}"_s},
                        {u"Baureihe"_s, u"V 100"_s}, {u"Kategorie2"_s, u"20"_s}, {u"Beleuchtung"_s, true}});
    // The first row maps "-UNDEFINED-" to empty and "ja" to false, and stores the note with its
    // entities decoded. A row with an empty ID is passed over. The empty row ends the list, so
    // "danach" is never read.
    const QString antwort = sync(
        u"<SetModelle><Zeile><ID>alt</ID><Kategorie2>-UNDEFINED-</Kategorie2><Beleuchtung>ja</Beleuchtung>"
        "<Notiz>n&#60;1&#62;</Notiz></Zeile><Zeile><id></id><baureihe>leer</baureihe></Zeile>"
        "<Zeile><id>neu's</id><Baureihe>BR &#38; 50</Baureihe><Hersteller>h&#38;1</Hersteller>"
        "<KaufDatum>2020-05-06 07:08:09 +0000</KaufDatum><KaufPreis>12.50</KaufPreis></Zeile>"
        "<Zeile></Zeile><Zeile><id>danach</id></Zeile></SetModelle>"_s);
    EXPECT_EQ(antwort, u"<KVX><SetModelleOK></KVX>"_s);
    EXPECT_EQ(anzahl(u"Modelle"_s), 2); // the row without ID and the rows after the empty one are passed over
    const struct {
        const char *id;
        const char *spalte;
        QVariant erwartet;
    } faelle[] = {
        {"alt", "Kategorie2", u""_s},          {"alt", "Beleuchtung", false},
        {"alt", "NotizPlain", u"n<1>"_s},      {"alt", "NotizStyled", u""_s},
        {"alt", "Baureihe", u"V 100"_s},       {"neu's", "Baureihe", u"BR & 50"_s},
        {"neu's", "Hersteller", u"h&#38;1"_s}, {"neu's", "KaufPreis", 12},
        {"neu's", "Baujahr", 10000},           {"neu's", "Kategorie1", u""_s},
        {"neu's", "Abnahme", QDateTime(keinDatum(), QTime(0, 0))},
        {"neu's", "KaufDatum", QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9))},
        {"neu's", "Bild3Geaendert", QDateTime(keinDatum(), QTime(0, 0))},
    };
    for (const auto &f : faelle) {
        const QVariant ist = wert(u"Modelle"_s, QString::fromUtf8(f.id), QString::fromUtf8(f.spalte));
        if (f.erwartet.typeId() == QMetaType::QDateTime) // a server keeps the day only
            EXPECT_EQ(ist.toDateTime().date(), f.erwartet.toDateTime().date()) << f.id << " " << f.spalte;
        else
            EXPECT_EQ(ist.toString(), f.erwartet.toString()) << f.id << " " << f.spalte;
    }
    // Received rows get the no-date mark and today's Eingearbeitet, so GetModelle sends nothing
    // back.
    for (const char *id : {"alt", "neu's"}) {
        EXPECT_EQ(wert(u"Modelle"_s, QString::fromUtf8(id), u"Geaendert"_s).toDateTime().date(), keinDatum());
        EXPECT_EQ(wert(u"Modelle"_s, QString::fromUtf8(id), u"Eingearbeitet"_s).toDateTime().date(),
                  QDate::currentDate());
    }
    EXPECT_EQ(sync(u"<GetModelle></GetModelle>"_s), u"<KVX></KVX>"_s); // nothing bounces back
}

TEST_P(SyncModelle, BildAnfrageSlotFuerSlot)
{
    // Changed the day before the run, so that its end resets them.
    const QDateTime gestern = heute().addDays(-1);
    // Slots 2 and 4 have only a mark; slots 1 and 3 also have a picture.
    zeile(u"Modelle"_s, {{u"ID"_s, u"m1"_s}, {u"Bild2Geaendert"_s, gestern}, {u"Bild4Geaendert"_s, gestern}});
    speichereBild(u"m1"_s, 1, gestern);
    speichereBild(u"m1"_s, 3, gestern);
    const QString anfrage = u"<GetModellBild><ID>m1</ID></GetModellBild>"_s;
    const QString antwort = sync(anfrage);
    // Per slot, picture data comes only where a picture is stored, and a mark comes for each
    // changed slot. The 400x300 picture goes out as 260x195.
    EXPECT_EQ(Tags(antwort), (QStringList{u"bild1bin"_s, u"bild1geaendert"_s, u"bild2geaendert"_s, u"bild3bin"_s,
                                          u"bild3geaendert"_s, u"bild4geaendert"_s}));
    EXPECT_EQ(SyncDirekt::Text2Bild(GetTeilInhalt(antwort, u"bild1bin")).size(), QSize(260, 195));
    // An unknown or absent ID gives an empty envelope.
    EXPECT_EQ(sync(u"<GetModellBild><ID>fehlt</ID></GetModellBild>"_s), u"<KVX></KVX>"_s);
    EXPECT_EQ(sync(u"<GetModellBild></GetModellBild>"_s), u"<KVX></KVX>"_s);

    // Ending the run clears what counts as changed, so the same request then sends nothing.
    ASSERT_EQ(sync(u"<SetAktualisieren></SetAktualisieren>"_s), u"<KVX><SetAktualisierenOK></KVX>"_s);
    EXPECT_EQ(sync(anfrage), u"<KVX></KVX>"_s);
    sync(u"<GlobalReset>1</GlobalReset>"_s);
    const QString alle = sync(anfrage);
    EXPECT_EQ(Tags(alle).size(), 6);
    // After the run, slot 2's mark goes out as LeeresDatum under the global reset.
    EXPECT_EQ(GetTeilInhalt(alle, u"bild2geaendert"), SyncDirekt::LeeresDatum.toString());
    // A mark without a value is not sent, also under the global reset; a year before 1715 is.
    db().execute(u"update Modelle set Bild1Geaendert = NULL, Bild2Geaendert = ?"_s,
                 {QDateTime(QDate(1700, 3, 1), QTime(0, 0))});
    db().commit();
    sync(u"<GlobalReset>0</GlobalReset>"_s);
    EXPECT_EQ(Tags(sync(anfrage)), QStringList{u"bild2geaendert"_s});
}

TEST_P(SyncModelle, EmpfangeneBilderOhneRueckprall)
{
    zeile(u"Modelle"_s, {{u"ID"_s, u"m1"_s}, {u"SerienNummer"_s, u"1"_s}});
    speichereBild(u"m1"_s, 1, QVariant(keinDatum()));
    speichereBild(u"m1"_s, 3, QVariant(keinDatum()));
    const QString bild = bildText(640, 480);
    // m1's row deletes slot 1 with the delete mark in any case, stores a picture in slot 2, leaves
    // slot 3 unsent, gives slot 4 text that is no picture, and changes SerienNummer. m2 does not
    // exist yet and is created with pictures in slots 1 and 3.
    ASSERT_EQ(sync("<SetModelle><Zeile><ID>m1</ID><Bild1Bin><del></Bild1Bin><Bild2Bin>"_L1 + bild
                   + "</Bild2Bin><Bild4Bin>kein Bild</Bild4Bin><SerienNummer>2</SerienNummer></Zeile>"
                     "<Zeile><ID>m2</ID><Bild1Bin><Del></Bild1Bin><Bild3Bin>"_L1
                   + bild + "</Bild3Bin></Zeile></SetModelle>"_L1),
              u"<KVX><SetModelleOK></KVX>"_s);
    auto rs = db().select(u"select * from Modelle where ID = ?"_s, {u"m1"_s});
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*rs, u"Bild1"_s, false).isNull());
    // Received pictures are stored at full size, 640x480, not reduced.
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild2"_s, false).size(), QSize(640, 480));
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild3"_s, false).size(), QSize(400, 300)); // empty field: kept
    // Text that is no picture leaves the slot without a picture.
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*rs, u"Bild4"_s, false).isNull());
    EXPECT_EQ(rs->text(u"SerienNummer"_s), u"2"_s);
    rs = db().select(u"select * from Modelle where ID = ?"_s, {u"m2"_s});
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*rs, u"Bild1"_s, false).isNull());
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild3"_s, false).size(), QSize(640, 480));
    // The stored pictures count as the companion's: the next run sends neither rows nor pictures.
    EXPECT_EQ(sync(u"<GetModelle></GetModelle>"_s), u"<KVX></KVX>"_s);
    for (const char *id : {"m1", "m2"})
        EXPECT_EQ(sync("<GetModellBild><ID>"_L1 + QString::fromUtf8(id) + "</ID></GetModellBild>"_L1),
                  u"<KVX></KVX>"_s);
}

TEST_P(SyncModelle, EinEmpfangenesBildHatKeineDatenInSeinenMarken)
{
    // A server in this thread on port 0, where the system picks the port. Begleiter waits on the
    // event loop, so the server keeps serving.
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    ASSERT_TRUE(server.starte(0));
    const Begleiter b(server.port());
    zeile(u"Modelle"_s, {{u"ID"_s, u"alt"_s}});
    const QString bild = bildText(320, 240);
    // 4096-byte chunks split each base64 picture over many Content posts.
    ASSERT_EQ(b.befehl("<SetModelle><Zeile><ID>neu</ID><Bild2Bin>"_L1 + bild
                           + "</Bild2Bin></Zeile><Zeile><ID>alt</ID><Bild3Bin>"_L1 + bild
                           + "</Bild3Bin></Zeile></SetModelle>"_L1,
                       4096),
              u"<KVX><SetModelleOK></KVX>"_s);
    for (const char *id : {"neu", "alt"}) {
        auto rs = db().select(u"select * from Modelle where ID = ?"_s, {QString::fromUtf8(id)});
        ASSERT_TRUE(rs && !rs->eof());
        EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, qstrcmp(id, "neu") == 0 ? u"Bild2"_s : u"Bild3"_s, false).size(), QSize(320, 240));
        // The row counts as processed today.
        EXPECT_EQ(rs->date(u"Eingearbeitet"_s).date(), QDate::currentDate()) << id;
    }
    // For the new row, no slot's marks carry a date, not even those of the slot that got a
    // picture. The existing row's processing mark on slot 3 carries none either.
    for (int slot = 1; slot <= 4; ++slot)
        for (const char *marke : {"Eingearbeitet", "Geaendert"}) {
            const QString spalte = u"Bild%1"_s.arg(slot) + QString::fromUtf8(marke);
            EXPECT_EQ(wert(u"Modelle"_s, u"neu"_s, spalte).toDateTime().date(), keinDatum()) << spalte.toStdString();
        }
    EXPECT_EQ(wert(u"Modelle"_s, u"alt"_s, u"Bild3Eingearbeitet"_s).toDateTime().date(), keinDatum());
}

// Runs every SyncModelle test once per database kind, named by OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, SyncModelle, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
