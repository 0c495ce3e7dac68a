#include "ui/services/TimerSlaves.h"

#include "core/util/MessageThreadCheck.h"
#include "ui/services/TimerSlave.h"

namespace lullspan
{
namespace
{
// A position inside the list that removals keep pointing at the same item
// (or at the one before it when that item goes).
struct ListCursor
{
    ListCursor (IterationSafeList<TimerSlave*>& l, int start) : list (l), position (start)
    {
        list.registerCursor (&position);
    }

    ~ListCursor()
    {
        if (position != IterationSafeList<TimerSlave*>::destroyedMark)
            list.unregisterCursor (&position);
    }

    ListCursor (const ListCursor&) = delete;
    ListCursor& operator= (const ListCursor&) = delete;

    IterationSafeList<TimerSlave*>& list;
    int position;
};
} // namespace

TimerSlaves::TimerSlaves (const ServiceProvider& serviceProvider) : ServiceProviderCarrier (serviceProvider)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
}

TimerSlaves::~TimerSlaves() = default; // the list goes; the slaves are not touched

void TimerSlaves::tickAll()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (busy || slaves.isEmpty())
        return;

    // Both ends are cursors: removals move them, and slaves appended during
    // the tick lie beyond the last one.
    ListCursor current (slaves, 0);
    ListCursor last (slaves, slaves.size() - 1);
    constexpr int destroyed = IterationSafeList<TimerSlave*>::destroyedMark;

    while (current.position != destroyed && current.position <= last.position)
    {
        slaves.get (current.position)->tick();
        if (current.position == destroyed)
            return; // the service itself went during the tick
        ++current.position;
    }
}

void TimerSlaves::add (TimerSlave& slave)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    slaves.add (&slave);
}

void TimerSlaves::remove (TimerSlave& slave)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    busy = true;
    while (slaves.remove (&slave))
    {
    }
    busy = false;
}
} // namespace lullspan
