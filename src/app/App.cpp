#include "App.h"

#include <QMainWindow>

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Mac-Quil"));
    setOrganizationName(QStringLiteral("Mac-Quil"));
    setApplicationVersion(QStringLiteral(MQ_VERSION));
}

int App::run()
{
    QMainWindow window;
    window.setWindowTitle(applicationName());
    window.resize(800, 500);
    window.show();
    return exec();
}
