// The real save dialog as a user types into it: the filter's extension is
// added to a bare name, and a name with double quotes is taken as typed.
#include "widgets/DialogDienst.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Types the name into the open save dialog and presses Save.
QString SpeichereAls(const QString &ordner, const QString &getippt)
{
    QTimer::singleShot(0, [getippt] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *feld = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_NE(feld, nullptr);
        feld->setText(getippt);
        QMetaObject::invokeMethod(dialog, "accept"); // the Save button
        if (dialog->isVisible())
            dialog->reject(); // refused: end the test's dialog all the same
    });
    QtDialogDienst dialoge;
    return dialoge.DateiSichern(nullptr, QString(), QDir(ordner).filePath(u"Trains.rsd"_s),
                                u"Database (*.rsd)"_s);
}

TEST(QtDialogDienst, SaveDialogAddsTheExtensionAndTakesTheNameAsTyped)
{
    QTemporaryDir ordner;
    const std::pair<QString, QString> faelle[] = {
        {u"Sammlung"_s, u"Sammlung.rsd"_s},
        {u"Sammlung.rsd"_s, u"Sammlung.rsd"_s},
        {u"Bob's \"DB\""_s, u"Bob's \"DB\".rsd"_s},
        {u"\"Alt\" und \"Neu\".rsd"_s, u"\"Alt\" und \"Neu\".rsd"_s},
    };
    for (const auto &[getippt, datei] : faelle)
        EXPECT_EQ(SpeichereAls(ordner.path(), getippt), QDir(ordner.path()).filePath(datei)) << getippt.toStdString();
}

} // namespace
