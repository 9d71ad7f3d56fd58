// A small collection for the model-list tests, made by the real schema
// creation on SQLite (or on the PostgreSQL test server), with settings,
// formats and dialogs that never block.
#pragma once

#include "DbTestHilfen.h"
#include "TestSupport.h"
#include "WidgetTestHilfen.h"

#include "sql/Connection.h"
#include "widgets/DBVorgabeQuelle.h"

#include <QTemporaryDir>

class Modelle;
class QComboBox;

// Three models: "M1" with every kind of dependent row and pictures, "M2"
// without dependents, "M3" whose class holds ', % and _.
class ModellListeFixture : public WidgetTest
{
protected:
    void SetUpSammlung(int kind);
    void SetUp() override { SetUpSammlung(DbKind::Local); }
    void TearDown() override;

    Connection &db() { return *m_db; }
    int Anzahl(const QString &sql, const QVariantList &werte = {}) { return DbTest::Anzahl(db(), sql, werte); }
    void Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten);
    // The main window, opened on the collection.
    Modelle *Fenster();
    // Answers the next modal dialog with the button of that caption.
    static void AntworteModal(const QString &knopf);

    // The row of a model in the list, -1 when it is not listed.
    static int Zeile(Modelle *f, const QString &id);
    // The model IDs of the list's rows, top to bottom.
    static QStringList Ids(Modelle *f);
    // Chooses the pop-up's row of that text.
    static void Waehle(QComboBox *pop, const QString &text);
    // Selects exactly these rows.
    static void Markiere(Modelle *f, const QList<int> &zeilen);

    QByteArray m_bild;
    DBVorgabeQuelle m_vorgaben;
    DbTest::LeereDatenbank m_sammlung;
    Connection *m_db = nullptr;
    QTemporaryDir m_ordner;
};
