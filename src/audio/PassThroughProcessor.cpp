/*
 * Sets up the pass-through processor with a stereo input and output bus, and accepts only matching
 * mono or stereo layouts.
 */
#include "audio/PassThroughProcessor.h"

namespace lullspan
{
PassThroughProcessor::PassThroughProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
}

bool PassThroughProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    // Only matching sets are accepted, so mono in with stereo out is refused.
    return in == out && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}
} // namespace lullspan
