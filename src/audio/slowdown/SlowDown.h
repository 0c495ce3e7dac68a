#pragma once

#include "audio/base/AudioClient.h"
#include "audio/osc/DummyOsc.h"
#include "audio/osc/OscControllerBeat.h"
#include "audio/ports/Port.h"
#include "audio/ports/StereoBlock.h"
#include "audio/slowdown/SincInterpolator.h"
#include "audio/slowdown/SincKernel.h"
#include "audio/slowdown/StereoHistory.h"
#include "audio/state/StateTypes.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
class AudioMath;

// The effect: while the host plays, it records its band and replays it with
// a delay that grows linearly from zero over every cycle of the loop length,
// so the band is heard slowed down and restarts in time with the music at
// each cycle start. The smoothing setting crossfades either into the live
// signal before a cycle boundary or out of the previous cycle after it.
class SlowDown : public AudioClient
{
public:
    enum class Smoothing
    {
        none,
        fadeToLive,
        fadeFromPrevious
    };

    SlowDown (const ServiceProvider& serviceProvider, StereoBlock& block, const EnumState<Defs::LfoLength>& loopLength,
              const EnumState<Defs::Mode>& mode, const ValuePort& fadePort, const FloatState& smoothLength,
              int historyCapacity = StereoHistory::defaultCapacity);

    void process (int numSamples) override;
    bool processInstead (StereoBlock& other, int numSamples) override;
    void reset() override;

    // Samples by which the replay delay grows per output sample, for a mode
    // index: 0.25, 0.5 or 0.75 (replay at 0.75, 0.5 or 0.25 of normal
    // speed); any other index gives 0.5.
    static double delayGrowth (int modeIndex) noexcept;

    // The shape and the crossfade length in samples (at least 1, at most one
    // less than the cycle) for a smoothing value.
    struct CrossfadeShape
    {
        Smoothing smoothing;
        int length;
    };
    static CrossfadeShape crossfadeFor (float smoothLength, double sampleRate, double cycleLength) noexcept;

    // The display text of a smoothing value.
    static juce::String smoothLengthToText (float value);

    const StereoHistory& getHistory() const noexcept { return history; }
    const OscCore& getOscillator() const noexcept { return osc; }
    bool isStarted() const noexcept { return started; }
    // How many interpolation kernels have been computed so far.
    unsigned long long kernelsComputed() const noexcept { return kernels.computed(); }

private:
    void run (StereoBlock& target, int numSamples);
    void replay (StereoBlock& target, int numSamples);
    float recordedInput (int channel, int numSamples, int i) const noexcept;

    StereoBlock& block;
    const EnumState<Defs::Mode>& mode;
    const ValuePort& fadePort;
    const FloatState& smoothLength;
    const AudioMath& audioMath;
    DummyOsc osc;
    OscControllerBeat controller;
    StereoHistory history;
    SincInterpolatorSettings settings;
    // Kernels of the fractional positions read lately; a cycle reads at most
    // four fractions, plus four for the previous cycle while it fades out.
    SincKernelCache kernels;
    // The previous cycle's continuation during a fade from it.
    alignas (16) float previousLeft[maxSubBlockSize] {};
    alignas (16) float previousRight[maxSubBlockSize] {};
    bool started = true;
};
} // namespace lullspan
