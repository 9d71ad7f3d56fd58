// Program entry: creates the application object and runs the event loop.
#include "app/App.h"
#include "core/ZeitUtils.h"

int main(int argc, char **argv)
{
    ZeitUtils::SystemZoneEinmalLesen();
    app application(argc, argv);
    return application.run();
}
