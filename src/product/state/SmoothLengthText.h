#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The cycle-boundary smoothing chosen by a smooth-length value x (0 to 1).
// Below 0.45 the transition fades into the live signal before the boundary
// ("Perc." or "FX"), above 0.55 out of the previous cycle after it ("Sust."
// or "Swell"); in between there is none. The time grows with the cube of the
// distance from that dead zone, up to 0.5 s at either end.
struct SmoothLength
{
    const char* label; // null in the dead zone
    float seconds;     // 0 in the dead zone
};

SmoothLength smoothLengthFor (float value);

// "Off", or the label, a line break and the time in milliseconds, e.g.
// "Sust.\n4.4ms" or "FX\n500ms". The slow-down effect's class exposes this as
// its smoothLengthToText.
juce::String smoothLengthToText (float value);
} // namespace lullspan
