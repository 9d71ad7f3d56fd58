#include "ImportKopie.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <filesystem>
#include <system_error>

#include <unistd.h>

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

// Makes the folder when it is missing. One found already made is taken
// only when it is the user's own, and is closed to everybody else as one
// made here is; false with the reason otherwise.
bool EigenerOrdner(const QString &ordner, QString &grund)
{
    std::error_code fehler;
    std::filesystem::create_directories(std::filesystem::path(ordner.toStdU16String()), fehler);
    if (fehler) {
        grund = QString::fromLocal8Bit(fehler.message());
        return false;
    }
    const QFileInfo info(ordner);
    if (info.ownerId() != uint(::getuid())) {
        grund = ImportKopie::ResFremderOrdner();
        return false;
    }
    constexpr auto andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    constexpr auto eigene = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if ((info.permissions() & andere) || (info.permissions() & eigene) != eigene) {
        QFile zugang(ordner);
        if (!zugang.setPermissions(eigene)) {
            grund = zugang.errorString();
            return false;
        }
    }
    return true;
}

} // namespace

QString ImportKopie::ResOrdnerFehler()
{
    return Lokalisiert("ImportKopie.ResOrdnerFehler", u"The file cannot be copied into the folder ^1.^2"_s);
}

QString ImportKopie::ResKeinPlatz()
{
    return Lokalisiert("ImportKopie.ResKeinPlatz", u"The file cannot be copied: the folder ^1 has no space left."_s);
}

QString ImportKopie::ResFremderOrdner()
{
    return Lokalisiert("ImportKopie.ResFremderOrdner", u"It belongs to another user."_s);
}

QString ImportKopie::Ordner()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/import"_s;
}

std::unique_ptr<ImportKopie> ImportKopie::Neu(QString &fehler)
{
    const QString ordner = Ordner();
    QString grund;
    if (!EigenerOrdner(ordner, grund)) {
        fehler = OrdnerFehler(grund);
        return nullptr;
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
    // Unbuffered: a write the drive cannot take whole fails where it is made.
    if (!kopie->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        fehler = OrdnerFehler(kopie->errorString());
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
    // Qt tells a full drive by a resource error when it took nothing.
    if (m_voll || error() == QFileDevice::ResourceError)
        return StringUtils::ErsetzeText(ResKeinPlatz(), QDir::toNativeSeparators(Ordner()));
    return OrdnerFehler(errorString());
}

qint64 ImportKopie::writeData(const char *daten, qint64 laenge)
{
    const qint64 n = QFile::writeData(daten, laenge);
    // A file on a drive takes fewer bytes than given only when it is full.
    if (n >= 0 && n < laenge)
        m_voll = true;
    return n;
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
