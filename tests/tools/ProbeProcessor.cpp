/*
 * Implements the test processor that logs what a host does to it. Each lifecycle and state call is
 * appended to calls, and each processed block's size and play-head position to blocks. Processing
 * scales the buffer by Gain, so the output differs from the input whenever Gain is below 1. The
 * state chunk is eight bytes: Gain as a float, then Mode's index as an int. setStateInformation
 * applies a chunk only when it has at least those eight bytes.
 */
#include "ProbeProcessor.h"

namespace lullspan::host::testing
{
ProbeProcessor::ProbeProcessor(bool acceptsMono)
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      monoAllowed(acceptsMono)
{
    // Parameter order fixes the indices tests use: 0 Gain, 1 Mode, 2 and 3 the two reserved
    // parameters. The reserved two share one name, which makes lookup by that name ambiguous.
    addParameter(gain = new juce::AudioParameterFloat(juce::ParameterID{ "gain", 1 }, "Gain", 0.0f, 1.0f, 1.0f));
    addParameter(mode = new juce::AudioParameterChoice(juce::ParameterID{ "mode", 1 }, "Mode",
                                                       juce::StringArray{ "1.5x", "2x", "4x" }, 0));
    addParameter(new juce::AudioParameterFloat(juce::ParameterID{ "reserved1", 1 }, "X (Reserved)", 0.0f, 1.0f, 0.0f));
    addParameter(new juce::AudioParameterFloat(juce::ParameterID{ "reserved2", 1 }, "X (Reserved)", 0.0f, 1.0f, 0.0f));
}

bool ProbeProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    // Input and output sets must match. Stereo is always accepted, mono only when the constructor
    // was given acceptsMono.
    return in == layouts.getMainOutputChannelSet()
           && (in == juce::AudioChannelSet::stereo() || (monoAllowed && in == juce::AudioChannelSet::mono()));
}

void ProbeProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    calls.push_back("prepare");
    preparedRate = sampleRate;
    preparedBlockSize = maximumBlockSize;
}

void ProbeProcessor::releaseResources()
{
    calls.push_back("release");
}

void ProbeProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    Block block;
    block.numSamples = buffer.getNumSamples();
    // A position is stored only when a play head is attached and it returns one. Otherwise
    // hasPosition stays false.
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            block.hasPosition = true;
            block.position = *position;
        }
    blocks.push_back(block);
    buffer.applyGain(gain->get());
}

void ProbeProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    calls.push_back("getState");
    // The call is still logged, but nothing is written, so the host receives an empty chunk.
    if (writesNoState)
        return;
    // The false flag makes writing start at the block's beginning instead of appending to what it
    // already holds.
    juce::MemoryOutputStream out(destination, false);
    out.writeFloat(gain->get());
    out.writeInt(mode->getIndex());
}

void ProbeProcessor::setStateInformation(const void* data, int size)
{
    calls.push_back("setState");
    lastStateSize = size;
    juce::MemoryInputStream in(data, (size_t) size, false);
    // Eight bytes is a 4-byte float plus a 4-byte int. Shorter chunks, including empty ones, are
    // logged with their size but leave both parameters as they were.
    if (size >= 8)
    {
        *gain = in.readFloat();
        *mode = in.readInt();
    }
}
} // namespace lullspan::host::testing
