/*
 * Keeps a processor's state chunk in a file and hands the file's bytes back to the processor
 * unchanged.
 */
#include "host/core/StateFile.h"

#include <limits>

namespace lullspan::host
{
juce::Result saveStateChunk (juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // An empty chunk is a valid state; replaceWithData would delete the file.
    const auto written = chunk.isEmpty() ? file.deleteFile() && file.create().wasOk()
                                         : file.replaceWithData (chunk.getData(), chunk.getSize());
    if (! written)
        return juce::Result::fail ("cannot write the state to " + file.getFullPathName());
    return juce::Result::ok();
}

juce::Result loadStateChunk (juce::AudioProcessor& processor, const juce::File& file)
{
    // A missing file is checked on its own so that it gets its own message rather than the general
    // read failure.
    if (! file.existsAsFile())
        return juce::Result::fail ("cannot read the state from " + file.getFullPathName()
                                   + ": no such file");
    juce::MemoryBlock chunk;
    if (! file.loadFileAsData (chunk))
        return juce::Result::fail ("cannot read the state from " + file.getFullPathName());
    // setStateInformation takes the size as an int, so a file larger than INT_MAX bytes is refused
    // rather than having its size cut short by the cast.
    if (chunk.getSize() > (size_t) std::numeric_limits<int>::max())
        return juce::Result::fail (file.getFullPathName() + " is too large for a state chunk");
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    return juce::Result::ok();
}
} // namespace lullspan::host
