#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "core/util/IterationSafeList.h"

namespace lullspan
{
class TimerSlave;

// The editor's shared UI tick ("TimerSlaves", editor domain): the list of
// everything that animates, ticked in registration order by the processor's
// 50 ms timer while an editor exists. It does not own the slaves.
//
// Slaves may be created or destroyed inside a tick: a slave destroyed before
// its turn is not ticked, and one created during a tick is first ticked by
// the next one. Message thread only.
class TimerSlaves : public ServiceProviderCarrier, public Service
{
public:
    explicit TimerSlaves (const ServiceProvider& provider);
    ~TimerSlaves() override;

    // Ticks every slave registered when the call began, unless busy.
    void tickAll();

    void add (TimerSlave& slave);
    // Raises busy while the slave leaves the list.
    void remove (TimerSlave& slave);

    bool isBusy() const noexcept { return busy; }
    int getNumSlaves() const noexcept { return slaves.size(); }
    bool contains (const TimerSlave& slave) const noexcept { return slaves.contains (const_cast<TimerSlave*> (&slave)); }

private:
    IterationSafeList<TimerSlave*> slaves;
    bool busy = false;
};
} // namespace lullspan
