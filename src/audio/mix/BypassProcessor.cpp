/*
 * Swaps the processed output for the kept input while bypassed. captureDry copies a sub-block's
 * input before processing and restoreDry writes it back afterwards, both only while the bypass
 * flag is set. The gain follows the flag at once, to 0 or 1.
 */
#include "audio/mix/BypassProcessor.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace lullspan
{
namespace
{
// The bypass switches without a crossfade, so the dry signal needs no delay.
constexpr double crossfadeSeconds = 0.0;
} // namespace

BypassProcessor::BypassProcessor (const ServiceProvider& serviceProvider, AudioMath& audioMath)
    : AudioNode (serviceProvider), dryDelay (serviceProvider, audioMath, crossfadeSeconds)
{
    // Registered for later rate changes, then run once with the current rate so that latency and
    // state are set from the start.
    audioMath.addListener (this);
    sampleRateChanged (audioMath.getSampleRate());
}

void BypassProcessor::setBypassed (bool shouldBeBypassed) noexcept
{
    bypassed = shouldBeBypassed;
    gain = bypassed ? 0.0f : 1.0f;
}

void BypassProcessor::settle() noexcept
{
    gain = bypassed ? 0.0f : 1.0f;
    dryDelay.clear();
}

void BypassProcessor::sampleRateChanged (double sampleRate)
{
    // With crossfadeSeconds at 0 this is always 0 samples.
    latencySamples = (int) std::ceil (crossfadeSeconds * sampleRate);
    settle();
}

void BypassProcessor::reset() noexcept
{
    settle();
}

void BypassProcessor::captureDry (const juce::AudioBuffer<float>& buffer, int offset, int length) noexcept
{
    // Gain is 1 whenever the flag is clear, so nothing is copied unless bypassed.
    if (! bypassed && gain >= 1.0f)
        return;
    const int channels = buffer.getNumChannels();
    // Bounded by the dry block and by what the buffer holds after offset: 512 samples, offset 500
    // and length 64 give 12.
    const int n = std::clamp (length, 0, std::min (maxSubBlockSize, buffer.getNumSamples() - offset));
    if (channels == 0 || n <= 0 || offset < 0)
        return;
    const float* left = buffer.getReadPointer (0, offset);
    const float* right = buffer.getReadPointer (channels > 1 ? 1 : 0, offset);
    std::copy (left, left + n, dry.left);
    std::copy (right, right + n, dry.right);
    dry.perSample = true;
}

void BypassProcessor::restoreDry (juce::AudioBuffer<float>& buffer, int offset, int length) const noexcept
{
    if (! bypassed)
        return;
    const int channels = buffer.getNumChannels();
    const int n = std::clamp (length, 0, std::min (maxSubBlockSize, buffer.getNumSamples() - offset));
    if (channels == 0 || n <= 0 || offset < 0)
        return;
    std::copy (dry.left, dry.left + n, buffer.getWritePointer (0, offset));
    if (channels > 1)
        std::copy (dry.right, dry.right + n, buffer.getWritePointer (1, offset));
}
} // namespace lullspan
