#pragma once

namespace lullspan
{
class OscCore;

// Sets an oscillator's frequency and phase from the host's transport.
class OscController
{
public:
    virtual ~OscController() = default;

    virtual void updateFrequency (OscCore& osc) = 0;
    // Locks the oscillator to the transport as it was delaySamples before
    // the current sub-block.
    virtual void update (OscCore& osc, int channel, int delaySamples) = 0;
    virtual void reset() {}

    // update, then wrap the phase and move it on over the sub-block.
    void updateAndAdvance (OscCore& osc, int numSamples, int delaySamples);
};
} // namespace lullspan
