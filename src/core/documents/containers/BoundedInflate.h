#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{

/** Reads a stream to its end into the block, failing once more than
    maxBytes would be needed. Used for inflating streams, whose output size
    the compressed data does not bound. */
juce::Result readStreamBounded (juce::InputStream& input, size_t maxBytes, juce::MemoryBlock& destination);

/** Inflates a zlib stream (RFC 1950) into the block, failing once the
    output would exceed maxBytes. A damaged stream yields what inflated
    before the damage. */
juce::Result inflateZlibBounded (const void* data, size_t numBytes, size_t maxBytes, juce::MemoryBlock& destination);

} // namespace lullspan
