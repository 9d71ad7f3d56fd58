// The event wrapper: a quit request ends a handler silently, any other
// exception reaches the handler of unhandled exceptions exactly once.
#include "core/DoEvents.h"
#include "core/EventWrapper.h"
#include "core/QuitRequest.h"

#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Quit is reset before and after each test; gemeldet collects what the unhandled-exception handler
// receives, and schritte records how far a handler ran.
class EventWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quit::Reset();
        EventWrapper::SetUnhandledHandler([this](const QString &message) { gemeldet.append(message); });
    }
    void TearDown() override
    {
        EventWrapper::SetUnhandledHandler({});
        Quit::Reset();
    }

    QStringList gemeldet;
    QStringList schritte;
};

TEST_F(EventWrapperTest, QuitRequestEndsTheHandlerSilently)
{
    const auto tief = [this] {
        schritte << QStringLiteral("tief");
        Quit::Request();
        schritte << QStringLiteral("nach quit");
    };
    // Quit::Request leaves both the rest of tief and the enclosing lambda, so only "tief" is
    // recorded; Run returns false, but nothing is reported.
    EXPECT_FALSE(EventWrapper::Run([&] {
        tief();
        schritte << QStringLiteral("nach tief");
    }));
    EXPECT_EQ(schritte, QStringList{QStringLiteral("tief")});
    EXPECT_TRUE(Quit::Requested());
    EXPECT_TRUE(gemeldet.isEmpty());
}

TEST_F(EventWrapperTest, ExceptionsAreReportedOnceWithTheirMessage)
{
    EXPECT_FALSE(EventWrapper::Run([] { throw std::runtime_error("kaputt"); }));
    // An exception with no message, such as an int, is reported as an empty string; only the run
    // that throws nothing returns true.
    EXPECT_FALSE(EventWrapper::Run([] { throw 42; }));
    EXPECT_TRUE(EventWrapper::Run([] {}));
    EXPECT_EQ(gemeldet, (QStringList{QStringLiteral("kaputt"), QString()}));
}

TEST_F(EventWrapperTest, NestedWrappersReportOnlyAtTheInnermost)
{
    // The inner Run catches the exception, so the outer one sees none and there is one report.
    EventWrapper::Run([] {
        EventWrapper::Run([] { throw std::logic_error("innen"); });
    });
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("innen")});
}

TEST_F(EventWrapperTest, AFailingReportNeverEscapes)
{
    // A handler that throws is caught inside Run, which still returns false and leaves a quit
    // requested; a handler that itself requests a quit ends the same way.
    EventWrapper::SetUnhandledHandler([](const QString &) { throw std::runtime_error("again"); });
    EXPECT_FALSE(EventWrapper::Run([] { throw std::runtime_error("first"); }));
    EXPECT_TRUE(Quit::Requested());
    Quit::Reset();
    EventWrapper::SetUnhandledHandler([](const QString &) { Quit::Request(); });
    EXPECT_FALSE(EventWrapper::Run([] { throw std::runtime_error("first"); }));
    EXPECT_TRUE(Quit::Requested());
}

TEST_F(EventWrapperTest, GuardedSlotRunsThroughTheWrapper)
{
    QObject sender;
    // Guard wraps the slot so the exception thrown while setObjectName emits its signal goes
    // through the wrapper and is reported.
    QObject::connect(&sender, &QObject::objectNameChanged, EventWrapper::Guard([] { throw std::runtime_error("slot"); }));
    sender.setObjectName(QStringLiteral("x"));
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("slot")});
}

TEST_F(EventWrapperTest, DoEventsEndsALoopAfterAQuitRequest)
{
    int zeilen = 0;
    EventWrapper::Run([&] {
        // RequestQuietly at pass 3 makes a later DoEvents end the loop before 1000 passes, and
        // because it is quiet nothing is reported.
        for (; zeilen < 1000; ++zeilen) {
            if (zeilen == 3)
                Quit::RequestQuietly();
            QThread::msleep(zeilen == 3 ? 60 : 0);
            DoEvents();
        }
    });
    EXPECT_LT(zeilen, 1000);
    EXPECT_TRUE(gemeldet.isEmpty());
}

} // namespace
