#include "TestSupport.h"

namespace TestSupport {

std::optional<PgSettings> pgSettings()
{
    if (qEnvironmentVariableIsEmpty("MQ_PG_HOST"))
        return std::nullopt;
    PgSettings s;
    s.host = qEnvironmentVariable("MQ_PG_HOST");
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

namespace {
ApplicationFactory &factory()
{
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
