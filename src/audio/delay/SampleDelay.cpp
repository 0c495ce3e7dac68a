/*
 * A stereo delay line on two rings with power-of-two sizes, so wrapping is a bit mask.
 * setMaximumDelay sizes and zeroes both rings and pulls the delay down to fit. setDelay clamps to
 * the left ring's size. process runs each non-null channel through its own ring in place.
 */
#include "audio/delay/SampleDelay.h"

#include <algorithm>

namespace lullspan
{
SampleDelay::SampleDelay (const ServiceProvider& serviceProvider) : AudioNode (serviceProvider)
{
    setMaximumDelay (0);
}

void SampleDelay::setMaximumDelay (int samples)
{
    // The cap 1 << 30 is itself a power of two, so the size stays within int; 300 becomes 512.
    samples = std::clamp (samples, 0, 1 << 30);
    const int size = samples == 0 ? 0 : juce::nextPowerOfTwo (samples);
    resize (left, size);
    resize (right, size);
    // When the rings shrink, the delay is pulled down to the new size.
    delay = std::min (delay, left.size);
}

void SampleDelay::resize (Ring& ring, int size)
{
    // Capacity is at least 1, so index 0 always exists, even at size 0.
    const int capacity = std::max (size, 1);
    if (capacity != ring.capacity)
    {
        juce::HeapBlock<float> fresh ((size_t) capacity);
        if (ring.buffer != nullptr)
            std::copy (ring.buffer.get(), ring.buffer.get() + std::min (capacity, ring.capacity), fresh.get());
        ring.buffer.swapWith (fresh);
        ring.capacity = capacity;
    }
    ring.size = size;
    // Size 1 gets mask 0, as size 0 does, so every write lands on index 0. A delay of 1 then reads
    // the previous sample stored there.
    ring.mask = size >= 2 ? size - 1 : 0;
    std::fill (ring.buffer.get(), ring.buffer.get() + capacity, 0.0f);
    ring.writeIndex = 0;
}

void SampleDelay::setDelay (int samples) noexcept
{
    delay = std::clamp (samples, 0, left.size);
}

void SampleDelay::clear() noexcept
{
    for (auto* ring : { &left, &right })
    {
        std::fill (ring->buffer.get(), ring->buffer.get() + ring->capacity, 0.0f);
        ring->writeIndex = 0;
    }
}

void SampleDelay::processRing (Ring& ring, float* samples, int numSamples) noexcept
{
    float* buffer = ring.buffer.get();
    int w = ring.writeIndex;
    for (int i = 0; i < numSamples; ++i)
    {
        // Read before write, so a ring of n samples delays by up to n.
        const float x = samples[i];
        // The mask wraps negative positions into the ring: with size 8, w = 2 and delay 3, -1 & 7
        // = 7.
        samples[i] = delay == 0 ? x : buffer[(w - delay) & ring.mask];
        buffer[w] = x;
        w = (w + 1) & ring.mask;
    }
    ring.writeIndex = w;
}

void SampleDelay::process (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;
    if (leftSamples != nullptr)
        processRing (left, leftSamples, numSamples);
    if (rightSamples != nullptr)
        processRing (right, rightSamples, numSamples);
}
} // namespace lullspan
