#pragma once

#include "core/services/Service.h"

#include <atomic>
#include <functional>

namespace lullspan
{
class Disposer;
class StateModel;
class StateModelTreeTargetProvider;

// One domain's state copy as the update tasks see it: its root, its indexed
// nodes, its disposer, and the generation of its current root. Read and
// written only by the thread that drains the domain's queue, except that
// posts from this domain read the generation on this domain's thread, and
// the newest queued root generation, which posting threads raise.
class StateModelUpdateFactoryContext final : public Service
{
public:
    // Consulted for value updates of an older generation: (current
    // generation, the update's generation, node index) -> true drops it.
    using Filter = std::function<bool (int, int, int)>;

    StateModelUpdateFactoryContext (StateModel& rootNode, StateModelTreeTargetProvider& nodes,
                                    Disposer* copyDisposer) noexcept
        : root (&rootNode), targetProvider (&nodes), disposer (copyDisposer)
    {
    }

    StateModel& getRoot() const noexcept { return *root; }
    StateModelTreeTargetProvider& getTargetProvider() const noexcept { return *targetProvider; }

    // The node of that index in this copy, or null.
    StateModel* getNode (int index) const noexcept;

    int getGeneration() const noexcept { return generation; }
    void setGeneration (int newGeneration) noexcept { generation = newGeneration; }

    // Payloads of finished tasks go here; without a disposer they are
    // released at once.
    Disposer& getDisposer() const noexcept;
    void setDisposer (Disposer* newDisposer) noexcept { disposer = newDisposer; }

    // The newest generation of a root update pushed into this copy's queue
    // so far (any thread). A root found older than it when performed has
    // been superseded by one waiting behind it.
    void noteRootQueued (int rootGeneration) noexcept;
    int getNewestQueuedRoot() const noexcept { return newestQueuedRoot.load (std::memory_order_acquire); }

    const Filter& getFilter() const noexcept { return filter; }
    void setFilter (const Filter& newFilter) { filter = newFilter; }

private:
    StateModel* root;
    StateModelTreeTargetProvider* targetProvider;
    int generation = 0;
    Disposer* disposer;
    Filter filter;
    std::atomic<int> newestQueuedRoot { 0 };
};
} // namespace lullspan
