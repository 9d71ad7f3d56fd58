// The record editors over the model-list tests' collection, with more
// default values and dependent rows, a stand-in for the model editor's lists
// and a record of the log lines.
#pragma once

#include "ModellListeFixture.h"

#include "subeditors/SubEditorDienste.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>

class DatensatzEditor;

class SubEditorFixture : public ModellListeFixture
{
protected:
    void SetUpSammlung(int kind);
    void SetUp() override { SetUpSammlung(DbKind::Local); }
    void TearDown() override;

    // The model editor's lists as the editors see them.
    QMap<SubEditoren::ModellListe, QStringList> m_listen;
    int m_aktualisiert = 0;
    int m_geschlossen = 0;
    QStringList m_log;

    // One column of the row with that ID.
    QVariant Wert(const QString &tabelle, const QString &id, const QString &spalte);
    // Answers the next modal dialog with the button of that caption, after
    // running the action on the dialog.
    static void AntworteModal(const QString &knopf, std::function<void(QWidget *)> vorher = {});
    static void SchliesseAlle();
};
