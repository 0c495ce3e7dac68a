#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <mutex>

namespace lullspan
{

class StateModel;

/** Gives any thread a consistent copy of a state that only the message
    thread may read.

    A host may save its project from a thread of its own while the user
    edits on the message thread; reading the running state from that thread
    would race with the edits. The copy is therefore always made on the
    message thread: at once when take() runs there, otherwise by asking the
    message thread and waiting for it. When the message thread does not
    answer in time (it may itself be waiting for the host), the most recent
    copy made earlier is used instead, so a save is never blocked for long
    and never reads a half-changed state. */
class MessageThreadSnapshot
{
public:
    /** Makes a copy of the running state; runs on the message thread only.
        May answer null when there is nothing to copy. */
    using CopyMaker = std::function<std::shared_ptr<const StateModel>()>;

    MessageThreadSnapshot (CopyMaker makeCopy, int timeoutMilliseconds = 1000);

    /** Must be destroyed on the message thread (where asks run). */
    ~MessageThreadSnapshot();

    /** A copy of the running state, as described above; null when none
        could be made and none was made before. */
    std::shared_ptr<const StateModel> take();

    /** Makes a copy now and keeps it as the most recent one; message
        thread only. */
    void refresh();

private:
    struct Shared;

    std::shared_ptr<Shared> shared;
    const int timeout;
};

} // namespace lullspan
