/*
 * Registers with the editor's TimerSlaves for the object's whole lifetime, so that service must
 * exist from construction until destruction.
 */
#include "ui/services/TimerSlave.h"

#include "ui/services/TimerSlaves.h"

namespace lullspan
{
TimerSlave::TimerSlave (const ServiceProvider& provider)
    : slaves (*provider.getService<TimerSlaves> (ServiceDomain::Editor))
{
    slaves.add (*this);
}

TimerSlave::~TimerSlave()
{
    slaves.remove (*this);
}
} // namespace lullspan
