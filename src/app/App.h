// The application object: owns the Qt application and the event loop.
#pragma once

#include <QApplication>

class App : public QApplication
{
    Q_OBJECT
public:
    App(int &argc, char **argv);
    int run();
};
