/*
 * Keeps private copies of the two split parameters in order. Each change of splitLow caps the low
 * copy at highestLow and raises the high copy to at least low plus minimumGap; each change of
 * splitHigh redoes only the high copy. The constructor points the ports at the copies and runs
 * both steps once, so the copies are in order before any change arrives.
 */
#include "audio/multiband/BandSplitPorts.h"

#include <algorithm>

namespace lullspan
{
BandSplitPorts::BandSplitPorts (FloatState& splitLowState, FloatState& splitHighState)
    : splitLow (splitLowState),
      splitHigh (splitHighState),
      ownLowState (0.0f),
      ownHighState (0.0f)
{
    low.state = &ownLowState;
    high.state = &ownHighState;
    lowListener = splitLow.createFunctionListener ([this] (StateUpdateContext) { keepLowBelowHigh(); });
    highListener = splitHigh.createFunctionListener ([this] (StateUpdateContext) { keepHighAboveLow(); });
    keepLowBelowHigh();
    keepHighAboveLow();
}

BandSplitPorts::~BandSplitPorts() = default;

void BandSplitPorts::setOwnHighAbove (float lowValue)
{
    const float wanted = stateValue (splitHigh);
    const float floor = lowValue + minimumGap;
    // Example: a low copy of 0.5 gives a floor of 0.525, so a wanted 0.51 becomes 0.525 while a
    // wanted 0.8 is kept.
    ownHighState.setValue (wanted > floor ? wanted : floor);
}

void BandSplitPorts::keepLowBelowHigh()
{
    const float lowValue = std::min (stateValue (splitLow), highestLow);
    ownLowState.setValue (lowValue);
    setOwnHighAbove (lowValue);
}

void BandSplitPorts::keepHighAboveLow()
{
    setOwnHighAbove (ownLow());
}
} // namespace lullspan
