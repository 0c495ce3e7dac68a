#pragma once

namespace lullspan
{
class StereoHistory;

struct SincInterpolatorSettings
{
    // Kernel length; odd, at most maxTaps.
    int taps = 63;

    static constexpr int maxTaps = 63;
};

// Reads one stereo sample of the history at a fractional position.
// samplesFromEnd counts from the sample being produced to the end of the
// history (that sample sits at writeIndex - samplesFromEnd); delay is how
// far behind it the read lies, rate the replay speed that sets the
// anti-aliasing cut-off. Positions the history cannot supply read as 0.
void readInterpolated (const SincInterpolatorSettings& settings, const StereoHistory& history,
                      int samplesFromEnd, float& left, float& right, double delay, double rate) noexcept;
} // namespace lullspan
