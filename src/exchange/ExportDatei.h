// The files an export writes: a text file through QSaveFile (UTF-8, or bytes
// the caller encoded), checked on every write and replaced only when whole;
// JPEG pictures; and file names made from record IDs, which the companion
// chooses, so they can never leave the export folder.
//
// A file reaches the disk as it is put in place, or, for an export of many
// small files (the HTML site: a page per record, two pictures per picture),
// with the whole folder at the end (ExportDatei::SichereOrdner): one sync
// of the file system instead of one per file, which costs milliseconds each.
// Such a file that does not exist yet is created under its own name and
// removed again when it fails; only one that exists already is written
// beside it and put in its place, so an old file is replaced only when whole
// while a new site pays one creation per file, not a creation and a rename.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringBuilder>
#include <QStringEncoder>
#include <QStringView>

class OrdnerSchreiber;
class QImage;

enum class Sichern { Sofort, MitOrdner };

class TextAusgabe
{
public:
    explicit TextAusgabe(const QString &pfad, Sichern sichern = Sichern::Sofort);
    // The text is kept and handed to the writer as a whole when closed; the
    // writer's failure shows in Schliesse (for that or a later file).
    TextAusgabe(const QString &pfad, OrdnerSchreiber &schreiber);
    ~TextAusgabe();
    TextAusgabe(const TextAusgabe &) = delete;
    TextAusgabe &operator=(const TextAusgabe &) = delete;

    // False once opening or a write failed; later writes do nothing then.
    bool ok() const { return m_ok; }
    void Schreibe(QStringView text);
    // The text and a line end ("\n").
    void Zeile(QStringView text);
    template <typename A, typename B> void Schreibe(const QStringBuilder<A, B> &text) { Schreibe(QString(text)); }
    template <typename A, typename B> void Zeile(const QStringBuilder<A, B> &text) { Zeile(QString(text)); }
    void SchreibeBytes(const QByteArray &bytes);
    // Writes what is left and puts the file in place; false (and the old
    // file untouched) when anything failed.
    bool Schliesse();
    // The file's path and, after a failure, the system's reason.
    QString Pfad() const { return m_pfad; }
    QString Fehler() const { return m_fehler; }

private:
    void Leere();
    // The bytes to the file as the way of saving writes them.
    void Uebergib(QByteArrayView bytes);
    // Sichern::MitOrdner: opens the target if it is new, else a new file
    // beside it (m_teil), put in its place when whole.
    bool OeffneDirekt();
    bool OeffneTeil();
    bool SchreibeDirekt(const char *daten, qsizetype laenge);
    bool SchliesseDirekt();
    void Verwirf();

    QString m_pfad;
    Sichern m_sichern;
    QSaveFile m_datei; // Sichern::Sofort
    int m_fd = -1;     // Sichern::MitOrdner
    OrdnerSchreiber *m_schreiber = nullptr;
    QString m_teil;    // the file beside the target, empty when the target is written itself
    QByteArray m_puffer;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QString m_fehler;
    bool m_ok = false;
};

namespace ExportDatei {

// The ID with every character outside ASCII letters, digits, ".", "_" and
// "-" percent-encoded (UTF-8), and "." or ".." alone encoded as well; so the
// result names a file in the folder and two IDs never share a name.
QString SichereId(const QString &id);
// stamm + SichereId(id) + endung; "/" of the stem (a translation's) is encoded too.
QString Name(const QString &stamm, const QString &id, const QString &endung);

// Writes the picture as a JPEG file of that name in the folder. False with
// the reason when it cannot be encoded or written.
bool SchreibeJpeg(const QString &ordner, const QString &name, const QImage &bild, QString *fehler,
                  Sichern sichern = Sichern::Sofort);
// Writes the bytes as a file of that name in the folder.
bool SchreibeBytes(const QString &ordner, const QString &name, const QByteArray &bytes, QString *fehler,
                   Sichern sichern = Sichern::Sofort);
// Brings what was written into the folder with Sichern::MitOrdner to the disk.
bool SichereOrdner(const QString &ordner, QString *fehler);

// The text as markup content: "&", "<", ">" and every character outside
// ASCII as the numeric reference of its code point (one for a character
// outside the BMP), each line end (CR, LF, CR LF) as `zeilenEnde`, or, when
// that is null, tab, CR and LF each as its reference; other control
// characters (C0, DEL, C1), lone surrogates and U+FFFE, U+FFFF dropped.
QString Referenziert(const QString &text, QStringView zeilenEnde);

// "The file ^1 cannot be written: ^2": the message of a failed export.
QString ResSchreibFehler();
QString SchreibFehler(const QString &pfad, const QString &grund);

} // namespace ExportDatei

// The file names one export has used, so that names that would coincide
// ("Live" + model 1 + row 23 and model 12 + row 3) get "_" and a counter.
class NamensRegister
{
public:
    // The name, or the name with "_2", "_3" ... before the extension when
    // taken; the answer is taken from then on.
    QString Frei(const QString &name);

private:
    QSet<QString> m_vergeben;
};
