/*
 * Posts a loaded state as a load-kind root update one generation past the direct factory's
 * context, e.g. 3 becomes 4.
 */
#include "core/state/update/TransmitTarget.h"

#include "core/state/update/StateModelUpdateFactory.h"

namespace lullspan
{
void TransmitTarget::transmit (std::shared_ptr<StateModel> loaded)
{
    if (loaded == nullptr)
        return;
    const int next = updateFactory.getContext().getGeneration() + 1;
    updateFactory.postRoot (StateUpdateContext (StateUpdateContext::loadKind), std::move (loaded), next);
}
} // namespace lullspan
