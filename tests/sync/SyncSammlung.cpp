/*
 * Sets up each test with an open collection and its sync state forgotten both before and after,
 * and gives helpers that insert a committed row, read back one column or a row count, and list a
 * reply's tags.
 */
#include "SyncSammlung.h"

#include "sync/SyncDirekt.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

void SyncSammlung::SetUp()
{
    OffeneSammlung::SetUp();
    // Forgotten after the collection opens, so no state from an earlier test carries in.
    SyncDirekt::Vergiss();
}

void SyncSammlung::TearDown()
{
    // The reverse order of SetUp.
    SyncDirekt::Vergiss();
    OffeneSammlung::TearDown();
}

QString SyncSammlung::sync(const QString &befehl)
{
    return SyncDirekt::Synchronisiere(befehl);
}

void SyncSammlung::zeile(const QString &tabelle, const QList<std::pair<QString, QVariant>> &spalten)
{
    DatabaseRecord r;
    for (const auto &[spalte, inhalt] : spalten)
        r.setColumn(spalte, inhalt);
    ASSERT_TRUE(db().insertRecord(tabelle, r)) << db().errorMessage().toStdString();
    ASSERT_TRUE(db().commit());
}

QVariant SyncSammlung::wert(const QString &tabelle, const QString &id, const QString &spalte)
{
    // Table and column names are the tests' own.
    const QList<QVariantList> zeilen =
        DbTest::Zeilen(db(), "select "_L1 + spalte + " from "_L1 + tabelle + " where ID = ?"_L1, {id});
    // With no row this is a null QVariant; with several, only the first counts.
    return zeilen.isEmpty() ? QVariant() : zeilen.first().value(0);
}

int SyncSammlung::anzahl(const QString &tabelle)
{
    return DbTest::Anzahl(db(), "select count(*) from "_L1 + tabelle);
}

QStringList Tags(const QString &text)
{
    // Only lowercase letters and digits match, and closing tags never do: "<a><b1></b1>" gives a,
    // b1.
    static const QRegularExpression tag(u"<([a-z0-9]+)>"_s);
    QStringList tags;
    for (auto it = tag.globalMatch(text); it.hasNext();)
        tags.append(it.next().captured(1));
    return tags;
}
