#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "core/workers/Worker.h"

#include <atomic>
#include <memory>
#include <vector>

namespace lullspan
{
// Owns every worker of an instance and stops them at shutdown. Workers are
// stopped cooperatively and never killed: a worker whose thread does not end
// within the budgets is handed to the process-wide WorkerOrphanage, which
// deletes it once its thread has ended.
class WorkerHandler : public ServiceProviderCarrier, public Service
{
public:
    struct ShutdownBudget
    {
        int waitMs = 5000;        // for all workers together, after asking them to end
        int stepMs = 10;          // polling step while waiting
        int forceLimitMs = 30000; // per worker still running after waitMs
    };

    explicit WorkerHandler (const ServiceProvider& provider);
    ~WorkerHandler() override;

    WorkerHandler (const WorkerHandler&) = delete;
    WorkerHandler& operator= (const WorkerHandler&) = delete;

    Worker& addWorker (std::unique_ptr<Worker> worker);
    int getWorkerCount() const noexcept { return static_cast<int> (workers.size()); }
    Worker* getWorker (int index) const { return workers[static_cast<std::size_t> (index)].get(); }

    // Once closing, no worker starts its job and no error is reported.
    bool isClosing() const noexcept { return closing.load (std::memory_order_acquire); }
    void setClosing() noexcept { closing.store (true, std::memory_order_release); }

    int countRunning() const;

    // Sets closing, asks every worker to end and waits for them within the
    // budget. Workers that ended stay owned (deleted with the handler); when
    // the budget is used up, each one still running gets a further wait of
    // forceLimitMs, then all workers leave the handler: the ended ones are
    // deleted, the others are handed to the orphanage.
    void shutdown();

    void setShutdownBudget (ShutdownBudget b) noexcept { budget = b; }
    const ShutdownBudget& getShutdownBudget() const noexcept { return budget; }

private:
    void releaseAllWorkers();

    std::atomic<bool> closing { false };
    std::vector<std::unique_ptr<Worker>> workers;
    ShutdownBudget budget;
};
} // namespace lullspan
