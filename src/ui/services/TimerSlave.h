#pragma once

#include "core/services/ServiceProvider.h"

namespace lullspan
{
class TimerSlaves;

// Anything that animates on the editor's shared UI tick. Constructing one
// registers it with the editor's "TimerSlaves" service, so it must be created
// while the editor domain exists; destroying it unregisters it.
class TimerSlave
{
public:
    explicit TimerSlave (const ServiceProvider& provider);
    virtual ~TimerSlave();

    TimerSlave (const TimerSlave&) = delete;
    TimerSlave& operator= (const TimerSlave&) = delete;

    // Called on the message thread on every tick of the shared UI timer.
    virtual void tick() = 0;

private:
    TimerSlaves& slaves;
};
} // namespace lullspan
