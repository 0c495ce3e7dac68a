#include "core/util/MessageThreadCheck.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace lullspan::MessageThreadCheck
{
namespace
{
std::atomic<Handler> currentHandler { &abortOnWrongThread };
} // namespace

bool isMessageThread() noexcept
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

void check (const char* file, int line)
{
    if (! isMessageThread())
        currentHandler.load() (file, line);
}

void abortOnWrongThread (const char* file, int line)
{
    std::fprintf (stderr, "%s:%d: called off the message thread\n", file, line);
    std::fflush (stderr);
    std::abort();
}

Handler setHandler (Handler handler) noexcept
{
    return currentHandler.exchange (handler != nullptr ? handler : &abortOnWrongThread);
}
} // namespace lullspan::MessageThreadCheck
