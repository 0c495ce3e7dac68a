/*
 * Provides the process-wide disposer and zone for nodes outside any dispatched copy; both release
 * on the calling thread.
 */
#include "core/state/zones/LocalZone.h"

namespace lullspan
{
LocalZoneDisposer& LocalZoneDisposer::get()
{
    static LocalZoneDisposer instance;
    return instance;
}

void LocalZoneDisposer::dispose (std::shared_ptr<void>& object)
{
    // Moving into a local leaves the caller's variable empty, and the reference drops when this
    // returns.
    auto released = std::move (object);
    object.reset();
}

void LocalZoneDisposer::dispose (Deletable* object)
{
    delete object;
}

LocalZoneContext& LocalZoneContext::get()
{
    static LocalZoneContext instance;
    return instance;
}
} // namespace lullspan
