// The model editor over the model-list tests' collection: built, shown and
// closed again by each test, with helpers to reach its controls.
#pragma once

#include "ModellListeFixture.h"

#include "modeleditor/ModellBearbeiten.h"

#include <QPointer>

class ModellEditorFixture : public ModellListeFixture
{
protected:
    void TearDown() override;
    // With the editor's services bound to the model list, on either kind.
    void SetUpEditor(int kind);

    // The editor, built and opened (hidden).
    ModellBearbeiten *Editor();
    // The editor shown and active, so that the focus moves.
    ModellBearbeiten *ZeigeEditor();
    // Closes the editor and lets it be deleted.
    static void Schliesse(ModellBearbeiten *editor);
    // The control's rectangle in the content area's coordinates.
    static QRect Ort(ModellBearbeiten *editor, QStringView name, int index = -1);
    // The list's Change on the model's row, and its Insert.
    ModellBearbeiten *Aendere(const QString &id);
    ModellBearbeiten *Neu();
    // The name of a control as the tests write it ("Hoechst(2)").
    static QString Name(const QObject *steuer);
};
