#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

namespace lullspan::fuzz
{
// Reads arbitrary bytes as the content of a preset file: the chunk is
// located as the preset reader does and, when accepted, loaded through the
// state transmitter. An accepted chunk must start right after a size field
// and lie inside the bytes; a failed load must carry an error line; a loaded
// state, saved again as a preset file, must be found and load back.
// Returns a description of the first broken expectation, or an empty text.
juce::String checkFxpRead (const uint8_t* data, size_t size);
} // namespace lullspan::fuzz
