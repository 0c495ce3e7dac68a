#include "core/workers/Worker.h"

#include "core/events/Event.h"
#include "core/events/EventFactory.h"
#include "core/workers/WorkerHandler.h"

#include <exception>

namespace lullspan
{
Worker::Worker (const ServiceProvider& p, const juce::String& name)
    : ServiceProviderCarrier (p),
      eventFactory (p.getService<EventFactory> (ServiceDomain::Shared, "EventFactory")),
      handler (p.getService<WorkerHandler> (ServiceDomain::Shared)),
      thread (*this, name)
{
}

Worker::~Worker()
{
    if (thread.isThreadRunning())
    {
        // Misuse: the job may already be touching destroyed subclass members.
        jassertfalse;
        thread.signalThreadShouldExit();
        thread.notify();
        thread.waitForThreadToExit (-1);
    }
}

void Worker::start()
{
    thread.startThread (juce::Thread::Priority::normal);
}

bool Worker::stop (int limitMs)
{
    thread.signalThreadShouldExit();
    thread.notify();
    while (thread.isThreadRunning() && limitMs > 0)
    {
        const int step = juce::jmin (limitMs, 10);
        juce::Thread::sleep (step);
        limitMs -= step;
    }
    return ! thread.isThreadRunning();
}

bool Worker::shouldExit() const
{
    return thread.threadShouldExit() || (handler != nullptr && handler->isClosing());
}

bool Worker::waitFor (int ms)
{
    if (shouldExit())
        return false;
    thread.wait (ms);
    return ! shouldExit();
}

void Worker::reportError (const juce::String& text)
{
    // The exit request is tested first: a worker left running after its
    // instance shut down has been asked to exit and must not touch the
    // handler or the factory any more.
    if (shouldExit() || eventFactory == nullptr)
        return;
    eventFactory->post (StringEvent (EventId::Error, text));
}

void Worker::runJob()
{
    if (shouldExit())
        return;

    const auto name = thread.getThreadName();
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        reportError ("Worker " + name + ", exception: " + juce::String (e.what()));
    }
    catch (...)
    {
        reportError ("Worker " + name + ", Unknown exception");
    }
}

void Worker::WorkerThread::run()
{
    worker.runJob();
}
} // namespace lullspan
