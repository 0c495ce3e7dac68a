/*
 * Makes copies of the running state on the message thread and hands them to any thread. The copy
 * maker, the most recent copy and a mutex live in a shared block. Asks queued with
 * MessageManager::callAsync hold that block, so they outlive the snapshot object. After
 * destruction, those asks find no copy maker and only wake their waiter. A thread whose ask times
 * out, or gets no copy, receives the most recent copy kept earlier.
 */
#include "core/documents/loaders/MessageThreadSnapshot.h"

#include "core/util/MessageThreadExclusion.h"

namespace lullspan
{

/** What an ask that is still queued on the message thread needs; it may
    outlive the snapshot object, which then clears copyMaker. */
struct MessageThreadSnapshot::Shared
{
    // The mutex guards latest, which the waiting thread reads while the message thread replaces
    // it.
    std::mutex mutex;
    CopyMaker copyMaker;
    std::shared_ptr<const StateModel> latest;

    /** Message thread only. */
    std::shared_ptr<const StateModel> makeAndKeep()
    {
        if (! copyMaker)
            return {};

        auto copy = copyMaker();

        // A null copy leaves the earlier copy in place, so take's fallback still has something to
        // return.
        if (copy != nullptr)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            latest = copy;
        }

        return copy;
    }

    std::shared_ptr<const StateModel> getLatest()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return latest;
    }
};


MessageThreadSnapshot::MessageThreadSnapshot (CopyMaker makeCopy, int timeoutMilliseconds)
    : shared (std::make_shared<Shared>()), timeout (timeoutMilliseconds)
{
    shared->copyMaker = std::move (makeCopy);
}

MessageThreadSnapshot::~MessageThreadSnapshot()
{
    // Asks still queued find no copy maker and only wake their waiter.
    shared->copyMaker = nullptr;
    const std::lock_guard<std::mutex> lock (shared->mutex);
    shared->latest.reset();
}

std::shared_ptr<const StateModel> MessageThreadSnapshot::take()
{
    // On the message thread the copy is made directly. Posting an ask and waiting for it here
    // would wait on itself until the timeout.
    if (runsAsMessageThread())
    {
        if (auto copy = shared->makeAndKeep())
            return copy;

        return shared->getLatest();
    }

    struct Ask
    {
        juce::WaitableEvent done;
        std::shared_ptr<const StateModel> copy;
    };

    // The ask is shared with the posted call. If wait times out, the call can still run later and
    // write into it safely.
    auto ask = std::make_shared<Ask>();
    const auto posted = juce::MessageManager::callAsync ([ask, state = shared]
                                                         {
                                                             ask->copy = state->makeAndKeep();
                                                             ask->done.signal();
                                                         });

    // The fallback covers three cases: a failed post, no answer within timeout milliseconds, or a
    // null copy.
    if (posted && ask->done.wait (timeout) && ask->copy != nullptr)
        return ask->copy;

    return shared->getLatest();
}

void MessageThreadSnapshot::refresh()
{
    jassert (runsAsMessageThread());
    shared->makeAndKeep();
}

} // namespace lullspan
