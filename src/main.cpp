// Program entry: creates the application object and runs the event loop.
#include "app/App.h"

int main(int argc, char **argv)
{
    app application(argc, argv);
    return application.run();
}
