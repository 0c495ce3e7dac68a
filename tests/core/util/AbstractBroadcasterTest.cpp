/*
 * Tests AbstractBroadcaster<PingListener>: listeners are called in registration order, a repeated
 * add counts once, and each listener knows its broadcasters. Other tests cover changes to the
 * listener list made from inside a call, a broadcaster destroyed mid-call, deep nested calls,
 * auto-deleting listeners, listeners destroyed while attached and SingleListener moving between
 * broadcasters. Recorder journals its name on each ping and "~"+name on destruction.
 */
#include "core/util/AbstractBroadcaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lullspan::AbstractBroadcasterTest
{
namespace
{
struct PingListener
{
    virtual ~PingListener() = default;
    virtual void ping() = 0;
};

using Broadcaster = AbstractBroadcaster<PingListener>;

// A true shouldAutoDelete asks the base to delete this listener once its last broadcaster goes.
struct Recorder : Broadcaster::Listener
{
    Recorder (std::vector<std::string>& log, std::string n, bool shouldAutoDelete = false)
        : Broadcaster::Listener (shouldAutoDelete), journal (log), name (std::move (n))
    {
    }
    ~Recorder() override { journal.push_back ("~" + name); }

    void ping() override
    {
        journal.push_back (name);
        if (onPing)
            onPing();
    }

    std::vector<std::string>& journal;
    std::string name;
    std::function<void()> onPing;
};

struct Single : Broadcaster::SingleListener
{
    void ping() override { ++pings; }
    int pings = 0;
};

// call's result tells whether the broadcaster survived the iteration: false when it was destroyed
// during it.
bool pingAll (Broadcaster& b)
{
    return b.call (&PingListener::ping);
}

TEST (AbstractBroadcaster, CallsInRegistrationOrderAndAddsOnce)
{
    std::vector<std::string> log;
    Broadcaster b;
    Recorder r1 (log, "1"), r2 (log, "2");
    b.addListener (&r1);
    b.addListener (&r2);
    // The second add of r1 is ignored, so it is called once and lists b only once.
    b.addListener (&r1);
    EXPECT_EQ (b.getListenerCount(), 2);
    EXPECT_TRUE (pingAll (b));
    EXPECT_EQ (log, (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ (r1.getBroadcasters(), std::vector<Broadcaster*> { &b });
}

// Each case changes the list while listener "2" of "1".."4" is being called.
struct ChangeDuringCall
{
    // The expected journal holds the pings received plus any destructor entries, in order.
    const char* label;
    std::function<void (Broadcaster&, std::vector<std::unique_ptr<Recorder>>&, std::vector<std::string>&)> change;
    std::vector<std::string> expected;
};

TEST (AbstractBroadcaster, IterationSurvivesChangesMadeByListeners)
{
    const std::vector<ChangeDuringCall> cases {
        { "removes itself", [] (auto& b, auto& r, auto&) { b.removeListener (r[1].get()); }, { "1", "2", "3", "4" } },
        { "removes an earlier one", [] (auto& b, auto& r, auto&) { b.removeListener (r[0].get()); }, { "1", "2", "3", "4" } },
        { "removes the next one", [] (auto& b, auto& r, auto&) { b.removeListener (r[2].get()); }, { "1", "2", "4" } },
        { "removes itself and the next", [] (auto& b, auto& r, auto&)
          {
              b.removeListener (r[1].get());
              b.removeListener (r[2].get());
          },
          { "1", "2", "4" } },
        { "adds a new one", [] (auto& b, auto& r, auto& log)
          {
              r.push_back (std::make_unique<Recorder> (log, "5"));
              b.addListener (r.back().get());
          },
          { "1", "2", "3", "4", "5" } },
        { "deletes itself", [] (auto&, auto& r, auto&) { r[1].reset(); }, { "1", "2", "~2", "3", "4" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        std::vector<std::string> log;
        Broadcaster b;
        std::vector<std::unique_ptr<Recorder>> r;
        for (const char* n : { "1", "2", "3", "4" })
        {
            r.push_back (std::make_unique<Recorder> (log, n));
            b.addListener (r.back().get());
        }
        bool changed = false;
        // Applies the change only on the first ping of "2".
        r[1]->onPing = [&]
        {
            if (! std::exchange (changed, true))
                c.change (b, r, log);
        };
        // Traced: removing "3" before it is reached skips it, while removing "1" or "2" leaves "3"
        // and "4" called. A listener added mid-call is still reached in the same pass, and "2"
        // deleting itself logs "~2" before "3" runs.
        EXPECT_TRUE (pingAll (b));
        EXPECT_EQ (log, c.expected);
    }
}

TEST (AbstractBroadcaster, DestroyedDuringCallEndsIterationAndDetachesListeners)
{
    std::vector<std::string> log;
    auto b = std::make_unique<Broadcaster>();
    Recorder r1 (log, "1"), r2 (log, "2"), r3 (log, "3");
    b->addListener (&r1);
    b->addListener (&r2);
    b->addListener (&r3);
    // Destroying the broadcaster inside "2" stops the pass before "3", and the survivors are
    // detached from it.
    r2.onPing = [&] { b.reset(); };

    EXPECT_FALSE (pingAll (*b));
    EXPECT_EQ (log, (std::vector<std::string> { "1", "2" }));
    EXPECT_TRUE (r1.getBroadcasters().empty());
    EXPECT_TRUE (r3.getBroadcasters().empty());
}

TEST (AbstractBroadcaster, NestedIterationsBeyondInlineCursorsStayCorrect)
{
    std::vector<std::string> log;
    Broadcaster b;
    Recorder r1 (log, "1"), r2 (log, "2");
    b.addListener (&r1);
    b.addListener (&r2);
    int depth = 0;
    r1.onPing = [&]
    {
        // Each level re-enters from "1" until depth reaches 12, then every level goes on to "2".
        if (++depth < 12)
            pingAll (b);
    };
    EXPECT_TRUE (pingAll (b));
    // 12 nested entries into "1", then every level finishes with "2".
    EXPECT_EQ (std::count (log.begin(), log.end(), "1"), 12);
    EXPECT_EQ (std::count (log.begin(), log.end(), "2"), 12);
}

TEST (AbstractBroadcaster, AutoDeleteListenerGoesWithItsLastBroadcaster)
{
    std::vector<std::string> log;
    auto a = std::make_unique<Broadcaster>();
    auto b = std::make_unique<Broadcaster>();
    auto* r = new Recorder (log, "auto", true);
    a->addListener (r);
    b->addListener (r);
    // After a goes, r still has b and lives; only b's destruction deletes it.
    a.reset();
    EXPECT_TRUE (log.empty());
    b.reset();
    EXPECT_EQ (log, std::vector<std::string> { "~auto" });
}

TEST (AbstractBroadcaster, DestroyedListenerLeavesEveryBroadcaster)
{
    std::vector<std::string> log;
    Broadcaster a, b;
    {
        Recorder r (log, "r");
        a.addListener (&r);
        b.addListener (&r);
    }
    EXPECT_EQ (a.getListenerCount(), 0);
    EXPECT_EQ (b.getListenerCount(), 0);
}

TEST (AbstractBroadcaster, SingleListenerIsAttachedToOneBroadcasterAtATime)
{
    Broadcaster a, b;
    {
        Single s;
        a.addListener (&s);
        EXPECT_EQ (s.getBroadcasters(), std::vector<Broadcaster*> { &a });
        // Adding a single listener to b first detaches it from a.
        b.addListener (&s);
        EXPECT_EQ (s.getBroadcaster(), &b);
        EXPECT_EQ (a.getListenerCount(), 0);
        pingAll (b);
        EXPECT_EQ (s.pings, 1);

        auto c = std::make_unique<Broadcaster>();
        c->addListener (&s);
        // Destroying its broadcaster leaves the single listener unattached; at scope end s leaves
        // b.
        c.reset();
        EXPECT_EQ (s.getBroadcaster(), nullptr);
    }
    EXPECT_EQ (b.getListenerCount(), 0);
}
} // namespace
} // namespace lullspan::AbstractBroadcasterTest
