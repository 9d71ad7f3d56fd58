/*
 * Builds a small collection in a fresh database for the model-list tests and removes it again,
 * with helpers to insert rows, answer modal dialogs and read or select the list's rows.
 * SetUpSammlung makes an empty database of the given kind and creates the schema content. It then
 * hands the connection to the global data, keeping a raw pointer in m_db, and inserts default
 * values, categories, three models and M1's dependents before a single commit. TearDown undoes
 * this: window, list services, settings, then the database.
 */
#include "ModellListeFixture.h"

#include "TestSupport.h"
#include "core/GlobaleDaten.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListenModell.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>

using namespace Qt::Literals::StringLiterals;

namespace {

QDateTime Tag(int j, int m, int t)
{
    // Midnight, so the values carry whole days only.
    return QDateTime(QDate(j, m, t), QTime(0, 0));
}

} // namespace

void ModellListeFixture::SetUpSammlung(int kind)
{
    WidgetTest::SetUp();
    WidgetDienste::SetzeVorgaben(&m_vorgaben);
    GlobaleDaten::AutoBeenden = false;
    GlobaleDaten::FensterStatusSpeichern = true;
    m_sammlung = DbTest::LeereDb(kind, m_ordner);
    // Returns without failing when no connection could be made; m_db then stays null, which
    // LoeschenKopierenTest checks.
    if (!m_sammlung.db || !m_sammlung.db->isConnected())
        return;
    ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*m_sammlung.db, kind, DbTest::Zaehler()));
    // The global data owns the connection from here on; m_db only borrows it and is valid until
    // TearDown resets the global.
    GlobaleDaten::Datenbank = std::move(m_sammlung.db);
    m_db = GlobaleDaten::Datenbank.get();
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    // 2048 bytes of 'b', the same bytes for every picture, so tests can compare any picture with
    // m_bild.
    m_bild = QByteArray(2048, 'b');
    const bool pg = kind == DbKind::PostgreSql;
    // On PostgreSQL the column takes the oid of a newly written large object, so each call writes
    // one more object; other kinds take the bytes themselves.
    auto bild = [&] { return pg ? QVariant(qint64(db().largeObjectWrite(m_bild))) : QVariant(m_bild); };

    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"V1"_s}, {u"Art"_s, u"Haendler"_s}, {u"Wert"_s, u"AAA Händler"_s}});
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"V2"_s}, {u"Art"_s, u"Hersteller"_s}, {u"Wert"_s, u"AAA Hersteller"_s}});
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"Z1"_s}, {u"Art"_s, u"Zugbildung"_s}, {u"Wert"_s, u"AAA Zug"_s}});
    Fuege(u"Kategorien"_s, {{u"ID"_s, u"K1"_s}, {u"Nummer"_s, u"N1"_s}, {u"MotherNummer"_s, u"Top"_s},
                            {u"Ebene"_s, 1}, {u"Wert"_s, u"AAA Dampf"_s}});
    // Categories link by Nummer: K2 (N11) hangs under N1 through MotherNummer at level 2.
    Fuege(u"Kategorien"_s, {{u"ID"_s, u"K2"_s}, {u"Nummer"_s, u"N11"_s}, {u"MotherNummer"_s, u"N1"_s},
                            {u"Ebene"_s, 2}, {u"Wert"_s, u"Schlepptender"_s}});

    // M1 refers to V1, V2, N1 and N11 by their codes; serial "099" is the one the deep copy turns
    // into "100".
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}, {u"Haendler"_s, u"V1"_s},
                         {u"Hersteller"_s, u"V2"_s}, {u"Kategorie1"_s, u"N1"_s}, {u"Kategorie2"_s, u"N11"_s},
                         {u"KaufPreis"_s, 125000}, {u"KaufDatum"_s, Tag(2005, 2, 1)}, {u"Laenge"_s, 12.3},
                         {u"Anzahl"_s, 2}, {u"Sound"_s, true}, {u"ErstProduktJahr"_s, 1990},
                         {u"LetztProduktJahr"_s, 10000}, {u"SerienNummer"_s, u"099"_s}, {u"Bild1Pict"_s, bild()},
                         {u"Bild2Pfad"_s, u"/nirgends/b2.png"_s}, {u"ZStellung"_s, Tag(1920, 5, 1)}});
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M2"_s}, {u"Baureihe"_s, u"BR 103"_s}, {u"KaufPreis"_s, 99900},
                         {u"KaufDatum"_s, Tag(1715, 1, 1)}, {u"Laenge"_s, 12.7}, {u"SerienNummer"_s, u"B-117"_s},
                         {u"ZStellung"_s, Tag(1999, 1, 2)}});
    // M3's class holds ', % and _ for the literal search tests.
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M3"_s}, {u"Baureihe"_s, u"O'Neil 50%_x"_s}, {u"KaufDatum"_s, Tag(1998, 3, 4)},
                         {u"SerienNummer"_s, u"117"_s}});

    Fuege(u"Historie"_s, {{u"ID"_s, u"H1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Titel"_s, u"Radsatz"_s}});
    Fuege(u"Historie"_s, {{u"ID"_s, u"H2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Titel"_s, u"Motor"_s}});
    // All three spare parts hang under H1, so deleting or copying M1 moves three rows of
    // ErsatzTeile.
    for (const char16_t *id : {u"E1", u"E2", u"E3"})
        Fuege(u"ErsatzTeile"_s, {{u"ID"_s, QString::fromUtf16(id)}, {u"HistorieID"_s, u"H1"_s},
                                 {u"Anzahl"_s, 1}, {u"Preis"_s, 350}});
    Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Dienststelle"_s, u"Bw Hof"_s},
                            {u"BildPict"_s, bild()}, {u"BildPfad"_s, u"/l1.png"_s}});
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"ZB1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Zug"_s, u"Z1"_s}});
    Fuege(u"Dokumente"_s, {{u"ID"_s, u"D1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Art"_s, 3}, {u"BildPict"_s, bild()},
                           {u"DateiPfadAbs"_s, u"/d1.png"_s}, {u"DateiPfadShell"_s, u"d1.png"_s}});
    Fuege(u"Funktionen"_s, {{u"ID"_s, u"F1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Funktion"_s, u"F0"_s}});
    // One commit for all inserts.
    db().commit();
}

