#include "core/events/AbstractEventDispatcher.h"
#include "core/notifications/Notifications.h"
#include "core/services/ServiceProvider.h"
#include "core/util/MessageThreadCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lullspan::MessageThreadCheckTest
{
namespace
{
// What the recording handler saw; written by the calling thread, read after
// it was joined.
std::vector<std::string> wrongCalls;

void record (const char* file, int line)
{
    wrongCalls.push_back (std::string (file) + ":" + std::to_string (line));
}

// Installs the recording handler for one test and puts the previous back.
struct RecordingHandler
{
    RecordingHandler()
    {
        wrongCalls.clear();
        previous = MessageThreadCheck::setHandler (&record);
    }
    ~RecordingHandler() { MessageThreadCheck::setHandler (previous); }

    MessageThreadCheck::Handler previous;
};

void onOtherThread (const std::function<void()>& f)
{
    std::thread thread (f);
    thread.join();
}

TEST (MessageThreadCheck, OnlyCallsOffTheMessageThreadReachTheHandler)
{
    // The test binary's main thread runs the message manager.
    struct Case
    {
        const char* name;
        bool otherThread;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "the message thread", false, {} },
        { "another thread", true, { "Entry.cpp:12" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordingHandler handler;
        bool onMessageThread = false;
        const auto call = [&onMessageThread]
        {
            onMessageThread = MessageThreadCheck::isMessageThread();
            MessageThreadCheck::check ("Entry.cpp", 12);
        };
        if (c.otherThread)
            onOtherThread (call);
        else
            call();
        EXPECT_EQ (onMessageThread, ! c.otherThread);
        EXPECT_EQ (wrongCalls, c.expected);
    }
}

TEST (MessageThreadCheck, ReplacingTheHandlerHandsBackThePreviousOneAndNullRestoresTheDefault)
{
    const auto original = MessageThreadCheck::setHandler (&record);
    EXPECT_EQ (original, &MessageThreadCheck::abortOnWrongThread);
    EXPECT_EQ (MessageThreadCheck::setHandler (nullptr), &record);
    EXPECT_EQ (MessageThreadCheck::setHandler (original), &MessageThreadCheck::abortOnWrongThread);
}

TEST (MessageThreadCheckDeathTest, TheDefaultHandlerNamesTheEntryPointAndStops)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH (onOtherThread ([] { MessageThreadCheck::check ("Entry.cpp", 12); }),
                  "Entry.cpp:12: called off the message thread");
}

// The entry points of a message-thread-only class carry the check in the
// builds that compile it in (debug and sanitizer builds).
TEST (MessageThreadCheck, AMessageThreadOnlyClassReportsACallerOnAnotherThread)
{
    if (! LULLSPAN_THREAD_CHECKS)
        GTEST_SKIP() << "thread checks are compiled out of this build";

    ServiceProvider provider;
    EventDispatcher dispatcher;
    provider.addServiceRef<AbstractEventDispatcher> (ServiceDomain::Shared, dispatcher);
    ProductNotifications notifications (provider);
    notifications.setCreator (1, [] { return std::make_unique<Notification> (1, 0); });

    RecordingHandler handler;
    notifications.show (1); // the right thread: nothing to report
    EXPECT_TRUE (wrongCalls.empty());

    onOtherThread ([&notifications] { notifications.hide (1); });
    ASSERT_EQ (wrongCalls.size(), 1u);
    EXPECT_NE (wrongCalls.front().find ("Notifications.cpp:"), std::string::npos) << wrongCalls.front();
}
} // namespace
} // namespace lullspan::MessageThreadCheckTest
