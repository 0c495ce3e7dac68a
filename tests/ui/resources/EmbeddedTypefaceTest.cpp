#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include "LullspanBinary.h"

// The typeface the editor sets its texts in travels inside the module, so
// texts look the same whatever fonts the system has.
TEST (EmbeddedTypeface, RegularAndBoldLoadFromTheModule)
{
    struct Case
    {
        const char* data;
        int size;
        const char* style;
    };
    const Case cases[] {
        { LullspanBinary::DejaVuSans_ttf, LullspanBinary::DejaVuSans_ttfSize, "Book" },
        { LullspanBinary::DejaVuSansBold_ttf, LullspanBinary::DejaVuSansBold_ttfSize, "Bold" },
    };
    float widths[2] {};
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].style);
        const auto typeface = juce::Typeface::createSystemTypefaceFor (cases[i].data, (size_t) cases[i].size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "DejaVu Sans");
        EXPECT_EQ (typeface->getStyle(), cases[i].style);

        // Real outlines, not a fallback: "W" is wider than "i" and has a shape.
        juce::Path glyph;
        juce::Font font (typeface);
        font.setHeight (14.0f);
        EXPECT_GT (font.getStringWidthFloat ("W"), font.getStringWidthFloat ("i"));
        juce::GlyphArrangement arrangement;
        arrangement.addLineOfText (font, "W", 0, 0);
        arrangement.createPath (glyph);
        EXPECT_FALSE (glyph.getBounds().isEmpty());
        widths[i] = font.getStringWidthFloat ("Lullspan");
    }
    EXPECT_GT (widths[1], widths[0]); // the bold face is the wider one
}

TEST (EmbeddedTypeface, ItsLicenceTravelsWithIt)
{
    const auto licence = juce::String::fromUTF8 (LullspanBinary::DejaVuFontsLICENSE_txt,
                                                 LullspanBinary::DejaVuFontsLICENSE_txtSize);
    EXPECT_TRUE (licence.contains ("Copyright (c) 2003 by Bitstream, Inc."));
    EXPECT_TRUE (licence.contains ("DejaVu changes are in public domain"));
}
