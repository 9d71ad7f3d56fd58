// A fresh local database with an empty table Voreinstellung as the open
// collection, and a settings store over it.
#pragma once

#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test gets a new temporary folder holding Trains.rsd and installs it as
// GlobaleDaten::Datenbank. TearDown runs before the members are destroyed, so the global
// connection is closed before ordner removes the folder.
class EinstellungenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        auto db = Connection::createLocal(QDir(ordner.path()).filePath(QStringLiteral("Trains.rsd")));
        ASSERT_TRUE(db->createDatabaseFile());
        ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE Voreinstellung (Feld VarChar, Nummer Integer, Wert VarChar)")));
        ASSERT_TRUE(db->commit());
        GlobaleDaten::Datenbank = std::move(db);
    }
    void TearDown() override { GlobaleDaten::Datenbank.reset(); }

    // Each row is committed at once. A failed ASSERT here leaves only this helper, so the calling
    // test continues.
    void zeile(const QString &feld, int nummer, const QString &wert)
    {
        ASSERT_TRUE(GlobaleDaten::Datenbank->execute(
            QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, ?, ?)"), {feld, nummer, wert}));
        ASSERT_TRUE(GlobaleDaten::Datenbank->commit());
    }
    // Returns every matching Wert in select order. The list is empty when there is no row or the
    // select failed.
    QStringList werteInTabelle(const QString &feld, int nummer = 1)
    {
        QStringList werte;
        auto zeilen = GlobaleDaten::Datenbank->select(
            QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = ? AND Nummer = ?"), {feld, nummer});
        for (; zeilen && !zeilen->eof(); zeilen->moveNext())
            werte << zeilen->text(QStringLiteral("Wert"));
        return werte;
    }

    QTemporaryDir ordner;
    Voreinstellungen store;
};

