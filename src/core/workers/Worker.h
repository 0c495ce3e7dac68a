#pragma once

#include "core/services/ServiceProviderCarrier.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
class EventFactory;
class WorkerHandler;

// A named background job with a thread of its own, started once and stopped
// cooperatively: the job is expected to return soon after shouldExit() turns
// true and to wait only through waitFor(), which stop() interrupts. An
// exception that escapes the job becomes one error event.
//
// Subclasses whose job uses their own members must stop the thread in their
// destructor (the worker handler does this for the workers it owns).
class Worker : public ServiceProviderCarrier
{
public:
    class WorkerThread : public juce::Thread
    {
    public:
        WorkerThread (Worker& owner, const juce::String& name) : juce::Thread (name), worker (owner) {}
        void run() override;

    private:
        Worker& worker;
    };

    // Looks up the shared "EventFactory" and the "WorkerHandler"; the thread
    // is not started.
    Worker (const ServiceProvider& provider, const juce::String& name);
    ~Worker() override;

    Worker (const Worker&) = delete;
    Worker& operator= (const Worker&) = delete;

    virtual void start();
    // Asks the job to end, wakes it and waits up to limitMs (in 10 ms steps);
    // true when the thread is no longer running.
    virtual bool stop (int limitMs);
    // The job, run on the worker's thread.
    virtual void work() = 0;

    // Posts the text as an error event, unless the worker is shutting down.
    void reportError (const juce::String& text);

    // True once the thread was asked to exit or the handler is closing.
    bool shouldExit() const;
    // Waits up to ms milliseconds or until stop() wakes the thread; answers
    // false when the job should end.
    bool waitFor (int ms);

    bool isRunning() const { return thread.isThreadRunning(); }
    juce::String getName() const { return thread.getThreadName(); }
    WorkerHandler* getHandler() const noexcept { return handler; }

protected:
    EventFactory* eventFactory;
    WorkerHandler* handler;
    WorkerThread thread;

private:
    void runJob();
};
} // namespace lullspan
