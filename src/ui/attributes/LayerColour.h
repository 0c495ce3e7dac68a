#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

namespace lullspan
{
// The colour of an oscilloscope layer, with an optional drawing parameter
// that asks for another blending while the layer is drawn (absent: normal
// blending). Only its presence carries meaning; nothing sets it yet.
struct LayerColour
{
    juce::Colour colour;
    std::optional<std::uint64_t> blendParameter;

    bool operator== (const LayerColour& other) const noexcept
    {
        return colour == other.colour && blendParameter == other.blendParameter;
    }
    bool operator!= (const LayerColour& other) const noexcept { return ! operator== (other); }
};
} // namespace lullspan
