#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace lullspan
{
// A long ring of recorded stereo input. Both channels are allocated and
// written once at construction and never reallocated.
//
// Behind the last slot of each channel lie `guardSize` more slots that always
// repeat the ring from index 0 on, so a run of up to guardSize consecutive
// samples starting anywhere in the ring can be read without splitting it at
// the wrap.
class StereoHistory
{
public:
    static constexpr int defaultCapacity = 1 << 22;
    static constexpr int guardSize = 64;

    // capacity must be a power of two.
    explicit StereoHistory (int capacity = defaultCapacity);

    int capacity() const noexcept { return size; }
    int mask() const noexcept { return size - 1; }
    int writeIndex() const noexcept { return writePosition; }
    int filled() const noexcept { return filledSamples; }

    // capacity() + guardSize readable samples each.
    const float* left() const noexcept { return leftBuffer.get(); }
    const float* right() const noexcept { return rightBuffer.get(); }

    // Starts a new recording at index 0; the `zeroedBefore` slots just before
    // it read as silence for interpolation kernels reaching back that far.
    void restart (int zeroedBefore) noexcept;

    void append (const float* leftIn, const float* rightIn, int numSamples) noexcept;

private:
    void refreshGuard() noexcept;

    int size;
    juce::HeapBlock<float> leftBuffer;
    juce::HeapBlock<float> rightBuffer;
    int writePosition = 0;
    int filledSamples = 0;
};
} // namespace lullspan
