// Creating a new collection database.
#include "DBAnlegen.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "sql/Connection.h"
#include "db/DBAktualisieren.h"
#include "db/Datenbank.h"
#include "db/Schema.h"
#include "sql/TransactionScope.h"
#include "db/Vorgabelisten.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace DBAnlegen {

namespace {

// The canonical form of a path that may not exist yet.
QString Kanonisch(const QString &pfad)
{
    const QFileInfo datei(pfad);
    const QString ordner = QFileInfo(datei.absolutePath()).canonicalFilePath();
    return ordner.isEmpty() ? datei.absoluteFilePath() : ordner + u'/' + datei.fileName();
}

bool IstOffeneDatenbank(const QString &pfad)
{
    const Connection *offen = GlobaleDaten::Datenbank.get();
    if (!offen || offen->kind() != DbKind::Local || !offen->isConnected())
        return false;
    return Kanonisch(offen->path()) == Kanonisch(pfad);
}

// A name that no file has yet, in the folder of the path; empty when the
// folder takes no new file.
QString FreierNameNeben(const QString &pfad)
{
    QTemporaryFile platz(pfad + QStringLiteral(".XXXXXX"));
    platz.setAutoRemove(false);
    if (!platz.open())
        return QString();
    const QString name = platz.fileName();
    platz.close();
    QFile::remove(name);
    return name;
}

// Removes the half-made file unless creation completed, also when a quit
// request unwinds the creation.
class HalbeDatei
{
public:
    explicit HalbeDatei(QString pfad)
        : m_pfad(std::move(pfad))
    {
    }
    ~HalbeDatei()
    {
        if (!m_pfad.isEmpty())
            QFile::remove(m_pfad);
    }
    void behalten() { m_pfad.clear(); }

private:
    QString m_pfad;
};

} // namespace

QString ResDBName()
{
    return Lokalisiert("app.ResDBName", QStringLiteral("Trains.rsd"));
}

QString ResAnlegeFehler()
{
    return Lokalisiert("app.ResAnlegeFehler", QStringLiteral("Imposible to create database"));
}

QString ResDateiOffen()
{
    return Lokalisiert("app.ResDateiOffen",
                       QStringLiteral("This database is open. Please choose another name for the new database."));
}

QString Meldung(Ergebnis ergebnis)
{
    switch (ergebnis) {
    case Ergebnis::Fehler:
        return ResAnlegeFehler();
    case Ergebnis::DateiOffen:
        return ResDateiOffen();
    case Ergebnis::Ok:
    case Ergebnis::DateiNichtAngelegt:
        break;
    }
    return QString();
}

bool LegeInhaltAn(Connection &db, int kind, const IdQuelle &neueId)
{
    // One transaction keeps a failed creation from leaving half a collection
    // behind. Every step still runs after a failure, so the log shows the
    // first error of each.
    TransactionScope scope(&db);
    if (!Schema::ErstelleSchema(db, kind))
        scope.setFailed();
    if (!Vorgabelisten::VorgabeInit(db, neueId))
        scope.setFailed();
    if (!DBAktualisieren::SchreibeDBSchema(db))
        scope.setFailed();
    return scope.end();
}

Ergebnis LegeDateiAn(const QString &pfad, int kind, const IdQuelle &neueId)
{
    if (IstOffeneDatenbank(pfad))
        return Ergebnis::DateiOffen;
    // Built beside the target under a name of its own and moved over it only
    // when complete: a failed creation neither leaves half a collection behind
    // nor loses the file it was to replace (the save dialog asked about that).
    const QString neu = FreierNameNeben(pfad);
    if (neu.isEmpty())
        return Ergebnis::DateiNichtAngelegt;
    HalbeDatei halb(neu);
    {
        const std::unique_ptr<Connection> db = Connection::createLocal(neu);
        if (!db->createDatabaseFile())
            return Ergebnis::DateiNichtAngelegt;
        const bool ok = LegeInhaltAn(*db, kind, neueId);
        db->close();
        if (!ok)
            return Ergebnis::Fehler;
    }
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(pfad).constData()) != 0)
        return Ergebnis::DateiNichtAngelegt;
    halb.behalten();
    return Ergebnis::Ok;
}

Ergebnis NeueLokaleDatenbank(const QString &pfad, int kind, const IdQuelle &neueId)
{
    const Ergebnis ergebnis = LegeDateiAn(pfad, kind, neueId);
    if (ergebnis != Ergebnis::Ok)
        return ergebnis;
    std::unique_ptr<Connection> db = Connection::createLocal(pfad);
    if (!db->connect())
        return Ergebnis::DateiNichtAngelegt;
    GlobaleDaten::Datenbank = std::move(db);
    GlobaleDaten::DatenbankPfad = QFileInfo(pfad).absoluteFilePath();
    return Ergebnis::Ok;
}

} // namespace DBAnlegen
