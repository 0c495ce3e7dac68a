/*
 * Checks each image in the expected-image table against the embedded resources: it is present and
 * parses into a composite with children, uses no tag or reference the editor's parser cannot take
 * or that points outside the image, declares a box matching the table, is marked opaque only when
 * it renders fully opaque, and keeps the colour rules of its colour-space suffix. The recolouring
 * tests parse an image afresh, recolour it with a test palette, draw it on a transparent backdrop
 * and probe pixels or measure per-slot shape bounds. A missing resource shows up as empty text or
 * a null drawable and fails at the first assertion.
 */
#include <gtest/gtest.h>

#include "EmbeddedSvgs.h"

namespace lullspan::test::SvgResourcesTest
{
namespace
{
    // Tags and attributes the images must not use: the editor's parser either
    // ignores them or they would pull in something from outside the image.
    void expectSelfContained (const juce::XmlElement& e, const juce::String& name)
    {
        // Tags are matched without their namespace prefix, so a prefixed tag such as svg:script is
        // still caught, while the message prints the full tag name.
        static const juce::StringArray forbiddenTags { "text", "filter", "mask", "style", "image",
                                                        "foreignObject", "script", "font" };
        EXPECT_FALSE (forbiddenTags.contains (e.getTagNameWithoutNamespace()))
            << name << ": <" << e.getTagName() << ">";

        for (int i = 0; i < e.getNumAttributes(); ++i)
        {
            const auto attribute = e.getAttributeName (i);
            const auto value = e.getAttributeValue (i);
            // These attribute names are rejected whatever their value, and the match is exact and
            // case sensitive.
            EXPECT_FALSE (attribute == "style" || attribute == "class" || attribute == "filter"
                          || attribute == "mask" || attribute == "clip-path")
                << name << ": attribute " << attribute;
            // Attribute names keep their prefix, so endsWith catches both href and xlink:href;
            // only a fragment reference into the same document passes.
            if (attribute.endsWith ("href"))
            {
                EXPECT_TRUE (value.startsWithChar ('#')) << name << ": " << attribute << "=" << value;
            }
            // The search for "url(" ignores case, but the check that follows does not, so
            // "URL(#a)" fails here too.
            if (value.containsIgnoreCase ("url("))
            {
                EXPECT_TRUE (value.startsWith ("url(#")) << name << ": " << attribute << "=" << value;
            }
        }

        // Recurses over every descendant, passing the image name down so a failure deep in the
        // tree still names its file.
        for (auto* child : e.getChildIterator())
            expectSelfContained (*child, name);
    }

// An ASSERT inside the loop returns from the whole test, so the first image that fails to load or
// parse hides any failures in the images after it.
TEST (SvgResources, EveryImageIsEmbeddedAndParses)
{
    for (const auto& svg : productSvgs())
    {
        SCOPED_TRACE (svg.name);
        const auto text = svgText (svg.name);
        ASSERT_TRUE (text.isNotEmpty());

        const auto xml = juce::XmlDocument::parse (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "svg");

        auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        auto* composite = dynamic_cast<juce::DrawableComposite*> (drawable.get());
        ASSERT_NE (composite, nullptr);
        // createFromSVG gives a composite root; requiring a child rules out an svg element that
        // parses but holds nothing to draw.
        EXPECT_GT (composite->getNumChildComponents(), 0);

        expectSelfContained (*xml, svg.name);
    }
}

// An image added to the module is checked here too: every embedded SVG is in
// the table of expected images.
TEST (SvgResources, EveryEmbeddedImageIsExpected)
{
    // Only resources whose original name ends in ".svg" are counted, so the fonts and the licence
    // text are skipped.
    int embedded = 0;
    for (int i = 0; i < LullspanBinary::namedResourceListSize; ++i)
    {
        const juce::String file (LullspanBinary::originalFilenames[i]);
        if (! file.endsWithIgnoreCase (".svg"))
            continue;
        ++embedded;
        const auto& svgs = productSvgs();
        // The extension test ignores case, but the lookup by name is exact, so "Help.svg" would
        // fail against "help.svg".
        EXPECT_TRUE (std::any_of (svgs.begin(), svgs.end(), [&] (const auto& svg) { return file == svg.name; }))
            << file;
    }
    // The loop only walks embedded files, so it cannot see a table entry with no embedded file;
    // the count comparison catches that.
    EXPECT_EQ (embedded, (int) productSvgs().size());
}

TEST (SvgResources, TheDeclaredBoxIsTheSizeOnScreen)
{
    for (const auto& svg : productSvgs())
    {
        SCOPED_TRACE (svg.name);
        const auto xml = juce::XmlDocument::parse (svgText (svg.name));
        ASSERT_NE (xml, nullptr);

        const auto width = xml->getStringAttribute ("width");
        const auto height = xml->getStringAttribute ("height");
        // Compared as strings, so the attribute must be the bare integer: "500" passes, "500px" or
        // "500.0" does not.
        EXPECT_EQ (width, juce::String (svg.width));
        EXPECT_EQ (height, juce::String (svg.height));
        // The viewBox must read exactly "0 0 w h", e.g. "0 0 500 335" for the background, so one
        // user unit is one pixel on screen.
        EXPECT_EQ (xml->getStringAttribute ("viewBox"), "0 0 " + width + " " + height);

        auto drawable = parseSvg (svgText (svg.name));
        ASSERT_NE (drawable, nullptr);
        // The composite's bounding box is a parallelogram; its enclosing rectangle, rounded to
        // whole pixels, must be the declared box anchored at the origin.
        const auto box = dynamic_cast<juce::DrawableComposite&> (*drawable).getBoundingBox().getBoundingBox();
        EXPECT_EQ (box.toNearestInt(), juce::Rectangle<int> (0, 0, width.getIntValue(), height.getIntValue()));
    }
}

TEST (SvgResources, OnlyFullyOpaqueImagesAreMarkedOpaque)
{
    for (const auto& svg : productSvgs())
    {
        SCOPED_TRACE (svg.name);
        const auto xml = juce::XmlDocument::parse (svgText (svg.name));
        ASSERT_NE (xml, nullptr);
        // Presence of the marker must match the table's flag in both directions, so an opaque
        // image without the marker fails as well.
        EXPECT_EQ (xml->hasAttribute ("bwMarkAsOpaque"), svg.opaque);
        if (! svg.opaque)
            continue;

        EXPECT_EQ (xml->getStringAttribute ("bwMarkAsOpaque"), "1");
        auto drawable = parseSvg (svgText (svg.name));
        ASSERT_NE (drawable, nullptr);
        // Drawn once at scale 1 on transparent black; any pixel with alpha below 0xff counts,
        // antialiased edges included.
        const auto image = render (*drawable, svg.width, svg.height, 1.0f, juce::Colours::transparentBlack);
        int seeThrough = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                seeThrough += image.getPixelAt (x, y).getAlpha() != 0xff ? 1 : 0;
        EXPECT_EQ (seeThrough, 0);
    }
}

TEST (SvgResources, EightColourImagesUseCubeCornersInTheirSlots)
{
    for (const auto& svg : productSvgs())
    {
        const auto suffix = colourSpaceSuffix (svg.name);
        // Images without a suffix give "" and are skipped along with "1" and "1a" images.
        if (! suffix.startsWith ("8"))
            continue;
        SCOPED_TRACE (svg.name);
        auto drawable = parseSvg (svgText (svg.name));
        ASSERT_NE (drawable, nullptr);

        std::set<int> visibleSlots;
        forEachColour (*drawable, [&] (juce::Colour& c) {
            // Every colour must be a cube corner, even a transparent one, but only colours with
            // non-zero alpha count towards the used slots. Example: 0xff00ff00 gives green & 2 = 2
            // and no other bits, so slot 2; 0xffff0000 gives slot 4.
            EXPECT_TRUE (isCubeCorner (c)) << c.toDisplayString (true);
            if (c.getAlpha() != 0)
                visibleSlots.insert (cubeSlot (c));
        });
        // Set equality fails both on a stray slot and on a listed slot that no visible part uses.
        EXPECT_EQ (visibleSlots, svg.slots);
    }
}

// The palette of one slot changes only that slot's parts: the selector item's
// bar lights up while its body stays clear, and the power button's symbol
// takes its colour without touching the glass or the rim.
TEST (SvgResources, SlotsRecolourTheirOwnParts)
{
    struct Case
    {
        const char* name;
        Palette palette;
        juce::Point<int> probe;
        juce::uint32 expected;
    };
    // Slots given 0x00ffffff vanish, so only the slot under test shows at the probe. For
    // button_back.8.svg the suffix has no "a", so the palette colour replaces each part whole,
    // alpha included.
    const Case cases[] {
        { "button_back.8.svg", { { 0, 0x00ffffff }, { 1, 0xff00ff00 } }, { 25, 26 }, 0xff00ff00 },
        { "button_back.8.svg", { { 0, 0x00ffffff }, { 1, 0xff00ff00 } }, { 25, 15 }, 0x00000000 },
        { "button_back.8.svg", { { 0, 0xffff0000 }, { 1, 0x00ffffff } }, { 25, 15 }, 0xffff0000 },
        // The strip above the body (under the row's title) and the one below
        // the bar stay clear.
        { "button_back.8.svg", { { 0, 0xffff0000 }, { 1, 0xff00ff00 } }, { 25, 5 }, 0x00000000 },
        { "button_back.8.svg", { { 0, 0xffff0000 }, { 1, 0xff00ff00 } }, { 25, 31 }, 0x00000000 },
        { "power_button.8a.svg", { { 1, 0xffff0000 }, { 2, 0x00ffffff }, { 3, 0x00ffffff } }, { 69, 46 }, 0xffff0000 },
        { "power_button.8a.svg", { { 1, 0x00ffffff }, { 2, 0x00ffffff }, { 3, 0xff0000ff } }, { 69, 18 }, 0xff0000ff },
        { "power_button.8a.svg", { { 1, 0x00ffffff }, { 2, 0xffff0000 }, { 3, 0x00ffffff } }, { 69, 20 }, 0xffff0000 },
        { "power_button.8a.svg", { { 1, 0xffffffff }, { 2, 0xffffffff }, { 3, 0xffffffff } }, { 10, 50 }, 0x00000000 },
        { "power_button.8a.svg", { { 1, 0x00ffffff }, { 2, 0x00ffffff }, { 3, 0x00ffffff } }, { 69, 55 }, 0x00000000 },
        { "slider_button.8a.svg", { { 0, 0x00ffffff }, { 1, 0xff0000ff }, { 7, 0xffffffff } }, { 9, 9 }, 0xff0000ff },
        { "slider_button.8a.svg", { { 0, 0x00ffffff }, { 1, 0xff0000ff }, { 7, 0xffffffff } }, { 9, 5 }, 0xffffffff },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " at " + c.probe.toString());
        auto drawable = parseSvg (svgText (c.name));
        ASSERT_NE (drawable, nullptr);
        recolour (*drawable, colourSpaceSuffix (c.name), c.palette);
        const auto bounds = dynamic_cast<juce::DrawableComposite&> (*drawable).getBoundingBox().getBoundingBox().toNearestInt();
        // Rendered out to the bounding box's right and bottom edges so probe coordinates are the
        // image's own pixel coordinates.
        const auto image = render (*drawable, bounds.getRight(), bounds.getBottom(), 1.0f, juce::Colours::transparentBlack);
        // Gradients and edges may shade a probe by a few steps.
        const auto pixel = image.getPixelAt (c.probe.x, c.probe.y);
        const auto expected = juce::Colour (c.expected);
        // Each channel, alpha first, must lie within 8 steps of the expected one.
        for (const auto& [got, want] : { std::pair { pixel.getAlpha(), expected.getAlpha() },
                                        std::pair { pixel.getRed(), expected.getRed() },
                                        std::pair { pixel.getGreen(), expected.getGreen() },
                                        std::pair { pixel.getBlue(), expected.getBlue() } })
            EXPECT_NEAR (got, want, 8) << pixel.toDisplayString (true);
    }
}

TEST (SvgResources, SingleColourImagesAreDrawnInOneColour)
{
    for (const auto& svg : productSvgs())
    {
        const auto suffix = colourSpaceSuffix (svg.name);
        // Covers both "1" and "1a" images.
        if (! suffix.startsWith ("1"))
            continue;
        SCOPED_TRACE (svg.name);
        auto drawable = parseSvg (svgText (svg.name));
        ASSERT_NE (drawable, nullptr);
        std::set<juce::uint32> rgb;
        forEachColour (*drawable, [&] (juce::Colour& c) {
            if (c.getAlpha() != 0)
                rgb.insert (c.getARGB() & 0xffffff);
        });
        // An image with no visible colour gives an empty set and fails just as one with two
        // colours does.
        EXPECT_EQ (rgb.size(), 1u);
    }
}
namespace
{
    // The area of the shapes that show a slot's colour.
    juce::Rectangle<float> slotArea (juce::Drawable& d, int slot)
    {
        juce::Rectangle<float> area;
        if (auto* shape = dynamic_cast<juce::DrawableShape*> (&d))
        {
            bool shows = false;
            // The slot is computed with cubeSlot whatever the image's suffix; the visitor leaves
            // each colour unchanged. A shape counts if any fill, gradient stop or drawn stroke
            // colour is visible and in the slot.
            forEachColour (*shape, [&] (juce::Colour& c) { shows |= c.getAlpha() != 0 && cubeSlot (c) == slot; });
            if (shows)
                area = shape->getDrawableBounds();
        }
        // Children that show nothing in the slot return an empty rectangle and are left out of the
        // union.
        for (auto* child : d.getChildren())
            if (auto* drawable = dynamic_cast<juce::Drawable*> (child))
                if (auto childArea = slotArea (*drawable, slot); ! childArea.isEmpty())
                    area = area.isEmpty() ? childArea : area.getUnion (childArea);
        return area;
    }
} // namespace

// Where each slot's parts lie: the power button's glass covers exactly the
// oscilloscope inside the switch, its rim surrounds the glass and its symbol
// sits on it; the selector item's body starts below the 7 pixels its row's
// title covers, and its bar runs under the body.
TEST (SvgResources, SlotsCoverTheirAreas)
{
    struct Case
    {
        const char* name;
        int slot;
        juce::Rectangle<float> expected;
        bool exact; // else: within the expected area
    };
    // The rim, slot 3 at 18,18 sized 102 by 66, exceeds the glass, slot 2 at 19,19 sized 100 by
    // 64, by one pixel on every side. The symbol is only required to lie inside the glass. The
    // selector bar spans y 25 to 27, starting where the body, y 8 to 25, ends.
    const Case cases[] {
        { "power_button.8a.svg", 2, { 19, 19, 100, 64 }, true },
        { "power_button.8a.svg", 3, { 18, 18, 102, 66 }, true },
        { "power_button.8a.svg", 1, { 19, 19, 100, 64 }, false },
        { "button_back.8.svg", 1, { 0, 25, 50, 2 }, true },
        { "button_back.8.svg", 0, { 0, 8, 50, 17 }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " slot " + juce::String (c.slot));
        auto drawable = parseSvg (svgText (c.name));
        ASSERT_NE (drawable, nullptr);
        const auto area = slotArea (*drawable, c.slot);
        // An empty area means no visible part uses the slot; the ASSERT ends the test there.
        ASSERT_FALSE (area.isEmpty());
        if (c.exact)
            EXPECT_EQ (area, c.expected) << area.toString();
        else
            EXPECT_TRUE (c.expected.contains (area)) << area.toString();
    }
}

// Without joined alpha ("1" and "8") every part takes its palette colour whole,
// so a transparent part (an unfilled outline, say) would show as a solid one.
TEST (SvgResources, ImagesWithoutJoinedAlphaHaveNoTransparentParts)
{
    for (const auto& svg : productSvgs())
    {
        const auto suffix = colourSpaceSuffix (svg.name);
        // Only the exact suffixes "1" and "8"; "1a", "8a" and images without a suffix are skipped.
        if (suffix != "1" && suffix != "8")
            continue;
        SCOPED_TRACE (svg.name);
        auto drawable = parseSvg (svgText (svg.name));
        ASSERT_NE (drawable, nullptr);
        // Checks every fill, gradient stop and drawn stroke, including parts that never show after
        // recolouring.
        forEachColour (*drawable, [] (juce::Colour& c) { EXPECT_EQ (c.getAlpha(), 0xff) << c.toDisplayString (true); });
    }
}
} // namespace
} // namespace lullspan::test::SvgResourcesTest
