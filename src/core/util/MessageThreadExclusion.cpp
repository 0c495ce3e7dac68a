/*
 * Takes and gives back JUCE's message manager lock for MessageThreadExclusion, recording in held
 * whether it is taken.
 */
#include "core/util/MessageThreadExclusion.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
void MessageThreadExclusion::acquire()
{
    // Returns without locking when the lock is already held, during an unguarded self-test run, or
    // when the caller already counts as the message thread.
    if (held || MessageThreadCheck::hostCallsUnguarded() || runsAsMessageThread())
        return;
    lock.enter();
    held = true;
}

bool runsAsMessageThread() noexcept
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager();
}

void MessageThreadExclusion::release() noexcept
{
    if (! held)
        return;
    held = false;
    lock.exit();
}
} // namespace lullspan
