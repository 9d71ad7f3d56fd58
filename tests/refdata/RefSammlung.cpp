/*
 * Base fixture for the reference-data tests, run once per database kind given by the test
 * parameter. SetUp builds an empty database of that kind, fills it with the program's content and
 * installs it in GlobaleDaten, together with the connection data, fresh preferences and an empty
 * category buffer, because the code under test reads them there. TearDown clears those globals
 * again and closes and drops the connection and the server. The helpers insert and commit rows,
 * count rows, list tombstones and make the database refuse one value, all through db(), which only
 * works between SetUp and TearDown.
 */
#include "RefSammlung.h"

#include "TestSupport.h"

#include "core/GlobaleDaten.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"

void RefSammlung::SetUp()
{
    WidgetTest::SetUp();
    MQ_KIND_VORAUSSETZUNG(GetParam());
    auto leer = DbTest::LeereDb(GetParam(), m_ordner);
    ASSERT_TRUE(leer.db && leer.db->isConnected());
    // The server is kept in the fixture so it lives as long as the test; it is set only for server
    // kinds, and the else branch below covers the file-based kind.
    m_server = std::move(leer.server);
    ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*leer.db, GetParam(), DbTest::Zaehler()));
    GlobaleDaten::Datenbank = std::move(leer.db);
    GlobaleDaten::DatenbankTyp = GetParam();
    // The connection data of the open collection, as the program keeps it.
    if (m_server) {
        GlobaleDaten::DatenbankHost = m_server->host();
        GlobaleDaten::DatenbankPort = m_server->port();
        GlobaleDaten::DatenbankName = m_server->name();
    } else {
        GlobaleDaten::DatenbankPfad = m_ordner.filePath(QStringLiteral("Test.rsd"));
    }
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    // A previous test may have left entries here or changed the flag, so both are reset.
    GlobaleDaten::KategorienPuffer.clear();
    GlobaleDaten::FensterStatusSpeichern = true;
}

void RefSammlung::TearDown()
{
    GlobaleDaten::DatenbankPfad.clear();
    GlobaleDaten::DatenbankHost.clear();
    GlobaleDaten::DatenbankPort = 0;
    GlobaleDaten::DatenbankName.clear();
    GlobaleDaten::VorEin.reset();
    // The connection is closed before it is released, and the server goes only after that, since
    // the connection may still talk to it.
    if (GlobaleDaten::Datenbank)
        GlobaleDaten::Datenbank->close();
    GlobaleDaten::Datenbank.reset();
    m_server.reset();
    WidgetTest::TearDown();
}

Connection &RefSammlung::db()
{
    // No check: calling this before SetUp or after TearDown dereferences an empty pointer.
    return *GlobaleDaten::Datenbank;
}

void RefSammlung::fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
{
    DatabaseRecord satz;
    for (const auto &[name, wert] : spalten)
        satz.setColumn(name, wert);
    // A failed ASSERT only leaves this helper, with the database's error text in the message; each
    // inserted row is committed at once.
    ASSERT_TRUE(db().insertRecord(tabelle, satz)) << db().errorMessage().toStdString();
    db().commit();
}

int RefSammlung::anzahl(const QString &sql, const QVariantList &params)
{
    return DbTest::Anzahl(db(), sql, params);
}

QStringList RefSammlung::grabsteine(const QString &tabelle)
{
    QStringList ids;
    // Sorting by LoeschID gives tests a stable order to compare against.
    for (const QVariantList &zeile :
         DbTest::Zeilen(db(), QStringLiteral("select LoeschID from Geloescht where LoeschTabelle = ? order by LoeschID"),
                        {tabelle}))
        ids.append(zeile.value(0).toString());
    return ids;
}

void RefSammlung::sperreWert(const QString &wert)
{
    // Only our own fixed text goes into the statement.
    Q_ASSERT(wert == u"Fehler");
    // Both branches make an insert of Wert 'Fehler' fail; the check constraint on PostgreSQL also
    // refuses updates, while the trigger only fires on insert.
    if (istPostgres())
        db().execute(QStringLiteral("alter table Vorgabewerte add constraint keinfehler check (Wert <> 'Fehler')"));
    else
        db().execute(QStringLiteral("create trigger keinfehler before insert on Vorgabewerte when new.Wert = 'Fehler' "
                                    "begin select raise(abort, 'refused'); end"));
    db().commit();
}
