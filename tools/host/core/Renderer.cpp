/*
 * Plays an input buffer through a juce::AudioProcessor the way a host would. configureBuses sets
 * the main buses to the input's channel count, and checkSettings rejects settings the loop could
 * not run with. render then prepares the processor, feeds it blocks cut from one reusable work
 * buffer, copies each processed block into the output and releases the processor. A
 * TransportPlayHead is attached to the processor only while render runs; it is advanced after
 * every block, and each block also ends at its next start or stop.
 */
#include "host/core/Renderer.h"

#include <algorithm>

namespace lullspan::host
{
juce::Result configureBuses (juce::AudioProcessor& processor, int numChannels)
{
    if (numChannels < 1 || numChannels > 2)
        return juce::Result::fail ("only mono and stereo are supported, not "
                                   + juce::String (numChannels) + " channels");

    // canonicalChannelSet gives mono for 1 and stereo for 2. Only bus 0 in each direction is
    // changed, so any further buses keep their layout.
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    auto layout = processor.getBusesLayout();
    if (layout.outputBuses.isEmpty())
        return juce::Result::fail ("the plug-in has no output bus");
    layout.outputBuses.set (0, set);
    // An instrument may have no input bus, and then only the output bus is set.
    if (! layout.inputBuses.isEmpty())
        layout.inputBuses.set (0, set);
    if (! processor.setBusesLayout (layout))
        return juce::Result::fail ("the plug-in does not accept " + set.getDescription()
                                   + " input and output");
    return juce::Result::ok();
}

namespace
{
juce::Result checkSettings (const RenderSettings& settings)
{
    if (settings.sampleRate <= 0.0)
        return juce::Result::fail ("the sample rate must be positive");
    // render relies on this: it dereferences max_element over the sizes and takes the pattern
    // index modulo their count, and both need a non-empty vector.
    if (settings.blockSizes.empty()
        || std::any_of (settings.blockSizes.begin(), settings.blockSizes.end(),
                        [] (int size)
                        { return size <= 0; }))
        return juce::Result::fail ("block sizes must be positive");
    if (settings.transport.bpm <= 0.0 || settings.transport.timeSigNumerator <= 0
        || settings.transport.timeSigDenominator <= 0)
        return juce::Result::fail ("tempo and time signature must be positive");
    return juce::Result::ok();
}
} // namespace

juce::Result render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                     const RenderSettings& settings, juce::AudioBuffer<float>& output)
{
    if (auto ok = checkSettings (settings); ok.failed())
        return ok;
    const auto numChannels = input.getNumChannels();
    if (auto ok = configureBuses (processor, numChannels); ok.failed())
        return ok;

    const auto maxBlock = *std::max_element (settings.blockSizes.begin(), settings.blockSizes.end());
    const auto numIns = processor.getTotalNumInputChannels();
    const auto numOuts = processor.getTotalNumOutputChannels();
    // The width covers both sides, so a plug-in with more inputs than outputs, or the reverse,
    // still gets a channel for each one.
    juce::AudioBuffer<float> work (std::max (numIns, numOuts), maxBlock);
    juce::MidiBuffer midi;
    TransportPlayHead playHead (settings.transport, settings.sampleRate);

    output.setSize (numChannels, input.getNumSamples());
    output.clear();

    // The play head is a local of this function, so it is detached again before render returns.
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (settings.sampleRate, maxBlock);
    processor.prepareToPlay (settings.sampleRate, maxBlock);

    const auto total = input.getNumSamples();
    size_t nextSize = 0;
    for (int pos = 0; pos < total;)
    {
        // Every block uses up one pattern entry, even one cut short by a transport change. With {
        // 256, 512 }, 1000 samples and playAtSample 300, the blocks are 256, 44 (cut at 300), 256,
        // then 444 (cut at the end).
        const auto wanted = settings.blockSizes[nextSize++ % settings.blockSizes.size()];
        const auto n = (int) std::min<juce::int64> ({ wanted, total - pos, playHead.samplesUntilTransportChange() });

        // A view on the work buffer with exactly n samples, as hosts pass it.
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), work.getNumChannels(), n);
        // Clearing removes the previous block's output and zeroes every channel that the input
        // does not fill, such as the channels of buses beyond the main one.
        block.clear();
        for (int ch = 0; ch < std::min (numIns, numChannels); ++ch)
            block.copyFrom (ch, 0, input, ch, pos, n);

        processor.processBlock (block, midi);
        // The MIDI buffer is empty for each block, so anything the processor writes into it is not
        // fed back in the next block.
        midi.clear();

        for (int ch = 0; ch < std::min (numOuts, numChannels); ++ch)
            output.copyFrom (ch, pos, block, ch, 0, n);
        playHead.advance (n);
        pos += n;
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
    return juce::Result::ok();
}
} // namespace lullspan::host