void ModellListeFixture::TearDown()
{
    // Only an open window is closed and its deferred delete flushed.
    if (Modelle *fenster = Modelle::Offen()) {
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Services and settings go before the database they may use; the widget defaults are detached
    // before the base teardown.
    ModellListe::Dienste() = {};
    GlobaleDaten::VorEin.reset();
    GlobaleDaten::Datenbank.reset();
    WidgetDienste::SetzeVorgaben(nullptr);
    WidgetTest::TearDown();
}

void ModellListeFixture::Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
{
    DatabaseRecord zeile;
    for (const auto &[name, wert] : spalten)
        zeile.setColumn(name, wert);
    // A failed ASSERT returns from Fuege only, so the caller goes on; the message carries the
    // database's error text.
    ASSERT_TRUE(db().insertRecord(tabelle, zeile)) << db().errorMessage().toStdString();
}

Modelle *ModellListeFixture::Fenster()
{
    return Modelle::Instanz();
}

void ModellListeFixture::AntworteModal(const QString &knopf)
{
    WennModal([knopf] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The first button whose caption equals the text exactly is clicked; with none, the test
        // is marked failed.
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text() == knopf) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << knopf.toStdString();
    });
}

int ModellListeFixture::Zeile(Modelle *f, const QString &id)
{
    // A linear scan over the listed rows in display order; -1 when no row has the ID.
    for (int r = 0; r < f->GetListAnzahl(); ++r)
        if (f->GetID(r) == id)
            return r;
    return -1;
}

QStringList ModellListeFixture::Ids(Modelle *f)
{
    QStringList ids;
    for (int r = 0; r < f->GetListAnzahl(); ++r)
        ids.append(f->GetID(r));
    return ids;
}

void ModellListeFixture::Waehle(QComboBox *pop, const QString &text)
{
    const int i = pop->findText(text);
    // A missing text fails the test and returns from Waehle only, leaving the pop-up unchanged.
    ASSERT_GE(i, 0) << text.toStdString();
    pop->setCurrentIndex(i);
}

void ModellListeFixture::Markiere(Modelle *f, const QList<int> &zeilen)
{
    // Cleared first so only the given rows end up selected; the Rows flag widens each column-0
    // index to its whole row.
    f->Hauptliste()->clearSelection();
    for (int r : zeilen)
        f->Hauptliste()->selectionModel()->select(f->ListenModell()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
