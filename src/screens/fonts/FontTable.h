#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

namespace lullspan
{
// Every text of the editor is set in one typeface at one of nine heights,
// named by a font index 1..9 (never by size). The typeface travels inside the
// module (DejaVu Sans, regular and bold), so texts look the same whatever
// fonts the system has; styles give JUCE's font style flags (1 bold,
// 2 italic, 4 underlined).

// The height of a font index; an index outside 1..9 is a caller's error
// (asserted) and gives the default height 10.
float fontHeightForIndex (std::uint32_t fontIndex) noexcept;

// The font of an index in the embedded typeface with the style flags.
juce::Font makeFontBySizeIndex (std::uint32_t fontIndex, int styleFlags);

// The same, engaged, as a FONT style value.
std::optional<juce::Font> makeOptionalFontBySizeIndex (std::uint32_t fontIndex, int styleFlags);

// A plain font of the index; height 10 outside 1..9 (not asserted: styles
// may name a default that way).
std::optional<juce::Font> makeOptionalFontBySizeIndexOrDefault (std::uint32_t fontIndex);

// The embedded faces, loaded once per process.
namespace EmbeddedTypeface
{
    juce::Typeface::Ptr regular();
    juce::Typeface::Ptr bold();
} // namespace EmbeddedTypeface
} // namespace lullspan
