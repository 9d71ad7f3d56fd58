// Helpers shared by the tests: scratch folders and the PostgreSQL test server.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace TestSupport {

// Settings of the PostgreSQL test server from the environment (MQ_PG_*).
struct PgSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// The test server's settings, or nothing when none is configured. Under CI a
// missing server is a failure of the calling test, never a skip.
std::optional<PgSettings> pgSettings();

// True when running under CI (the CI variable is set).
bool underCi();

// A test executable that needs its own application class registers a
// factory before main runs (from a static initializer in one of its
// sources); the others get a plain QApplication.
// Points the cache folder (XDG_CACHE_HOME) into a scratch folder of its
// own for the object's life, so a test never touches the user's cache.
class EigenerCache
{
public:
    EigenerCache();
    ~EigenerCache();
    EigenerCache(const EigenerCache &) = delete;
    EigenerCache &operator=(const EigenerCache &) = delete;

private:
    QTemporaryDir m_ordner;
    QByteArray m_vorher;
};

using ApplicationFactory = std::function<std::unique_ptr<QApplication>(int &argc, char **argv)>;
bool setApplicationFactory(ApplicationFactory factory);
const ApplicationFactory &applicationFactory();

} // namespace TestSupport

// Skips the current test when no PostgreSQL test server is configured, except
// under CI, where that fails it.
#define MQ_REQUIRE_PG(settingsVar)                                                         \
    auto settingsVar##Opt = TestSupport::pgSettings();                                     \
    if (!settingsVar##Opt) {                                                               \
        if (TestSupport::underCi())                                                        \
            FAIL() << "CI is set but no PostgreSQL test server is configured (MQ_PG_*)";   \
        GTEST_SKIP() << "no PostgreSQL test server configured (MQ_PG_HOST etc.)";          \
    }                                                                                      \
    const TestSupport::PgSettings &settingsVar = *settingsVar##Opt
