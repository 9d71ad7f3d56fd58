// The state of a sync run between commands: the global reset, and what the
// run sent (change marks with the values they had, tombstones), so that the
// end of the run resets only that and keeps every change the desktop made
// meanwhile for the next run.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace SyncDirekt {

// While on, the Get commands send every row and picture.
bool GlobalReset();
// "1" switches the global reset on, any other text off.
QString SetGlobalReset(const QString &parameter);

// What the run has sent so far.
class LaufProtokoll
{
public:
    // A change mark that went out with this value (only marks that count as set).
    void merkeMarke(QStringView tabelle, QStringView spalte, const QString &id, const QDateTime &wert);
    // A tombstone sent, or written by the run's own deletions.
    void merkeGrabstein(const QString &id);
    // Resets the marks that still hold the sent value and removes the
    // tombstones, in one transaction; false (nothing changed) on failure.
    bool beende();
    void leere();

    qsizetype anzahlMarken() const;
    const QStringList &grabsteine() const { return m_grabsteine; }

private:
    struct Marke {
        QString id;
        QDateTime wert;
    };
    QHash<QString, QList<Marke>> m_marken; // "Tabelle.Spalte"
    QStringList m_grabsteine;
};

LaufProtokoll &Protokoll();

// "SetAktualisieren": ends the run and empties the lookup caches; the reply.
QString SetAktualisieren();

} // namespace SyncDirekt
