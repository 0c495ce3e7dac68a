/*
 * Gives every controller the same update, wrap, then advance order.
 */
#include "audio/osc/OscController.h"

#include "audio/osc/OscCore.h"

namespace lullspan
{
void OscController::updateAndAdvance (OscCore& osc, int numSamples, int delaySamples)
{
    update (osc, 0, delaySamples);
    osc.wrapPhase();
    osc.advance (numSamples);
}
} // namespace lullspan
