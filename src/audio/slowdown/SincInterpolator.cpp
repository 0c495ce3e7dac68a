#include "audio/slowdown/SincInterpolator.h"

#include "audio/slowdown/SincTable.h"
#include "audio/slowdown/StereoHistory.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
void readInterpolated (const SincInterpolatorSettings& settings, const StereoHistory& history,
                      int samplesFromEnd, float& left, float& right, double delay, double rate) noexcept
{
    left = 0.0f;
    right = 0.0f;

    // Also rejects NaN.
    if (!(delay >= 0.0))
        return;

    const int taps = std::clamp (settings.taps | 1, 1, SincInterpolatorSettings::maxTaps);
    const int half = taps / 2;
    const int mask = history.mask();
    const int writeIndex = history.writeIndex();
    const double position = static_cast<double> (writeIndex - samplesFromEnd) - delay;
    const double floorPosition = std::floor (position);
    const int oldest = writeIndex - std::min (history.capacity(), history.filled() + half);

    if (floorPosition < static_cast<double> (oldest))
        return;

    if (delay <= static_cast<double> (0.00001f))
    {
        if (samplesFromEnd <= 0 || history.filled() < samplesFromEnd)
            return;
        const int index = (writeIndex - samplesFromEnd) & mask;
        left = history.left()[index];
        right = history.right()[index];
        return;
    }

    const auto& sinc = SincTable::get();
    const float pi = 3.14159265358979323846f;

    float cutoff = 0.9f / static_cast<float> (std::max (std::abs (rate), 1.0));
    if (cutoff < 1.0f / 32.0f)
        cutoff = 1.0f;

    // floor(position) >= oldest keeps this within the int range.
    const int first = static_cast<int> (floorPosition) - half;
    const float frac = static_cast<float> (position - floorPosition);

    // Both arguments are stepped per tap on the signed offset d_k = k - half
    // - frac; the table is read at its magnitude, which falls towards the
    // centre and rises again after it.
    const float kernelStep = pi * cutoff * sinc.inverseStep();
    const float windowStep = (2.0f * pi / static_cast<float> (taps)) * sinc.inverseStep();
    const float offset0 = -static_cast<float> (half) - frac;
    float kernelArg = kernelStep * offset0;
    float windowArg = windowStep * (offset0 + 1.0f);

    const int skip = std::clamp (oldest - first, 0, taps);
    const int end = std::clamp (writeIndex - first, 0, taps);

    const float* leftData = history.left();
    const float* rightData = history.right();
    float sumLeft = 0.0f;
    float sumRight = 0.0f;
    float lastLeft = 0.0f;
    float lastRight = 0.0f;

    for (int k = 0; k < taps; ++k, kernelArg += kernelStep, windowArg += windowStep)
    {
        if (k < skip)
            continue;

        if (k < end)
        {
            const int index = (first + k) & mask;
            lastLeft = leftData[index];
            lastRight = rightData[index];
        }

        const float window = std::max (0.0f, sinc.lookupScaled (std::abs (windowArg)));
        const float weight = cutoff * sinc.lookupScaled (std::abs (kernelArg)) * window;
        sumLeft += weight * lastLeft;
        sumRight += weight * lastRight;
    }

    left = sumLeft;
    right = sumRight;
}
} // namespace lullspan
