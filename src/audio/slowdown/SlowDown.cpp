#include "audio/slowdown/SlowDown.h"

#include "audio/math/AudioMath.h"
#include "audio/osc/PhaseFraction.h"
#include "product/state/SmoothLengthText.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// The interpolation kernel reaches this far back before the first sample.
int kernelHalfWidth (const SincInterpolatorSettings& settings) { return settings.taps / 2; }

// A cycle start that lies this little (in samples) after a whole sample is
// taken as starting on it. Cycle starts on whole samples are common (whole
// tempi at common rates) and the rounding of the position arithmetic would
// otherwise move their restart a sample late half of the time.
constexpr double startTolerance = 1.0e-3;

// The gain of sample i of a crossfade that starts at fadeStart (a whole
// sample, relative to this sub-block). Taken from the sample's place in the
// fade rather than summed step by step: a sum restarts at every sub-block, so
// its rounding, and with it the output, would follow where the host cut its
// blocks.
float crossfadeGain (int i, double fadeStart, float gainStep) noexcept
{
    return (float) ((double) i - fadeStart) * gainStep;
}
} // namespace

SlowDown::SlowDown (const ServiceProvider& serviceProvider, StereoBlock& band,
                    const EnumState<Defs::LfoLength>& loopLengthState, const EnumState<Defs::Mode>& modeState,
                    const ValuePort& fade, const FloatState& smoothLengthState, int historyCapacity)
    : AudioClient (serviceProvider),
      block (band),
      mode (modeState),
      fadePort (fade),
      smoothLength (smoothLengthState),
      audioMath (*serviceProvider.getService<AudioMath> (ServiceDomain::Shared)),
      osc (serviceProvider),
      controller (serviceProvider, loopLengthState),
      history (historyCapacity)
{
}

double SlowDown::delayGrowth (int modeIndex) noexcept
{
    static constexpr double growth[] = { 0.25, 0.5, 0.75 };
    return modeIndex >= 0 && modeIndex < 3 ? growth[modeIndex] : 0.5;
}

SlowDown::CrossfadeShape SlowDown::crossfadeFor (float value, double sampleRate, double cycleLength) noexcept
{
    const auto smoothing = smoothLengthFor (value);
    if (smoothing.seconds <= 0.0f)
        return { Smoothing::none, 1 };

    const auto shape = value < 0.5f ? Smoothing::fadeToLive : Smoothing::fadeFromPrevious;
    // Counted in double so that no float-to-int conversion can overflow.
    const double wanted = std::trunc ((double) (smoothing.seconds * (float) sampleRate));
    if (! (wanted > 0.0))
        return { shape, 1 };
    const double length = std::min (std::trunc (cycleLength - 1.0), wanted);
    return { shape, (int) std::clamp (length, 1.0, (double) (1 << 30)) };
}

juce::String SlowDown::smoothLengthToText (float value)
{
    return lullspan::smoothLengthToText (value);
}

void SlowDown::reset()
{
    osc.reset();
    controller.reset();
    started = false;
}

float SlowDown::recordedInput (int channel, int numSamples, int i) const noexcept
{
    const int index = (history.writeIndex() - numSamples + i) & history.mask();
    return channel == 0 ? history.left()[index] : history.right()[index];
}

void SlowDown::process (int numSamples)
{
    run (block, numSamples);
}

bool SlowDown::processInstead (StereoBlock& other, int numSamples)
{
    run (other, numSamples);
    return true;
}

void SlowDown::run (StereoBlock& target, int numSamples)
{
    const int n = std::clamp (numSamples, 0, maxSubBlockSize);

    if (! audioMath.isPlaying())
    {
        started = false;
        return;
    }

    if (! started)
    {
        history.restart (kernelHalfWidth (settings));
        started = true;
    }

    target.expand (n);
    history.append (target.left, target.right, n);

    if (fadePort.isConstant() && fadePort.first() == 0.0f)
        return;

    replay (target, n);
}

void SlowDown::replay (StereoBlock& target, int n)
{
    controller.update (osc, 0, 0);
    // The position inside the cycle is taken at full precision, before the
    // oscillator keeps its own wrapped (single-precision) phase.
    double p = phaseFraction (osc.getPhase());
    osc.wrapPhase();
    if (! (p >= 0.0 && p < 1.0))
        p = 0.0;

    // A cycle of at least one sample keeps the loop below bounded whatever
    // tempo or rate the host reports.
    double cycle = audioMath.getSampleRate() / osc.getFrequency();
    if (! (cycle >= 1.0))
        cycle = 1.0;

    const double v = delayGrowth (stateIndex (mode));
    const double fullCycleDelay = v * cycle;
    const auto crossfade = crossfadeFor (stateValue (smoothLength), audioMath.getSampleRate(), cycle);
    const int fadeLength = crossfade.length;
    const float gainStep = 1.0f / (float) fadeLength;
    const double numSamples = (double) n;

    if (std::ceil (-p * cycle - startTolerance) >= numSamples)
        return;

    for (int k = 0; k <= n + 1; ++k)
    {
        const double start = ((double) k - p) * cycle;
        const double nextStart = ((double) k + 1.0 - p) * cycle;
        const double firstSample = std::ceil (start - startTolerance);
        const double nextFirstSample = std::ceil (nextStart - startTolerance);
        const int begin = (int) std::clamp (firstSample, 0.0, numSamples);
        const int end = (int) std::clamp (nextFirstSample, 0.0, numSamples);
        // The delay grows by v per sample from the cycle's start (never below
        // 0 for a first sample taken within the start tolerance).
        readReplayRun (history, kernels, { n, begin, end, start, v, 0.0 }, target.left, target.right);

        if (crossfade.smoothing == Smoothing::fadeToLive)
        {
            const double fadeStart = nextFirstSample - (double) fadeLength;
            const int from = (int) std::clamp (fadeStart, 0.0, numSamples);
            for (int i = from; i < end; ++i)
            {
                const float g = crossfadeGain (i, fadeStart, gainStep);
                target.left[i] = target.left[i] * (1.0f - g) + recordedInput (0, n, i) * g;
                target.right[i] = target.right[i] * (1.0f - g) + recordedInput (1, n, i) * g;
            }
        }
        else if (crossfade.smoothing == Smoothing::fadeFromPrevious)
        {
            const int to = (int) std::clamp (firstSample + (double) fadeLength, 0.0, numSamples);
            // Where the previous cycle would have gone on had it not restarted.
            readReplayRun (history, kernels, { n, begin, to, start, v, fullCycleDelay }, previousLeft, previousRight);
            for (int i = begin; i < to; ++i)
            {
                const float g = crossfadeGain (i, firstSample, gainStep);
                target.left[i] = target.left[i] * g + previousLeft[i] * (1.0f - g);
                target.right[i] = target.right[i] * g + previousRight[i] * (1.0f - g);
            }
        }

        if (nextFirstSample >= numSamples)
            break;
    }
}
} // namespace lullspan
