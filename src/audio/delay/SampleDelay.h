#pragma once

#include "audio/base/AudioNode.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// A stereo delay line on two power-of-two rings. The rings are sized (and
// only then allocated) by setMaximumDelay; processing allocates nothing.
class SampleDelay : public AudioNode
{
public:
    struct Ring
    {
        int size = 0;
        int mask = 0;
        juce::HeapBlock<float> buffer;
        int capacity = 0;
        int writeIndex = 0;
    };

    explicit SampleDelay (const ServiceProvider& serviceProvider);
    ~SampleDelay() override = default;

    // Sizes both rings to the least power of two holding `samples` (one
    // sample for 0 or 1) and clears them. Reallocates only when the size
    // changes, so call it outside block processing.
    void setMaximumDelay (int samples);

    // The delay of both channels, held within what the rings can give.
    void setDelay (int samples) noexcept;
    int getDelay() const noexcept { return delay; }
    int getMaximumDelay() const noexcept { return left.size; }

    // Zeroes both rings.
    void clear() noexcept;

    // Delays the channels in place; right may be null for a mono signal.
    void process (float* leftSamples, float* rightSamples, int numSamples) noexcept;

    const Ring& getLeftRing() const noexcept { return left; }
    const Ring& getRightRing() const noexcept { return right; }

private:
    static void resize (Ring& ring, int size);
    void processRing (Ring& ring, float* samples, int numSamples) noexcept;

    Ring left;
    Ring right;
    int delay = 0;
};
} // namespace lullspan
