/*
 * Maps a smooth-length value to a label and a time, and formats both for display.
 */
#include "product/state/SmoothLengthText.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace lullspan
{
namespace
{
    constexpr float deadZoneLow = 0.45f;
    constexpr float deadZoneHigh = 0.55f;
    constexpr float ramp = 0.45f;

    juce::String millisecondsText (float seconds)
    {
        const float ms = seconds * 1000.0f;
        if (seconds >= 0.01)
            return juce::String (static_cast<int> (ms));

        // Shorter times get more decimals: 0.0044 s gives "4.4" and 0.000686 s gives "0.69"; from
        // 10 ms on the time is cut to whole milliseconds.
        const int decimals = seconds >= 0.001 ? 1 : (seconds >= 0.00001 ? 2 : 3);
        std::ostringstream stream;
        // The classic locale keeps the decimal point a dot whatever the global locale is.
        stream.imbue (std::locale::classic());
        stream << std::fixed << std::setprecision (decimals) << ms;
        return juce::String (stream.str());
    }
} // namespace

SmoothLength smoothLengthFor (float value)
{
    // Values outside 0 to 1 would only make the cube explode.
    const float x = std::clamp (value, 0.0f, 1.0f);

    if (x < deadZoneLow)
    {
        // At x = 0, t = 1 and the time is 0.5 s, "FX"; "Perc." holds below 0.04 s, that is x above
        // about 0.26.
        const float t = (deadZoneLow - x) / ramp;
        const float seconds = t * t * t * 0.5f;
        return { seconds < 0.04 ? "Perc." : "FX", seconds };
    }
    if (x > deadZoneHigh)
    {
        // The same as (x - 0.55) / 0.45: x = 1 gives 0.5 s, "Swell"; x = 0.7 gives about 0.0185 s,
        // "Sust.".
        const float t = ((x - 1.0f) + ramp) / ramp;
        const float seconds = t * t * t * 0.5f;
        return { seconds < 0.1 ? "Sust." : "Swell", seconds };
    }
    return { nullptr, 0.0f };
}

juce::String smoothLengthToText (float value)
{
    const SmoothLength smoothing = smoothLengthFor (value);
    if (smoothing.label == nullptr)
        return "Off";
    return juce::String (smoothing.label) + "\n" + millisecondsText (smoothing.seconds) + "ms";
}
} // namespace lullspan
