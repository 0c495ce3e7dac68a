/*
 * Reads a decompressing stream chunk by chunk into memory and fails as soon as the total would
 * pass a byte cap; the zlib helper wraps raw bytes in a GZIPDecompressorInputStream and reads it
 * through the same bounded loop.
 */
#include "core/documents/containers/BoundedInflate.h"

namespace lullspan
{

juce::Result readStreamBounded (juce::InputStream& input, size_t maxBytes, juce::MemoryBlock& destination)
{
    constexpr int chunkSize = 32768;
    destination.reset();
    juce::MemoryOutputStream output;
    juce::HeapBlock<char> chunk (chunkSize);

    for (;;)
    {
        const auto numRead = input.read (chunk.get(), chunkSize);

        if (numRead <= 0)
            break;

        // The check runs before writing, so output never holds more than maxBytes; with maxBytes
        // 40000, chunks of 32768 and 32768 give 65536 and fail. On failure destination stays
        // empty.
        if (output.getDataSize() + (size_t) numRead > maxBytes)
            return juce::Result::fail ("Inflated data too large.");

        output.write (chunk.get(), (size_t) numRead);
    }

    destination = output.getMemoryBlock();
    return juce::Result::ok();
}

juce::Result inflateZlibBounded (const void* data, size_t numBytes, size_t maxBytes, juce::MemoryBlock& destination)
{
    destination.reset();

    // Empty input counts as success with an empty block, leaving callers to decide whether that is
    // an error.
    if (data == nullptr || numBytes == 0)
        return juce::Result::ok();

    juce::MemoryInputStream source (data, numBytes, false);
    juce::GZIPDecompressorInputStream inflater (source);
    return readStreamBounded (inflater, maxBytes, destination);
}

} // namespace lullspan
