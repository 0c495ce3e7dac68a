/*
 * Scales every channel of a block in place by the current volume.
 */
#include "audio/processor/MasterVolume.h"

#include <cmath>

namespace lullspan
{
void MasterVolume::apply (juce::AudioBuffer<float>& buffer) const noexcept
{
    const float v = volume.getValue();
    const int channels = buffer.getNumChannels();
    const int samples = buffer.getNumSamples();
    // Returns early when there is nothing to change: no channels, unity gain, a value that is not
    // finite, or a buffer already flagged as silent.
    if (channels <= 0 || v == 1.0f || ! std::isfinite (v) || buffer.hasBeenCleared())
        return;
    for (int ch = 0; ch < channels; ++ch)
    {
        if (v == 0.0f)
            juce::FloatVectorOperations::clear (buffer.getWritePointer (ch), samples);
        else
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), v, samples);
    }
}
} // namespace lullspan
