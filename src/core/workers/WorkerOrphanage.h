#pragma once

#include "core/workers/Worker.h"

#include <memory>
#include <mutex>
#include <vector>

namespace lullspan
{
// Keeps workers whose thread did not end when their instance shut down. A
// thread inside the host process is never killed; its worker stays alive
// here until the thread has ended and is deleted on a later reap. Workers
// still running when the process exits are left alone.
class WorkerOrphanage
{
public:
    static WorkerOrphanage& getInstance();

    void adopt (std::unique_ptr<Worker> worker);
    // Deletes the workers whose thread has ended; answers how many remain.
    int reap();
    int size() const;

    ~WorkerOrphanage();

private:
    WorkerOrphanage() = default;

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Worker>> orphans;
};
} // namespace lullspan
