/*
 * Builds the ports over the parameter states: a silent side chain, a per-sample main block and the
 * fade at full gain.
 */
#include "audio/routine/AllPorts.h"

namespace lullspan
{
AllPorts::AllPorts (const FloatState& mixState, FloatState& splitLow, FloatState& splitHigh)
    : split (splitLow, splitHigh)
{
    sideChain.setConstant (0.0f);
    main.perSample = true;
    mix.state = &mixState;
    fade.setConstant (1.0f);
}
} // namespace lullspan
