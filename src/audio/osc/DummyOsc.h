/*
 * Declares a phase-only oscillator behind the OscCore interface. Its setters and getters read and
 * write the fields directly, and reset zeroes only the phase. The sample rate comes from the
 * shared AudioMath service, held by reference from construction on.
 */
#pragma once

#include "audio/base/AudioNode.h"
#include "audio/osc/OscCore.h"

namespace lullspan
{
class AudioMath;

// A phase accumulator that produces no waveform; it only keeps time.
class DummyOsc : public AudioNode, public OscCore
{
public:
    explicit DummyOsc (const ServiceProvider& serviceProvider);

    void setFrequency (double hz) override { frequency = hz; }
    double getFrequency() const override { return frequency; }
    void setPhase (double cycles) override { phase = cycles; }
    double getPhase() const override { return phase; }
    double getPreviousPhase() const override { return previousPhase; }
    void wrapPhase() override;
    float getPhaseFraction() const override;
    void advance (int numSamples) override;
    void reset() override { phase = 0.0; }

private:
    const AudioMath& audioMath;
    // One cycle per second until a controller sets it.
    double frequency = 1.0;
    double phase = 0.0;
    // The wrapped phase from before the last advance; only advance sets it.
    double previousPhase = 0.0;
};
} // namespace lullspan
