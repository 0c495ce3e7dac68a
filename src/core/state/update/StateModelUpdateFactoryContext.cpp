/*
 * Looks up nodes through the target provider, raises the newest queued root generation without
 * ever lowering it, and supplies a disposer.
 */
#include "core/state/update/StateModelUpdateFactoryContext.h"

#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/zones/LocalZone.h"

namespace lullspan
{
StateModel* StateModelUpdateFactoryContext::getNode (int index) const noexcept
{
    return targetProvider->getNode (index);
}

void StateModelUpdateFactoryContext::noteRootQueued (int rootGeneration) noexcept
{
    auto newest = newestQueuedRoot.load (std::memory_order_relaxed);
    // A failed exchange reloads newest, and the loop stops once the stored value is equal or
    // newer; e.g. 5 stored and 3 noted leaves 5.
    while (rootGeneration > newest
           && ! newestQueuedRoot.compare_exchange_weak (newest, rootGeneration, std::memory_order_release,
                                                        std::memory_order_relaxed))
    {
    }
}

Disposer& StateModelUpdateFactoryContext::getDisposer() const noexcept
{
    // Without a disposer of its own, the local zone's disposer is used.
    return disposer != nullptr ? *disposer : static_cast<Disposer&> (LocalZoneDisposer::get());
}
} // namespace lullspan
