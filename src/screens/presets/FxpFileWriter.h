#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace lullspan
{
// Replaces a file's content as a whole or not at all: the bytes go to a
// hidden temporary file with a short name of its own in the target's folder
// (so a target name at the file system's length limit still saves), every
// write, the flush and the stream's status are checked, the written length
// is compared, and only then is the temporary renamed over the target. On
// any failure the target is left as it was and the temporary is removed.
class FxpFileWriter
{
public:
    // Opens the stream the bytes are written to; tests put a failing one in.
    using StreamOpener = std::function<std::unique_ptr<juce::FileOutputStream> (const juce::File&)>;

    static constexpr size_t bufferSize = 16384;

    // On error the result holds the reason: the system's text, or a user
    // text when the system gave none or the target exists but is not a
    // regular file.
    static juce::Result replace (const juce::File& target, const juce::MemoryBlock& bytes, const StreamOpener& open = {});
};
} // namespace lullspan
