#include "core/workers/WorkerOrphanage.h"

#include <algorithm>

namespace lullspan
{
WorkerOrphanage& WorkerOrphanage::getInstance()
{
    static WorkerOrphanage instance;
    return instance;
}

WorkerOrphanage::~WorkerOrphanage()
{
    reap();
    // Threads still running at process exit keep their worker: deleting it
    // would pull the object from under a running thread.
    for (auto& w : orphans)
        (void) w.release();
}

void WorkerOrphanage::adopt (std::unique_ptr<Worker> worker)
{
    if (worker == nullptr)
        return;
    reap();
    const std::lock_guard<std::mutex> lock (mutex);
    orphans.push_back (std::move (worker));
}

int WorkerOrphanage::reap()
{
    std::vector<std::unique_ptr<Worker>> finished;
    int remaining = 0;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Each worker asked once whether it still runs; the rest keep their order.
        for (auto& worker : orphans)
            if (! worker->isRunning())
                finished.push_back (std::move (worker));
        orphans.erase (std::remove (orphans.begin(), orphans.end(), nullptr), orphans.end());
        remaining = static_cast<int> (orphans.size());
    }
    finished.clear(); // outside the lock
    return remaining;
}

int WorkerOrphanage::size() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return static_cast<int> (orphans.size());
}
} // namespace lullspan
