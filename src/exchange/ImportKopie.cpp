#include "ImportKopie.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString KopieEndung = u".xml"_s;
const QString SperrEndung = u".lock"_s;

// Only a lock whose process is gone counts as stale: the age of a lock
// says nothing, an import of a large file may run for minutes.
std::unique_ptr<QLockFile> Sperre(const QString &pfad)
{
    auto sperre = std::make_unique<QLockFile>(pfad);
    sperre->setStaleLockTime(0);
    return sperre;
}

QString OrdnerFehler(const QString &grund)
{
    return StringUtils::ErsetzeText(ImportKopie::ResOrdnerFehler(), QDir::toNativeSeparators(ImportKopie::Ordner()),
                                    grund.isEmpty() ? QString() : u"\r\r"_s + grund);
}

} // namespace

QString ImportKopie::ResOrdnerFehler()
{
    return Lokalisiert("ImportKopie.ResOrdnerFehler", u"The file cannot be copied into the folder ^1.^2"_s);
}

QString ImportKopie::Ordner()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/import"_s;
}

std::unique_ptr<ImportKopie> ImportKopie::Neu(QString &fehler)
{
    const QString ordner = Ordner();
    if (!QFileInfo(ordner).isDir()) {
        if (!QDir().mkpath(ordner)) {
            fehler = OrdnerFehler({});
            return nullptr;
        }
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The lock first and the copy after it: a start that finds a copy
    // without its lock knows that no running process holds it.
    const QString name = QDir(ordner).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto sperre = Sperre(name + SperrEndung);
    if (!sperre->tryLock(0)) {
        fehler = OrdnerFehler({});
        return nullptr;
    }
    std::unique_ptr<ImportKopie> kopie(new ImportKopie(name + KopieEndung, std::move(sperre)));
    if (!kopie->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        fehler = kopie->Fehler();
        return nullptr;
    }
    return kopie;
}

ImportKopie::ImportKopie(const QString &pfad, std::unique_ptr<QLockFile> sperre)
    : QFile(pfad)
    , m_sperre(std::move(sperre))
{
}

ImportKopie::~ImportKopie()
{
    close();
    remove();
    m_sperre->unlock();
}

QString ImportKopie::Fehler() const
{
    return OrdnerFehler(errorString());
}

void ImportKopie::RaeumeAuf()
{
    QDir ordner(Ordner());
    if (!ordner.exists())
        return;
    for (const QString &name : ordner.entryList({u"*"_s + SperrEndung}, QDir::Files)) {
        const auto sperre = Sperre(ordner.filePath(name));
        if (!sperre->tryLock(0))
            continue; // held by a running instance
        ordner.remove(name.chopped(SperrEndung.size()) + KopieEndung);
        sperre->unlock();
    }
    // A copy is made after its lock and removed before it: one without a
    // lock belongs to no running process.
    for (const QString &name : ordner.entryList({u"*"_s + KopieEndung}, QDir::Files)) {
        if (!ordner.exists(name.chopped(KopieEndung.size()) + SperrEndung))
            ordner.remove(name);
    }
}
