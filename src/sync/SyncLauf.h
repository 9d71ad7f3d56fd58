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
    // The run begins with its first command, unless it has begun already.
    void beginne();
    // A change mark that went out with this value (only marks that count as
    // set). Only a mark older than the run's beginning is remembered, so
    // that an edit of the desktop during the run, which may write the same
    // value (a server keeps the day of a mark, not its time), is kept for
    // the next run rather than reset.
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
    bool vorDemLauf(const QDateTime &wert) const;

    QDateTime m_beginn; // to the second; invalid until the first command
    QHash<QString, QList<Marke>> m_marken; // "Tabelle.Spalte"
    QStringList m_grabsteine;
};

LaufProtokoll &Protokoll();

// "SetAktualisieren": ends the run and empties the lookup caches; the reply.
QString SetAktualisieren();

} // namespace SyncDirekt
