/*
 * Checks that the TimerSlaves service ticks each live TimerSlave once per tickAll, in creation
 * order, and stops ticking a slave once it is destroyed, including when the slave is destroyed or
 * created during a tick. Slaves are never added to TimerSlaves by hand: building them against the
 * provider that holds the service is enough for tickAll to reach them. Every slave built by the
 * fixture writes its name into one shared log, and each test compares that log after a tickAll. A
 * slave's optional action runs inside its own tick, and the tests use it to destroy or create
 * slaves while the iteration is under way.
 */
#include "ui/services/TimerSlave.h"
#include "ui/services/TimerSlaves.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lullspan::TimerSlavesTestCases
{
namespace
{
// Records its ticks into a shared log and runs an optional action inside them.
class LoggingSlave : public TimerSlave
{
public:
    LoggingSlave (const ServiceProvider& provider, std::string slaveName, std::vector<std::string>& tickLog)
        : TimerSlave (provider), name (std::move (slaveName)), log (tickLog)
    {
    }

    // The name is logged before the action runs, so a slave whose action destroys it still shows
    // up in that tick's log, as in the "itself" case.
    void tick() override
    {
        log.push_back (name);
        if (action)
            action();
    }

    std::string name;
    std::vector<std::string>& log;
    // May be empty; the tests set it to nullptr to stop a slave from acting on later ticks.
    std::function<void()> action;
};

struct TimerSlavesTest : ::testing::Test
{
    TimerSlavesTest()
    {
        // Added to the Editor domain before any slave exists, because every slave is built later
        // through make against this same provider.
        slaves = &services.getProvider().addService (ServiceDomain::Editor,
                                                     std::make_unique<TimerSlaves> (services.getProvider()));
    }

    // The caller owns the returned slave, so discarding the result destroys it at the end of the
    // statement. The "gone" and "brief" cases rely on this.
    std::unique_ptr<LoggingSlave> make (const std::string& name)
    {
        return std::make_unique<LoggingSlave> (services.getProvider(), name, log);
    }

    test::EditorTestServices services;
    TimerSlaves* slaves = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F (TimerSlavesTest, TicksInRegistrationOrderAndForgetsDestroyedSlaves)
{
    auto a = make ("a");
    auto b = make ("b");
    auto c = make ("c");
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "b", "c" }));

    b.reset();
    log.clear();
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "c" }));

    // Created and destroyed between two ticks: never ticked.
    make ("gone");
    log.clear();
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "c" }));
    // Only a and c remain, because both b and the discarded "gone" slave were removed.
    EXPECT_EQ (slaves->getNumSlaves(), 2);
    EXPECT_FALSE (slaves->isBusy());
}

TEST_F (TimerSlavesTest, SlavesDestroyedInsideATick)
{
    struct Case
    {
        const char* what;
        int ticking;            // the slave whose tick destroys
        std::vector<int> doomed; // the slaves it destroys
        Log expected;
    };
    // Each case runs four slaves s0 to s3. Example: in "the next one", s1 destroys s2 before s2's
    // turn, so s2 is skipped. In "an earlier one", s2 destroys s0, which has already ticked, so
    // all four are logged. In "every slave", s0 destroys all four, so only s0 is logged.
    const Case cases[] = {
        { "itself", 1, { 1 }, { "s0", "s1", "s2", "s3" } },
        { "the next one", 1, { 2 }, { "s0", "s1", "s3" } },
        { "an earlier one", 2, { 0 }, { "s0", "s1", "s2", "s3" } },
        { "itself and the last", 1, { 1, 3 }, { "s0", "s1", "s2" } },
        { "every slave", 0, { 0, 1, 2, 3 }, { "s0" } },
        { "the last, from the last", 3, { 3 }, { "s0", "s1", "s2", "s3" } },
    };

    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        std::vector<std::unique_ptr<LoggingSlave>> all;
        for (int i = 0; i < 4; ++i)
            all.push_back (make ("s" + std::to_string (i)));
        // all is captured by reference and doomed by copy. When the ticking slave resets itself,
        // this std::function and its captured copy are freed while the lambda is still running.
        all[(size_t) k.ticking]->action = [&all, doomed = k.doomed]
        {
            // The slave may delete this function: work on copies.
            auto* list = &all;
            // Copied before the first reset, because the captured vector may already be gone once
            // the ticking slave has been destroyed.
            const auto targets = doomed;
            for (int d : targets)
                (*list)[(size_t) d].reset();
        };

        log.clear();
        slaves->tickAll();
        EXPECT_EQ (log, k.expected);

        // The next tick sees exactly the survivors.
        Log survivors;
        for (auto& s : all)
            if (s != nullptr)
            {
                // Cleared so that the second tick only logs and destroys nothing.
                s->action = nullptr;
                survivors.push_back (s->name);
            }
        log.clear();
        slaves->tickAll();
        EXPECT_EQ (log, survivors);
        // Destroying the survivors must bring the count back to 0, so the next case starts with
        // four fresh slaves.
        all.clear();
        EXPECT_EQ (slaves->getNumSlaves(), 0);
    }
}

TEST_F (TimerSlavesTest, ASlaveCreatedInsideATickIsTickedFromTheNextTickOn)
{
    auto a = make ("a");
    auto b = make ("b");
    std::unique_ptr<LoggingSlave> created;
    // The guard makes only the first tick create a slave; later ticks leave created alone.
    a->action = [&]
    {
        if (created == nullptr)
            created = make ("new");
    };

    // "new" is registered during this tickAll but does not appear in its log.
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "b" }));
    log.clear();
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "b", "new" }));
}

TEST_F (TimerSlavesTest, ASlaveCreatedAndDestroyedInsideOneTickIsNeverTicked)
{
    auto a = make ("a");
    auto b = make ("b");
    // The temporary is destroyed at the end of this statement inside a's tick, before b ticks.
    a->action = [&] { make ("brief"); };
    slaves->tickAll();
    EXPECT_EQ (log, (Log { "a", "b" }));
    EXPECT_EQ (slaves->getNumSlaves(), 2);
}

} // namespace
} // namespace lullspan::TimerSlavesTestCases
