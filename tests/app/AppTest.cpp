#include "app/App.h"

#include <gtest/gtest.h>

TEST(App, CarriesProgramName)
{
    EXPECT_EQ(QCoreApplication::applicationName().isEmpty(), false);
}
