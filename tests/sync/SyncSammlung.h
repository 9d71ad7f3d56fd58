// A new collection of either kind as the open database, the sync state
// forgotten, and small helpers to put rows in and read columns back.
#pragma once

#include "OffeneSammlung.h"

#include <QDateTime>
#include <QVariant>

#include <utility>

class SyncSammlung : public OffeneSammlung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The reply to one command text.
    static QString sync(const QString &befehl);
    // Inserts a row and commits.
    void zeile(const QString &tabelle, const QList<std::pair<QString, QVariant>> &spalten);
    // One column of the row with that ID (null when there is none).
    QVariant wert(const QString &tabelle, const QString &id, const QString &spalte);
    int anzahl(const QString &tabelle);

    static QDateTime heute() { return QDateTime(QDate::currentDate(), QTime(10, 30, 0)); }
    static QDate keinDatum() { return QDate(1715, 1, 1); }
};

// The tags of a reply's fields in their order.
QStringList Tags(const QString &text);
