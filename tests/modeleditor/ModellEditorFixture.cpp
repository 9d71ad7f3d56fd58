/*
 * Drives the model editor in tests on top of the model-list collection. SetUpEditor builds the
 * collection and binds the editor to the list. The helpers reach the editor through its shared
 * instance or through the list's Change and Insert buttons. TearDown closes any open editor,
 * resets the editor's services and then runs the list fixture's teardown, in that order.
 */
#include "ModellEditorFixture.h"

#include "modeleditor/ModellEditorDienste.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

void ModellEditorFixture::SetUpEditor(int kind)
{
    // SetUpSammlung returns early without failing when the database cannot be connected, so the
    // binding still runs in that case.
    SetUpSammlung(kind);
    ModellEditor::VerbindeModellListe();
}

void ModellEditorFixture::TearDown()
{
    // The editor goes before the services and before the list fixture drops the database and the
    // list window.
    Schliesse(ModellBearbeiten::Offen());
    ModellEditor::Dienste() = {};
    ModellListeFixture::TearDown();
}

ModellBearbeiten *ModellEditorFixture::Editor()
{
    return ModellBearbeiten::Instanz();
}

ModellBearbeiten *ModellEditorFixture::ZeigeEditor()
{
    ModellBearbeiten *editor = Editor();
    editor->show();
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return editor;
}

void ModellEditorFixture::Schliesse(ModellBearbeiten *editor)
{
    if (!editor)
        return;
    editor->close();
    // Deletes what close scheduled right now rather than at the next event loop turn, so the next
    // test starts without this widget.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect ModellEditorFixture::Ort(ModellBearbeiten *editor, QStringView name, int index)
{
    // Hole may return null for an unknown name or index, which gives an empty rectangle.
    auto *widget = editor->Register().Hole<QWidget>(name, index);
    if (!widget)
        return {};
    // Mapped into the central widget, so the rectangle does not depend on the window frame or the
    // menu bar.
    return QRect(widget->mapTo(editor->centralWidget(), QPoint(0, 0)), widget->size());
}

ModellBearbeiten *ModellEditorFixture::Aendere(const QString &id)
{
    Modelle *liste = Fenster();
    const int zeile = Zeile(liste, id);
    EXPECT_GE(zeile, 0) << id.toStdString();
    liste->Hauptliste()->selectRow(zeile);
    liste->AendernKnopf()->click();
    // Whatever editor the click left open, possibly null.
    return ModellBearbeiten::Offen();
}

ModellBearbeiten *ModellEditorFixture::Neu()
{
    Fenster()->EinfuegenKnopf()->click();
    return ModellBearbeiten::Offen();
}

QString ModellEditorFixture::Name(const QObject *steuer)
{
    // A null control still prints readably in a failure message.
    return steuer ? steuer->objectName() : QStringLiteral("(none)");
}
