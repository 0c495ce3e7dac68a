/*
 * Tests when the update check contacts the service and what it stores afterwards. Most tests use
 * ScriptedUpdateCheck: it stops the clock and replaces the exchange with a fixed result, and
 * work() is called directly on the test thread. The tests then read back the stored preferences
 * (last check time, Y/N outcome flag, last message) and count the posted update events. The last
 * two tests run a real UpdateCheck on its own thread against a local HTTP server, with a product
 * information provider registered. Loops that go through several cases build fresh test services
 * for each case, so stored preferences never pass from one case to the next.
 */
#include "core/events/Event.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "online/UpdateCheck.h"
#include "online/support/AnswerBodies.h"
#include "online/support/LocalHttpServer.h"
#include "online/support/OnlineTestServices.h"

#include <gtest/gtest.h>

namespace lullspan::UpdateCheckTestCases
{
namespace
{
using Status = WebThread::Status;
// The fixed clock value that every ScriptedUpdateCheck reports. The stored times in the interval
// cases are written relative to it.
constexpr juce::int64 now = 1700000000;

// An update check whose exchange answers from a script and whose clock
// stands still.
class ScriptedUpdateCheck : public UpdateCheck
{
public:
    explicit ScriptedUpdateCheck (const ServiceProvider& serviceProvider, Result answer = { Status::Ok, "" })
        : UpdateCheck (serviceProvider), scripted (std::move (answer))
    {
        // With a frozen clock, the stored time after a check must equal now exactly.
        setClock ([] { return now; });
    }

    // Replaces the network exchange. It records how often it was called and with what, then
    // returns the scripted result.
    Result performAction (const juce::String& action, const Parameters& parameters) override
    {
        ++exchanges;
        lastAction = action;
        lastParameters = parameters;
        return scripted;
    }

    Result scripted;
    int exchanges = 0;
    juce::String lastAction;
    Parameters lastParameters;
};

class UpdateCheckTest : public ::testing::Test
{
protected:
    juce::String read (const PreferenceKey& key) { return Preferences::readString (services.getApplicationId(), key); }
    void write (const PreferenceKey& key, const juce::String& value) { Preferences::writeString (services.getApplicationId(), key, value); }

    // Counts only action-kind UpdateMessage events, so other posted events do not change the
    // count.
    int updateEvents()
    {
        int count = 0;
        for (const auto& posted : services.getEvents().getPosted())
            if (posted.id == EventId::UpdateMessage && posted.kind == Event::ActionKind)
                ++count;
        return count;
    }

    test::OnlineTestServices services;
};

TEST_F (UpdateCheckTest, ChecksOnlyWhenTheIntervalOfTheLastOutcomeHasPassed)
{
    struct Case
    {
        const char* name;
        const char* lastCheck; // stored text, nullptr for none
        const char* worked;
        bool checks;
    };

    // From now, a success waits 172800 s (2 × 86400) and a failure waits 1800 s. For example,
    // 1700000000 − 1699827201 = 172799 s, which is one second short, so there is no check. A
    // stored time 500 s in the future, or the largest 64-bit value, gives no check. The smallest
    // value, an unparsable text or a leading blank gives a check. A lower-case "y" is not a
    // success: 10000 s is under two days but over 30 minutes, so it checks.
    const Case cases[] = {
        { "first use", nullptr, nullptr, true },
        { "success, just under two days", "1699827201", "Y", false },
        { "success, two days", "1699827200", "Y", true },
        { "failure, just under 30 minutes", "1699998201", "N", false },
        { "failure, 30 minutes", "1699998200", "N", true },
        { "cancelled before any outcome, 30 minutes", "1699998200", nullptr, true },
        { "clock set back", "1700000500", "N", false },
        { "far future", "9223372036854775807", "Y", false },
        { "far past", "-9223372036854775808", "Y", true },
        { "unreadable time", "soon", "Y", true },
        { "leading blank", " 1700000000", "Y", true },
        { "lower-case flag counts as failure", "1699990000", "y", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::OnlineTestServices fresh;
        if (c.lastCheck != nullptr)
            Preferences::writeString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheck, c.lastCheck);
        if (c.worked != nullptr)
            Preferences::writeString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheckWorked, c.worked);

        ScriptedUpdateCheck check (fresh.getProvider());
        check.work();

        // At most one exchange happens per work() call.
        EXPECT_EQ (check.exchanges, c.checks ? 1 : 0);
        const auto storedTime = Preferences::readString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheck);
        // A check overwrites the stored time with now. A skipped check leaves the stored text
        // exactly as it was.
        if (c.checks)
            EXPECT_EQ (storedTime, juce::String (now));
        else
            EXPECT_EQ (storedTime, juce::String (c.lastCheck));
    }
}

TEST_F (UpdateCheckTest, StoresAndAnnouncesANewMessage)
{
    ScriptedUpdateCheck check (services.getProvider(), { Status::Ok, "Version 2 is out" });
    check.work();

    EXPECT_EQ (check.lastAction, juce::String ("check_for_update"));
    EXPECT_TRUE (check.lastParameters.empty());
    // A success stores the time, the flag "Y" and the message, and posts one event.
    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheck), juce::String (now));
    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckWorked), juce::String ("Y"));
    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckMessage), juce::String ("Version 2 is out"));
    EXPECT_EQ (check.getLastMessage(), juce::String ("Version 2 is out"));
    EXPECT_EQ (updateEvents(), 1);

    // A later instance starts from the stored message.
    ScriptedUpdateCheck later (services.getProvider());
    // The constructor loads the stored message, so it is available before any check runs.
    EXPECT_EQ (later.getLastMessage(), juce::String ("Version 2 is out"));
}

