#include "ModellEditorFixture.h"

#include <QApplication>
#include <QTest>

void ModellEditorFixture::TearDown()
{
    Schliesse(ModellBearbeiten::Offen());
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect ModellEditorFixture::Ort(ModellBearbeiten *editor, QStringView name, int index)
{
    auto *widget = editor->Hole<QWidget>(name, index);
    if (!widget)
        return {};
    return QRect(widget->mapTo(editor->centralWidget(), QPoint(0, 0)), widget->size());
}

QString ModellEditorFixture::Name(const QObject *steuer)
{
    return steuer ? steuer->objectName() : QStringLiteral("(none)");
}
