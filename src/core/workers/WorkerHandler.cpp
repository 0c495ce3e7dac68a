/*
 * Owns workers and stops them in two stages. shutdown() sets closing and asks each worker to stop
 * without waiting. It then polls for up to waitMs and gives each survivor forceLimitMs more.
 * releaseAllWorkers() empties the vector, handing running workers to the orphanage instead of
 * deleting them.
 */
#include "core/workers/WorkerHandler.h"

#include "core/workers/WorkerOrphanage.h"

namespace lullspan
{
WorkerHandler::WorkerHandler (const ServiceProvider& p) : ServiceProviderCarrier (p)
{
    // Each new handler first deletes the orphans of earlier instances whose threads have ended.
    WorkerOrphanage::getInstance().reap();
}

WorkerHandler::~WorkerHandler()
{
    if (countRunning() > 0)
        shutdown();
    releaseAllWorkers();
}

Worker& WorkerHandler::addWorker (std::unique_ptr<Worker> worker)
{
    jassert (worker != nullptr);
    workers.push_back (std::move (worker));
    return *workers.back();
}

int WorkerHandler::countRunning() const
{
    int running = 0;
    for (const auto& w : workers)
        if (w->isRunning())
            ++running;
    return running;
}

void WorkerHandler::shutdown()
{
    setClosing();
    for (auto& w : workers)
        w->stop (0);

    // jmax stops a zero stepMs from looping forever on zero-length sleeps. With waitMs 5000 and
    // stepMs 10, the loop polls at most 500 times.
    const int step = juce::jmax (1, budget.stepMs);
    int remaining = budget.waitMs;
    while (remaining > 0)
    {
        if (countRunning() == 0)
            return;
        const int sleep = juce::jmin (remaining, step);
        juce::Thread::sleep (sleep);
        remaining -= sleep;
    }
    if (countRunning() == 0)
        return;

    for (auto& w : workers)
        if (w->isRunning())
            w->stop (budget.forceLimitMs);

    releaseAllWorkers();
}

void WorkerHandler::releaseAllWorkers()
{
    // Last first. A worker whose thread still runs is never deleted (nor
    // killed): the orphanage keeps it until its thread ends.
    while (! workers.empty())
    {
        auto w = std::move (workers.back());
        workers.pop_back();
        if (w->isRunning())
            WorkerOrphanage::getInstance().adopt (std::move (w));
    }
}
} // namespace lullspan
