#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace lullspan
{
// The bytes of a chosen preset file, read only when it is a regular file
// small enough to be one: a FIFO or a device would block or never end, and
// a huge file would be read into memory for nothing.
struct FxpFileBytes
{
    enum class Status
    {
        Read,
        NotAccessible, // missing, or cannot be opened or read
        NotRegular,    // a folder, FIFO, device or socket
        TooLarge       // above maximumSize
    };

    static constexpr std::int64_t maximumSize = 16 * 1024 * 1024;

    static FxpFileBytes read (const juce::File& file);

    Status status = Status::NotAccessible;
    juce::MemoryBlock bytes;
};
} // namespace lullspan
