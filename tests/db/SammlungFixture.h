// A fixture over both real kinds that creates one new collection per kind
// and shares it between the tests that only read it.
#pragma once

#include "DbTestHilfen.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

class SammlungFixture : public ::testing::TestWithParam<int>
{
public:
    static std::string Name(const ::testing::TestParamInfo<int> &info)
    {
        return info.param == DbKind::PostgreSql ? "PostgreSql" : "Sqlite";
    }

protected:
    void SetUp() override;
    static void TearDownTestSuite() { sammlungen().clear(); }

    Connection &db() { return *sammlungen()[GetParam()].db; }

private:
    static std::map<int, DbTest::LeereDatenbank> &sammlungen();
};
