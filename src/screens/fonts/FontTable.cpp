/*
 * Turns font indexes 1..9 into heights through a fixed table and builds fonts from two faces whose
 * bytes are embedded in the module. Every height passes through `heightOf`, which gives the
 * default for any index outside the table. Only `fontHeightForIndex`, and with it the two
 * `BySizeIndex` builders, asserts on such an index. Only the bold flag chooses between the faces.
 */
#include "screens/fonts/FontTable.h"

#include "EmbeddedScreens.h"

#include <array>

namespace lullspan
{
namespace
{
    // Not ordered by size: 7 lies between 8 and 2.
    constexpr std::array<float, 9> fontSizeTable { 11.0f, 14.0f, 14.0f, 15.0f, 19.0f, 32.0f, 13.2f, 12.0f, 21.0f };
    constexpr float defaultHeight = 10.0f;

    // Unsigned arithmetic makes index 0 wrap to 4294967295, so this one comparison rejects 0 as
    // well as everything above 9.
    bool isValidIndex (std::uint32_t fontIndex) noexcept { return fontIndex - 1u < fontSizeTable.size(); }

    float heightOf (std::uint32_t fontIndex) noexcept
    {
        // Index n reads entry n - 1: index 1 gives 11, index 7 gives 13.2.
        return isValidIndex (fontIndex) ? fontSizeTable[fontIndex - 1u] : defaultHeight;
    }

    juce::Font makeFont (float height, int styleFlags)
    {
        const bool bold = (styleFlags & juce::Font::bold) != 0;
        // Built from the face itself: a font looked up by name would find
        // whatever the system has under that name, or a fallback.
        juce::Font font (bold ? EmbeddedTypeface::bold() : EmbeddedTypeface::regular());
        // The height is set on the face-built font before any style is applied, so the style
        // starts from the embedded face at that height.
        font.setHeight (height);
        if ((styleFlags & juce::Font::underlined) != 0)
            font.setUnderline (true);
        if ((styleFlags & juce::Font::italic) != 0)
            font = font.withStyle (styleFlags); // no italic face embedded: the system's
        return font;
    }
} // namespace

namespace EmbeddedTypeface
{
    juce::Typeface::Ptr regular()
    {
        // A function-local static: the face is created on first use, once, even when called from
        // several threads.
        static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
            EmbeddedScreens::DejaVuSans_ttf, static_cast<size_t> (EmbeddedScreens::DejaVuSans_ttfSize));
        return face;
    }

    juce::Typeface::Ptr bold()
    {
        static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (
            EmbeddedScreens::DejaVuSansBold_ttf, static_cast<size_t> (EmbeddedScreens::DejaVuSansBold_ttfSize));
        return face;
    }
} // namespace EmbeddedTypeface

float fontHeightForIndex (std::uint32_t fontIndex) noexcept
{
    jassert (isValidIndex (fontIndex));
    return heightOf (fontIndex);
}

juce::Font makeFontBySizeIndex (std::uint32_t fontIndex, int styleFlags)
{
    return makeFont (fontHeightForIndex (fontIndex), styleFlags);
}

std::optional<juce::Font> makeOptionalFontBySizeIndex (std::uint32_t fontIndex, int styleFlags)
{
    return makeFontBySizeIndex (fontIndex, styleFlags);
}

std::optional<juce::Font> makeOptionalFontBySizeIndexOrDefault (std::uint32_t fontIndex)
{
    // Unlike the other builders this one does not assert, and it always uses the plain style.
    return makeFont (heightOf (fontIndex), juce::Font::plain);
}
} // namespace lullspan
