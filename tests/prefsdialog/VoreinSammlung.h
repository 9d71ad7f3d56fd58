// The preferences window on a new collection of either kind, with the sync
// server's restarts recorded and the settings table readable as a whole.
#pragma once

#include "RefSammlung.h"

#include <QMap>

#include <functional>

class VoreinMenue;

class VoreinSammlung : public RefSammlung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window built and shown on the collection.
    VoreinMenue *oeffne();
    // Lets a closed window go (its deletion was only posted).
    static void raeume();
    // Every stored setting, "Feld/Nummer" -> Wert, without the record counter.
    QMap<QString, QString> einstellungen();
    // The keys whose rows differ between two snapshots (new, changed or gone).
    static QStringList geaendert(const QMap<QString, QString> &vorher, const QMap<QString, QString> &nachher);
    // Stores a setting as the store does, and forgets the cache.
    void speichere(const QString &feld, const QString &wert, int nummer = 1);
    // Makes every insert into the table fail whose column holds the text
    // (an unreadable test value of our own).
    void sperre(const QString &tabelle, const QString &spalte, const QString &wert);

    QList<bool> m_sync;                 // every restart of the sync server, in order
    std::function<void(bool)> m_syncHook; // runs after recording
};
