/*
 * Turns normalised split values into frequencies and texts; splitHighToText clamps against the low
 * split so its text shows the frequency in use.
 */
#include "product/state/SplitFrequencyText.h"

#include "product/state/ValueFormatting.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
float splitFrequencyHz (float normalised)
{
    // 25 Hz at 0, doubling every 1/9.5 of the range: about 673 Hz at 0.5 and 18.1 kHz at 1.
    return 25.0f * std::exp2 (9.5f * normalised);
}

juce::String splitLowToText (float value)
{
    const float used = std::min (value, splitLowLimit);
    if (used == 0.0f)
        return "Off";
    return formatValueShort (splitFrequencyHz (used)) + "Hz";
}

juce::String splitHighToText (float value, float splitLowValue)
{
    const float lowest = std::min (splitLowValue, splitLowLimit) + splitMinimumGap;
    const float used = std::max (value, lowest);
    if (used == 1.0f)
        return "Off";
    return formatValueShort (splitFrequencyHz (used)) + "Hz";
}
} // namespace lullspan
