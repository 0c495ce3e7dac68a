#include "core/util/MessageThreadExclusion.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
void MessageThreadExclusion::acquire()
{
    if (held || MessageThreadCheck::hostCallsUnguarded())
        return;
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
        return;
    lock.enter();
    held = true;
}

void MessageThreadExclusion::release() noexcept
{
    if (! held)
        return;
    held = false;
    lock.exit();
}
} // namespace lullspan
