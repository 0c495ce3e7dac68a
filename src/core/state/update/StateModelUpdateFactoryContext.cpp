#include "core/state/update/StateModelUpdateFactoryContext.h"

#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/zones/LocalZone.h"

namespace lullspan
{
StateModel* StateModelUpdateFactoryContext::getNode (int index) const noexcept
{
    return targetProvider->getNode (index);
}

Disposer& StateModelUpdateFactoryContext::getDisposer() const noexcept
{
    return disposer != nullptr ? *disposer : static_cast<Disposer&> (LocalZoneDisposer::get());
}
} // namespace lullspan
