#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// A normalised split value u stands for 25 * 2^(9.5 * u) Hz: 25 Hz at 0,
// about 673 Hz at 0.5 and about 18.1 kHz at 1.
float splitFrequencyHz (float normalised);

// The band split keeps the low split at most this high and the high split
// at least this far above the low one; the texts show the limited values.
constexpr float splitLowLimit = 0.975f;
constexpr float splitMinimumGap = 0.025f;

// "Off" at 0, otherwise the frequency in use, e.g. "673Hz" or "3.49kHz".
juce::String splitLowToText (float value);

// "Off" when the high split ends up at 1, otherwise the frequency in use;
// the high split never goes below the (limited) low split plus the gap.
juce::String splitHighToText (float value, float splitLowValue);
} // namespace lullspan
