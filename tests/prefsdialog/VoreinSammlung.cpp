/*
 * Sets up and tears down the fixture for the preferences window. SetUp pins the date format, sets
 * a signing key and records the sync server's restarts in m_sync. TearDown deletes any open window
 * and undoes these steps. Helpers read the settings table as a Feld/Nummer map, compare two such
 * maps, store a setting through the store, and make inserts of a given value fail.
 */
#include "VoreinSammlung.h"

#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "modellist/ModellListeDienste.h"
#include "prefsdialog/VoreinMenue.h"
#include "update/VersionsSignatur.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void VoreinSammlung::SetUp()
{
    RefSammlung::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    BenutzerEinstellungen::VergissLaufwerte(); // nothing the user chose in an earlier test
    // A fixed date format: without a row the store derives one on first read.
    speichere(u"DatumFormat"_s, u"0"_s);
    // The window as a released copy shows it: one that can check for updates.
    VersionsSignatur::SetzeSchluessel(QByteArray(32, 'k'));
    // Each restart is appended to m_sync before m_syncHook runs, so a hook sees its own call
    // already recorded.
    ModellListe::Dienste().SyncServerRestart = [this](bool starten) {
        m_sync.append(starten);
        if (m_syncHook)
            m_syncHook(starten);
    };
}

void VoreinSammlung::TearDown()
{
    // Offen() may be null when no window is open; deleting null does nothing.
    delete VoreinMenue::Offen();
    raeume();
    ModellListe::Dienste().SyncServerRestart = nullptr;
    VersionsSignatur::SetzeSchluessel({});
    RefSammlung::TearDown();
}

VoreinMenue *VoreinSammlung::oeffne()
{
    VoreinMenue *fenster = VoreinMenue::Instanz();
    fenster->show();
    return fenster;
}

void VoreinSammlung::raeume()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QMap<QString, QString> VoreinSammlung::einstellungen()
{
    QMap<QString, QString> zeilen;
    // Keys read like "DatumFormat/1".
    for (const QVariantList &z : DbTest::Zeilen(db(), u"select Feld, Nummer, Wert from Voreinstellung"_s))
        if (z[0].toString() != u"LastUniqueID")
            zeilen.insert(z[0].toString() + u'/' + z[1].toString(), z[2].toString());
    return zeilen;
}

QStringList VoreinSammlung::geaendert(const QMap<QString, QString> &vorher, const QMap<QString, QString> &nachher)
{
    // With vorher {A/1:x, B/1:y} and nachher {A/1:z, C/1:w}, the result is [A/1, B/1, C/1]; the
    // second loop adds only keys absent from nachher, so no key appears twice.
    QStringList schluessel;
    for (auto it = nachher.begin(); it != nachher.end(); ++it)
        if (!vorher.contains(it.key()) || vorher.value(it.key()) != it.value())
            schluessel.append(it.key());
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
        if (!nachher.contains(it.key()))
            schluessel.append(it.key());
    schluessel.sort();
    return schluessel;
}

void VoreinSammlung::speichere(const QString &feld, const QString &wert, int nummer)
{
    // ASSERT_TRUE leaves only this helper on failure; ResetPuffer drops cached values so the next
    // read sees the row.
    ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(feld, nummer, wert));
    GlobaleDaten::VorEin->ResetPuffer();
}

void VoreinSammlung::sperre(const QString &tabelle, const QString &spalte, const QString &wert)
{
    // Only our own fixed names go into the statement.
    Q_ASSERT(wert == u"Fehler" && (tabelle == u"Voreinstellung" || tabelle == u"ListenAusgabe"));
    // On Postgres a not-valid check constraint leaves existing rows unchecked; locally a
    // before-insert trigger aborts the insert. Both are committed at once.
    if (istPostgres())
        db().execute(u"alter table "_s + tabelle + u" add constraint keinfehler check ("_s + spalte
                     + u" <> 'Fehler') not valid"_s);
    else
        db().execute(u"create trigger keinfehler"_s + tabelle + u" before insert on "_s + tabelle + u" when new."_s
                     + spalte + u" = 'Fehler' begin select raise(abort, 'refused'); end"_s);
    db().commit();
}
