/*
 * Checks the font factory functions. A size index from one to nine gives a fixed height from the
 * table, and any other index gives the default height of 10. The style flags choose between the
 * embedded regular and bold typefaces, and underline only sets a flag on the font.
 */
#include <gtest/gtest.h>

#include "screens/fonts/FontTable.h"

namespace lullspan::test::FontTableTest
{
namespace
{
TEST (FontTable, HeightsByIndexAndTheDefaultOutsideOneToNine)
{
    struct Case
    {
        std::uint32_t index;
        float height;
    };
    // Indices 2 and 3 share a height, so the table does not strictly increase. The values 0, 10
    // and the largest 32-bit value cover both sides of the valid range.
    const Case cases[] { { 1, 11.0f }, { 2, 14.0f }, { 3, 14.0f }, { 4, 15.0f },  { 5, 19.0f },
                         { 6, 32.0f }, { 7, 13.2f }, { 8, 12.0f }, { 9, 21.0f },
                         // Outside the table: the default height.
                         { 0, 10.0f }, { 10, 10.0f }, { 0xffffffffu, 10.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        // For every index, the optional variant must return a font with plain style and the
        // regular embedded face.
        const auto font = makeOptionalFontBySizeIndexOrDefault (c.index);
        ASSERT_TRUE (font.has_value());
        EXPECT_EQ (font->getHeight(), c.height);
        EXPECT_EQ (font->getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (font->getTypefacePtr(), EmbeddedTypeface::regular());
#if ! JUCE_DEBUG
        // The plain functions assert on a bad index (a caller's error) and
        // still give the default height instead of reading past the table.
        EXPECT_EQ (makeFontBySizeIndex (c.index, juce::Font::plain).getHeight(), c.height);
        EXPECT_EQ (makeOptionalFontBySizeIndex (c.index, juce::Font::plain)->getHeight(), c.height);
#endif
    }
}

TEST (FontTable, StyleFlagsPickTheEmbeddedFaces)
{
    // Bold at index 7 keeps the table's height of 13.2 and switches to the bold embedded face.
    const auto bold = makeFontBySizeIndex (7, juce::Font::bold);
    EXPECT_EQ (bold.getHeight(), 13.2f);
    EXPECT_TRUE (bold.isBold());
    EXPECT_EQ (bold.getTypefacePtr(), EmbeddedTypeface::bold());
    EXPECT_EQ (bold.getTypefaceName(), "DejaVu Sans");

    // Underline alone leaves the regular face in place and only marks the font as underlined.
    const auto underlined = makeOptionalFontBySizeIndex (2, juce::Font::underlined);
    ASSERT_TRUE (underlined.has_value());
    EXPECT_EQ (underlined->getHeight(), 14.0f);
    EXPECT_TRUE (underlined->isUnderlined());
    EXPECT_FALSE (underlined->isBold());
    EXPECT_EQ (underlined->getTypefacePtr(), EmbeddedTypeface::regular());

    // With both flags set, bold still decides the face and the underline is kept.
    const auto both = makeFontBySizeIndex (4, juce::Font::bold | juce::Font::underlined);
    EXPECT_TRUE (both.isBold() && both.isUnderlined());
    EXPECT_EQ (both.getTypefacePtr(), EmbeddedTypeface::bold());

    // The faces are real outlines from the module: bold is wider.
    EXPECT_GT (makeFontBySizeIndex (2, juce::Font::bold).getStringWidthFloat ("Lullspan"),
               makeFontBySizeIndex (2, juce::Font::plain).getStringWidthFloat ("Lullspan"));
}
} // namespace
} // namespace lullspan::test::FontTableTest
