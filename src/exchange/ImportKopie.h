// The private copy of a file being imported, kept in a folder of the
// program's cache: not in the system's temporary folder, which may live in
// memory, so that a large import does not cost its size in memory. While a
// copy lives a lock file beside it names the running process; a start
// removes the copies whose process is gone (killed or crashed), never one a
// running instance is importing from. The copy stays open from its first
// byte to its removal, so every pass reads the bytes written, whatever
// becomes of the name in the folder.
#pragma once

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>

class ImportKopie : public QFile
{
public:
    // A new empty copy, open for writing and reading; nothing, with the
    // reason naming the folder, when the folder cannot be made or written.
    static std::unique_ptr<ImportKopie> Neu(QString &fehler);
    // Removes the copy, then its lock.
    ~ImportKopie() override;

    // Whether a write failed, or took fewer bytes than given.
    bool Fehlerhaft() const { return m_voll || error() != QFileDevice::NoError; }
    // The reason of the last failed write, naming the folder.
    QString Fehler() const;

    // The folder of the copies in the cache folder: made when it is missing,
    // and kept the user's alone (mode 0700).
    static QString Ordner();
    // Removes the copies (and locks) of runs no longer running.
    static void RaeumeAuf();

    static QString ResOrdnerFehler(); // "The file cannot be copied into the folder ^1.^2"
    static QString ResKeinPlatz();    // "The file cannot be copied: the folder ^1 has no space left."
    static QString ResFremderOrdner(); // "It belongs to another user."

protected:
    qint64 writeData(const char *daten, qint64 laenge) override;

private:
    ImportKopie(const QString &pfad, std::unique_ptr<QLockFile> sperre);

    std::unique_ptr<QLockFile> m_sperre;
    bool m_voll = false; // the drive took fewer bytes than given
};