TEST_F (UpdateCheckTest, TheSameMessageIsNotAnnouncedAgain)
{
    write (PreferenceKeys::lastUpdateCheckMessage, "unchanged");
    ScriptedUpdateCheck check (services.getProvider(), { Status::Ok, "unchanged" });
    check.work();

    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckWorked), juce::String ("Y"));
    // The exchange still counts as a success, but a message equal to the stored one posts no
    // event.
    EXPECT_EQ (updateEvents(), 0);
}

TEST_F (UpdateCheckTest, AnEmptyMessageReplacesAStoredOne)
{
    write (PreferenceKeys::lastUpdateCheckMessage, "old news");
    ScriptedUpdateCheck check (services.getProvider(), { Status::Ok, "" });
    check.work();

    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckMessage), juce::String());
    EXPECT_TRUE (check.getLastMessage().isEmpty());
    // Comparison is against the stored message, so an empty message that differs from it is stored
    // and announced.
    EXPECT_EQ (updateEvents(), 1);
}

TEST_F (UpdateCheckTest, FailureAndCancellationKeepTheMessage)
{
    struct Case
    {
        Status status;
        const char* worked;
    };

    // An error writes "N" to the outcome flag. A cancellation leaves the flag as it was. Neither
    // one touches the stored message or posts an event.
    for (const auto& c : { Case { Status::Error, "N" }, Case { Status::Cancelled, "unchanged" } })
    {
        test::OnlineTestServices fresh;
        Preferences::writeString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheckWorked, "unchanged");
        Preferences::writeString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheck, "0");
        Preferences::writeString (fresh.getApplicationId(), PreferenceKeys::lastUpdateCheckMessage, "kept");

        ScriptedUpdateCheck check (fresh.getProvider(), { c.status, "error text" });
        check.work();

        const auto& id = fresh.getApplicationId();
        // The time is updated even when the exchange is cancelled.
        EXPECT_EQ (Preferences::readString (id, PreferenceKeys::lastUpdateCheck), juce::String (now));
        EXPECT_EQ (Preferences::readString (id, PreferenceKeys::lastUpdateCheckWorked), juce::String (c.worked));
        EXPECT_EQ (Preferences::readString (id, PreferenceKeys::lastUpdateCheckMessage), juce::String ("kept"));
        EXPECT_EQ (check.getLastMessage(), juce::String ("kept"));
        EXPECT_TRUE (fresh.getEvents().getPosted().empty());
    }
}

TEST_F (UpdateCheckTest, RunsOnItsThreadAgainstTheService)
{
    services.addProductInformationProvider();
    test::LocalHttpServer server ([] (const test::LocalHttpServer::Request&, int)
                                  { return test::LocalHttpServer::bytes (test::makeAnswerBody ("OK\nGo get 1.2")); });

    UpdateCheck check (services.getProvider());
    check.setEndpoint (server.getAddress());
    // Before start() the thread has not begun, and it runs under the name "UpdateCheck".
    EXPECT_FALSE (check.started);
    EXPECT_EQ (check.getName(), juce::String ("UpdateCheck"));

    check.start();
    // Polls for up to about 10 s (1000 × 10 ms) for the thread to finish its single check.
    for (int i = 0; i < 1000 && check.isRunning(); ++i)
        juce::Thread::sleep (10);
    ASSERT_FALSE (check.isRunning());

    EXPECT_EQ (server.getRequestCount(), 1);
    EXPECT_EQ (check.getLastMessage(), juce::String ("Go get 1.2"));
    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckWorked), juce::String ("Y"));
    EXPECT_EQ (read (PreferenceKeys::lastUpdateCheckMessage), juce::String ("Go get 1.2"));
    EXPECT_EQ (updateEvents(), 1);
}

TEST_F (UpdateCheckTest, StoppingDuringTheCheckLeavesTheOutcomeUnrecorded)
{
    services.addProductInformationProvider();
    test::LocalHttpServer server ([] (const test::LocalHttpServer::Request&, int)
                                  {
                                      test::LocalHttpServer::Response response;
                                      response.mode = test::LocalHttpServer::Response::Mode::hang;
                                      return response;
                                  });

    UpdateCheck check (services.getProvider());
    check.setEndpoint (server.getAddress());
    check.start();
    // Waits until the request has reached the server, so stop() arrives while the exchange is
    // waiting for its answer.
    while (server.getRequestCount() == 0)
        juce::Thread::sleep (5);

    EXPECT_TRUE (check.stop (5000));
    // The check time was stored before the exchange began. The outcome flag and the event stay
    // unset because stop() ended the exchange first.
    EXPECT_FALSE (read (PreferenceKeys::lastUpdateCheck).isEmpty());
    EXPECT_TRUE (read (PreferenceKeys::lastUpdateCheckWorked).isEmpty());
    EXPECT_EQ (updateEvents(), 0);
}
} // namespace
} // namespace lullspan::UpdateCheckTestCases
