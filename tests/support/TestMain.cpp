// Test entry: one QApplication for every test of an executable, offscreen
// unless the caller chose another platform, with a fixed font.
#include "TestSupport.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto &factory = TestSupport::applicationFactory();
    std::unique_ptr<QApplication> app = factory ? factory(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // What the program keeps in its cache (copies of imported files, ...)
    // goes to a scratch folder, never into the user's cache.
    const TestSupport::EigenerCache cache;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
