// A sync server in a process of its own over the collection file given as
// its argument, for the tests that kill it: prints its port, then serves.
#include "db/Datenbank.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncServer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    GlobaleDaten::Datenbank = Connection::createLocal(QString::fromLocal8Bit(argv[1]));
    if (!GlobaleDaten::Datenbank->connect())
        return 3;
    SyncHttp::Server server(SyncDirekt::BearbeiteParamter);
    if (!server.starte(0))
        return 4;
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
