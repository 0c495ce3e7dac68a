#pragma once

#include "screens/fonts/FontTable.h"
#include "ui/attributes/AttributeList.h"
#include "ui/attributes/Corners.h"

namespace lullspan::styleValues
{
// Shorthands for the product's style tables.
inline juce::Colour argb (juce::uint32 value) { return juce::Colour (value); }
inline juce::Justification justification (int flags) { return juce::Justification (flags); }

inline juce::BorderSize<float> borders (float top, float left, float bottom, float right)
{
    return juce::BorderSize<float> (top, left, bottom, right);
}

// A plain font of the index (the usual FONT value of a style).
inline std::optional<juce::Font> font (std::uint32_t index) { return makeOptionalFontBySizeIndexOrDefault (index); }
inline std::optional<juce::Font> boldFont (std::uint32_t index) { return makeOptionalFontBySizeIndex (index, juce::Font::bold); }
inline std::optional<juce::Font> underlinedFont (std::uint32_t index)
{
    return makeOptionalFontBySizeIndex (index, juce::Font::underlined);
}

// Radius 3 on all four corners, the one rounding of the product.
inline Corners roundedCorners() { return Corners { 3.0f, true, true, true, true }; }

inline SvgPalette palette (std::initializer_list<SvgPalette::Pair> pairs) { return SvgPalette (pairs); }
inline SvgPalette single (juce::uint32 colour) { return SvgPalette::singleColour (juce::Colour (colour)); }
} // namespace lullspan::styleValues
