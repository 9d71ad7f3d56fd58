// The private copy of a file being imported, kept in a folder of the
// program's cache: not in the system's temporary folder, which may live in
// memory, so that a large import does not cost its size in memory. While a
// copy lives a lock file beside it names the running process; a start
// removes the copies whose process is gone (killed or crashed), never one a
// running instance is importing from.
#pragma once

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>

class ImportKopie : public QFile
{
public:
    // A new empty copy, open for writing; nothing, with the
    // reason naming the folder, when the folder cannot be made or written.
    static std::unique_ptr<ImportKopie> Neu(QString &fehler);
    // Removes the copy, then its lock.
    ~ImportKopie() override;

    // The reason of the last failed write, naming the folder.
    QString Fehler() const;

    // The folder of the copies in the cache folder; made with mode 0700
    // when it is missing.
    static QString Ordner();
    // Removes the copies (and locks) of runs no longer running.
    static void RaeumeAuf();

    static QString ResOrdnerFehler(); // "The file cannot be copied into the folder ^1.^2"

private:
    ImportKopie(const QString &pfad, std::unique_ptr<QLockFile> sperre);

    std::unique_ptr<QLockFile> m_sperre;
};
