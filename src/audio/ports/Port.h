#pragma once

#include <algorithm>
#include <cstddef>

namespace lullspan
{
// The longest run of samples any audio block works on at once; the processor
// cuts host blocks into sub-blocks of at most this many samples.
constexpr int maxSubBlockSize = 512;

// A run of control values for one sub-block. While the value does not move
// the port is "constant": only the first value is valid and stands for the
// whole block, so readers can skip per-sample work.
template <int Size, int Channels>
struct Port
{
    static_assert (Size > 0 && Channels > 0);
    static constexpr int size = Size;
    static constexpr int channels = Channels;

    alignas (16) float values[static_cast<std::size_t> (Channels)][static_cast<std::size_t> (Size)] {};
    bool perSample = false;

    bool isConstant() const noexcept { return !perSample; }
    float first() const noexcept { return values[0][0]; }
    float* data (int channel = 0) noexcept { return values[channel]; }
    const float* data (int channel = 0) const noexcept { return values[channel]; }

    void setConstant (float value) noexcept
    {
        for (auto& channel : values)
            channel[0] = value;
        perSample = false;
    }

    // Turns a constant port into a per-sample one holding its first value in
    // the first numSamples slots of every channel.
    void expand (int numSamples) noexcept
    {
        if (perSample)
            return;
        const int n = std::clamp (numSamples, 0, Size);
        for (auto& channel : values)
            std::fill (channel, channel + n, channel[0]);
        perSample = true;
    }
};

using ValuePort = Port<maxSubBlockSize, 1>;
} // namespace lullspan
