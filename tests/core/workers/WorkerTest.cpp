/*
 * Tests Worker and WorkerHandler using a fixture whose ServiceProvider holds a shared EventFactory
 * and an owned WorkerHandler. Worker errors arrive as Error events that Errors collects once the
 * tests drain the ui queue, which the factory is attached to. The tests cover exceptions escaping
 * a job, a closing handler, stop with no wait, shutdown when workers cooperate and when one
 * ignores the stop (orphaning), the default budget, and MessageDomainShutdown's order of stopping,
 * draining, unlinking and detaching.
 */
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/product/MessageDomainShutdown.h"
#include "core/services/ServiceProvider.h"
#include "core/workers/Worker.h"
#include "core/workers/WorkerHandler.h"
#include "core/workers/WorkerOrphanage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lullspan::WorkerTest
{
namespace
{
struct Errors : EventResponder
{
    // Registers for Error events at construction and keeps each event's text.
    explicit Errors (AbstractEventDispatcher& d) : EventResponder (&d) { d.addResponder (this, EventId::Error); }
    void handleEvent (const Event& e) override { texts.push_back (e.text().toStdString()); }
    std::vector<std::string> texts;
};

// A worker whose job is a function of the test.
struct JobWorker : Worker
{
    JobWorker (const ServiceProvider& p, const juce::String& name, std::function<void (JobWorker&)> j,
               std::atomic<bool>* destroyedFlag = nullptr)
        : Worker (p, name), job (std::move (j)), destroyed (destroyedFlag)
    {
    }
    // Stops the thread with a 10 s limit before setting the flag, so the flag marks real deletion;
    // an orphan's flag stays false until a reap deletes it.
    ~JobWorker() override
    {
        stop (10000);
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void work() override
    {
        // Set before the job runs so a test can wait for the thread to have started.
        ran = true;
        job (*this);
    }
    std::function<void (JobWorker&)> job;
    std::atomic<bool>* destroyed;
    std::atomic<bool> ran { false };
};

// Polls the condition every millisecond; false once the timeout (5000 ms by default) passes.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}

struct WorkerFixture : ::testing::Test
{
    ServiceProvider provider;
    EventDispatcher dispatcher;
    EventFactory factory { dispatcher };
    TaskQueue ui { 16 };
    Errors errors { dispatcher };
    WorkerHandler* handler = nullptr;

    void SetUp() override
    {
        ui.addTaskFactoryRef (factory);
        provider.addServiceRef (ServiceDomain::Shared, factory, "EventFactory");
        handler = &provider.addService (ServiceDomain::Shared, std::make_unique<WorkerHandler> (provider));
        // Budget {wait 60, step 10, force limit 60} ms keeps shutdowns of stubborn workers short.
        handler->setShutdownBudget ({ 60, 10, 60 });
    }

    // Closing the shared level runs the handler's shutdown before the fixture's members go.
    void TearDown() override { provider.closeLevel (ServiceDomain::Shared); }

    JobWorker& add (const juce::String& name, std::function<void (JobWorker&)> job, std::atomic<bool>* destroyed = nullptr)
    {
        // The handler takes ownership; the cast holds because this fixture adds only JobWorkers.
        return static_cast<JobWorker&> (handler->addWorker (std::make_unique<JobWorker> (provider, name, std::move (job), destroyed)));
    }
};

TEST_F (WorkerFixture, EscapingExceptionsBecomeOneErrorEvent)
{
    struct Case
    {
        const char* name;
        std::function<void (JobWorker&)> job;
        std::string expected;
    };
    // A std::exception contributes its message; anything else becomes "Unknown exception"; a job
    // that returns reports nothing.
    const std::vector<Case> cases {
        { "UpdateCheck", [] (JobWorker&) { throw std::runtime_error ("boom"); }, "Worker UpdateCheck, exception: boom" },
        { "Odd", [] (JobWorker&) { throw 42; }, "Worker Odd, Unknown exception" },
        { "Fine", [] (JobWorker&) {}, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        errors.texts.clear();
        auto& w = add (c.name, c.job);
        EXPECT_EQ (w.getName(), c.name);
        w.start();
        // Waits for the job to have run and the thread to end before draining, so any error event
        // is queued.
        ASSERT_TRUE (waitUntil ([&] { return w.ran && ! w.isRunning(); }));
        ui.drain();
        if (c.expected.empty())
            EXPECT_TRUE (errors.texts.empty());
        else
            EXPECT_EQ (errors.texts, std::vector<std::string> { c.expected });
    }
}

TEST_F (WorkerFixture, NothingRunsOrIsReportedOnceTheHandlerIsClosing)
{
    auto& w = add ("Late", [] (JobWorker& self) { self.reportError ("should not appear"); });
    // Closing before start means the thread ends without calling work, so no error is raised.
    handler->setClosing();
    w.start();
    ASSERT_TRUE (waitUntil ([&] { return ! w.isRunning(); }));
    ui.drain();
    EXPECT_FALSE (w.ran);
    EXPECT_TRUE (errors.texts.empty());
}

TEST_F (WorkerFixture, StopWithZeroLimitAsksAndReturnsAtOnce)
{
    std::atomic<bool> release { false };
    auto& w = add ("Waiter", [&] (JobWorker& self)
                   {
                       // Waits until a stop is asked, then holds the thread until release, keeping
                       // it alive past stop(0).
                       while (self.waitFor (60000))
                       {
                       }
                       while (! release)
                           juce::Thread::sleep (1);
                   });
    w.start();
    ASSERT_TRUE (waitUntil ([&] { return w.ran.load(); }));

    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    // A zero limit sets the exit flag and returns false without waiting for the thread.
    EXPECT_FALSE (w.stop (0));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - t0, 50.0);
    EXPECT_TRUE (w.shouldExit());

    release = true;
    EXPECT_TRUE (waitUntil ([&] { return ! w.isRunning(); }));
}

TEST_F (WorkerFixture, ShutdownGoesOnAsSoonAsCooperativeWorkersEnd)
{
    handler->setShutdownBudget ({ 5000, 10, 30000 });
    std::vector<JobWorker*> started;
    for (const char* name : { "A", "B" })
    {
        started.push_back (&add (name, [] (JobWorker& self)
                                 {
                                     while (self.waitFor (60000))
                                     {
                                     }
                                 }));
        started.back()->start();
    }
    ASSERT_TRUE (waitUntil ([&] { return started[0]->ran && started[1]->ran; }));

    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    // Both workers leave their wait when asked, so shutdown returns long before the 5000 ms wait
    // budget.
    handler->shutdown();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - t0, 1000.0);
    EXPECT_EQ (handler->countRunning(), 0);
    // Stopped workers stay registered; they are deleted with the handler.
    EXPECT_EQ (handler->getWorkerCount(), 2); // deleted with the handler
}

TEST_F (WorkerFixture, WorkerIgnoringTheStopIsOrphanedNotKilledNorDeleted)
{
    std::atomic<bool> release { false }, destroyed { false }, finished { false };
    // Never checks for exit, so it keeps running past the stop request.
    auto& stubborn = add ("Stubborn", [&] (JobWorker&)
                          {
                              while (! release)
                                  juce::Thread::sleep (2);
                              finished = true;
                          },
                          &destroyed);
    auto& polite = add ("Polite", [] (JobWorker& self)
                        {
                            while (self.waitFor (60000))
                            {
                            }
                        });
    stubborn.start();
    polite.start();
    ASSERT_TRUE (waitUntil ([&] { return stubborn.ran && polite.ran; }));

    const int orphansBefore = WorkerOrphanage::getInstance().size();
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    handler->shutdown();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - t0;
    // With this fixture's budget the 60 ms wait and 60 ms force limit add up to 120 ms, above the
    // 110 ms floor.
    EXPECT_GE (elapsed, 110.0); // the wait budget, then the further limit
    EXPECT_LT (elapsed, 2000.0);

    // Both workers leave the handler; only the one still running goes to the orphanage, and it is
    // not deleted.
    EXPECT_EQ (handler->getWorkerCount(), 0);
    EXPECT_EQ (WorkerOrphanage::getInstance().size(), orphansBefore + 1);
    EXPECT_FALSE (destroyed);

    // Once its thread ends on its own, the orphan is deleted on a reap.
    release = true;
    ASSERT_TRUE (waitUntil ([&] { return finished.load(); }));
    // reap is expected to return the orphan count after deleting finished orphans, back to the
    // earlier size.
    ASSERT_TRUE (waitUntil ([&] { return WorkerOrphanage::getInstance().reap() == orphansBefore; }));
    EXPECT_TRUE (destroyed);
}

TEST_F (WorkerFixture, DefaultShutdownBudget)
{
    const WorkerHandler fresh (provider);
    EXPECT_EQ (fresh.getShutdownBudget().waitMs, 5000);
    EXPECT_EQ (fresh.getShutdownBudget().stepMs, 10);
    EXPECT_EQ (fresh.getShutdownBudget().forceLimitMs, 30000);
}

TEST_F (WorkerFixture, MessageDomainShutdownStopsWorkersDrainsUnlinksAndDetachesInOrder)
{
    std::vector<std::string> journal;
    auto& w = add ("Loop", [] (JobWorker& self)
                   {
                       while (self.waitFor (60000))
                       {
                       }
                   });
    w.start();
    ASSERT_TRUE (waitUntil ([&] { return w.ran.load(); }));

    struct Note : TaskQueue::Task
    {
        Note (std::vector<std::string>& j, std::string n, std::function<void()> f = {}) : journal (j), name (std::move (n)), hook (std::move (f)) {}
        void perform() override
        {
            journal.push_back (name);
            if (hook)
                hook();
        }
        std::vector<std::string>& journal;
        std::string name;
        std::function<void()> hook;
    };

    TaskQueue audio (8);
    EventDispatcher audioDispatcher;
    EventFactory audioFactory (audioDispatcher);
    // Links in both directions, so unlinking factory must clear both sides.
    LinkableTaskFactory::link (factory, audioFactory);
    LinkableTaskFactory::link (audioFactory, factory);

    bool workerStoppedFirst = false;
    // "a1" runs while the audio queue drains and records whether the worker had already stopped.
    audio.push (new Note (journal, "a1", [&] { workerStoppedFirst = ! w.isRunning(); }));
    ui.push (new Note (journal, "u1"));

    MessageDomainShutdown shutdown;
    shutdown.workers = handler;
    shutdown.audioQueue = &audio;
    shutdown.uiQueue = &ui;
    shutdown.factoriesToUnlink = { &factory };
    // The queues are drained again after the detach steps: "a2" and "u2" come after "detach".
    shutdown.detachSteps.push_back ([&]
                                    {
                                        journal.push_back ("detach");
                                        audio.push (new Note (journal, "a2"));
                                        ui.push (new Note (journal, "u2"));
                                    });

    ServiceProvider messageSide;
    messageSide.addService (ServiceDomain::Message, MessageDomainShutdown::createService (shutdown),
                            "MessageDomainDestructionService");
    // Closing the Message level runs the shutdown service: workers stop, then audio and ui drain,
    // then detach steps, then audio and ui once more, as the journal shows.
    messageSide.closeLevel (ServiceDomain::Message);

    EXPECT_TRUE (workerStoppedFirst);
    EXPECT_EQ (journal, (std::vector<std::string> { "a1", "u1", "detach", "a2", "u2" }));
    EXPECT_EQ (factory.getOutgoingLinkCount() + factory.getIncomingLinkCount(), 0);
    EXPECT_EQ (audioFactory.getOutgoingLinkCount() + audioFactory.getIncomingLinkCount(), 0);
}
} // namespace
} // namespace lullspan::WorkerTest
