/*
 * Reads the PostgreSQL test settings and the CI flag from the environment, points XDG_CACHE_HOME
 * at a temporary folder for the life of an EigenerCache, and keeps the registered application
 * factory in one static.
 */
#include "TestSupport.h"

#include <QFile>

namespace TestSupport {

std::optional<PgSettings> pgSettings()
{
    if (qEnvironmentVariableIsEmpty("MQ_PG_HOST"))
        return std::nullopt;
    PgSettings s;
    s.host = qEnvironmentVariable("MQ_PG_HOST");
    // An unset or non-numeric port reads as 0 and becomes 5432.
    s.port = qEnvironmentVariableIntValue("MQ_PG_PORT");
    if (s.port == 0)
        s.port = 5432;
    s.database = qEnvironmentVariable("MQ_PG_DB", QStringLiteral("mq_test"));
    s.user = qEnvironmentVariable("MQ_PG_USER", QStringLiteral("mq_test"));
    s.password = qEnvironmentVariable("MQ_PG_PASSWORD");
    return s;
}

bool underCi()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

EigenerCache::EigenerCache()
    : m_vorher(qgetenv("XDG_CACHE_HOME"))
{
    // Changed only after the old value is saved; the destructor puts it back, or unsets the
    // variable when m_vorher is null.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_ordner.path()));
}

EigenerCache::~EigenerCache()
{
    if (m_vorher.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", m_vorher);
}

namespace {
ApplicationFactory &factory()
{
    // A static inside a function exists before first use, so a registration from another file's
    // static initializer finds it whatever the start-up order.
    static ApplicationFactory f;
    return f;
}
} // namespace

bool setApplicationFactory(ApplicationFactory f)
{
    factory() = std::move(f);
    return true;
}

const ApplicationFactory &applicationFactory()
{
    return factory();
}

} // namespace TestSupport
