#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

namespace lullspan::fuzz
{

/** Feeds arbitrary bytes to the state transmitter's load, as a host chunk
    or preset file would arrive. A load must either fail with at least one
    error line or succeed with a state; a loaded state must
    then survive being written in every container and loaded back with the
    same stored values. Returns a description of the first broken
    expectation, or an empty text. */
juce::String checkDocumentLoad (const uint8_t* data, size_t size);

} // namespace lullspan::fuzz
