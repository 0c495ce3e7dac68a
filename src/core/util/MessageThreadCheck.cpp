/*
 * Implements the message-thread check. check() asks isMessageThread() and, off that thread, calls
 * the handler held in an atomic, which setHandler() swaps. The default handler is chosen during
 * static initialisation from hostCallsUnguarded(): it only reports when the variable is set, and
 * otherwise reports and aborts.
 */
#include "core/util/MessageThreadCheck.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace lullspan::MessageThreadCheck
{
namespace
{
void reportWrongThread (const char* file, int line)
{
    std::fprintf (stderr, "%s:%d: called off the message thread\n", file, line);
    std::fflush (stderr);
}

Handler defaultHandler() noexcept
{
    return hostCallsUnguarded() ? &reportWrongThread : &abortOnWrongThread;
}

std::atomic<Handler> currentHandler { defaultHandler() };
} // namespace

bool hostCallsUnguarded() noexcept
{
#if LULLSPAN_THREAD_CHECKS
    // Read once, on the first call; later changes to the environment are not seen.
    static const bool unguarded = std::getenv ("LULLSPAN_UNGUARDED_HOST_CALLS") != nullptr;
    return unguarded;
#else
    return false;
#endif
}

bool isMessageThread() noexcept
{
    // A thread that holds the message manager lock runs while the message
    // thread stands still between two messages, so it counts as well.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->currentThreadHasLockedMessageManager();
}

void check (const char* file, int line)
{
    // The handler is loaded on every failed check, so a handler set from another thread applies to
    // the next call.
    if (! isMessageThread())
        currentHandler.load() (file, line);
}

void abortOnWrongThread (const char* file, int line)
{
    reportWrongThread (file, line);
    std::abort();
}

Handler setHandler (Handler handler) noexcept
{
    return currentHandler.exchange (handler != nullptr ? handler : defaultHandler());
}
} // namespace lullspan::MessageThreadCheck
