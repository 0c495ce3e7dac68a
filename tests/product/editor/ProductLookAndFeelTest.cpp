/*
 * Checks the popup-menu look-and-feel that ProductUiFactory sets up: colour ids, menu settings and
 * fonts, tick and caret icons, and the pixels of drawn menu items. Fixture builds the factory on
 * MenuTestServices and calls setupLookAndFeel, after which lf refers to the services'
 * look-and-feel. drawItem paints the menu background and one item into an image at a chosen scale.
 * nearest then finds the pixel in an area closest to a wanted colour, expectNear compares it
 * channel by channel within a tolerance, and savePng writes each drawing to the snapshot
 * directory. The last test shows that setupLookAndFeel does nothing without a look-and-feel.
 */
#include <gtest/gtest.h>

#include "product/editor/ui/ProductUiFactory.h"
#include "screens/fonts/FontTable.h"
#include "ui/menu/MenuTestServices.h"

namespace lullspan::test::ProductLookAndFeelTest
{
namespace
{
    struct Fixture
    {
        // Members are initialised in declaration order, so services exists before the factory's
        // constructor reads its provider; lf is bound last.
        Fixture() : factory (services.getProvider(), nullptr, services.lookAndFeel, nullptr)
        {
            factory.setupLookAndFeel();
        }

        MenuTestServices services;
        ProductUiFactory factory;
        BwLookAndFeel& lf = *services.lookAndFeel;
    };

    constexpr int itemWidth = 150;
    constexpr int itemHeight = 19;
    // The drawing is 10 units wider than the item so the caret has room past the item's right
    // edge.
    constexpr int imageWidth = 160; // room for the caret, which reaches past the item

    struct Item
    {
        const char* name;
        bool highlighted, ticked, subMenu;
    };

    juce::Image drawItem (BwLookAndFeel& lf, const Item& item, float scale)
    {
        // Sizes are rounded after scaling: at scale 2 the image is 320 x 38 pixels. It starts
        // cleared to transparent, and the transform lets all drawing stay in item units.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (imageWidth * scale), juce::roundToInt (itemHeight * scale),
                           true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        lf.drawPopupMenuBackground (g, imageWidth, itemHeight);
        // The item is drawn without a separator and as active, over the background painted across
        // the full image width.
        lf.drawPopupMenuItem (g, { 0, 0, itemWidth, itemHeight }, false, true, item.highlighted, item.ticked, item.subMenu,
                              item.name, {}, nullptr, nullptr);
        return image;
    }

    // The pixel of the area whose colour is nearest the wanted one.
    juce::Colour nearest (const juce::Image& image, juce::Rectangle<int> area, juce::Colour wanted)
    {
        // With an empty area the loop never runs and the default colour is returned.
        juce::Colour best;
        int bestDistance = std::numeric_limits<int>::max();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Distance is the sum of the channel differences, with alpha ignored. Wanting
                // (127, 203, 75), a pixel at (120, 200, 70) scores 7 + 3 + 5 = 15. On a tie the
                // first pixel scanned is kept.
                const int d = std::abs (c.getRed() - wanted.getRed()) + std::abs (c.getGreen() - wanted.getGreen())
                              + std::abs (c.getBlue() - wanted.getBlue());
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = c;
                }
            }
        return best;
    }

    // Each colour channel may differ by up to the tolerance, 6 by default; alpha is not compared.
    void expectNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
    {
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << actual.toDisplayString (true);
    }

    void savePng (const juce::Image& image, const juce::String& name)
    {
        const auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("editor");
        // createDirectory also succeeds when the folder already exists. A failed ASSERT here
        // returns only from this helper.
        ASSERT_TRUE (dir.createDirectory());
        const auto file = dir.getChildFile (name);
        // The old file is deleted first because juce::FileOutputStream appends to an existing
        // file, which would leave a second PNG behind the first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

TEST (ProductLookAndFeel, ColoursOfTheMenus)
{
    Fixture f;
    // Each pair is a colour id and the exact ARGB value the look-and-feel must return for it.
    const std::pair<int, juce::uint32> expected[] {
        { 100, 0xff575759 },
        { 101, 0xff333335 },
        { 102, 0xf2121214 },
        { 104, 0xe6ffffff },
        { 105, 0xff29292c },
        { 106, 0xff333335 },
        { 107, 0xffffffff },
        { 108, 0x4cffffff },
        { 109, 0x4cffffff },
        { juce::PopupMenu::textColourId, 0xb2ffffff },
        { juce::PopupMenu::headerTextColourId, 0xff7fcb4b },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff7fcb4b },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
    };
    for (const auto& [id, colour] : expected)
        EXPECT_EQ (f.lf.findColour (id).getARGB(), colour) << "colour id " << id;
}

TEST (ProductLookAndFeel, SettingsAndFonts)
{
    Fixture f;
    const auto& s = f.lf.getSettings();
    // The marks are the text prefixes that the menu settings look for in item names.
    EXPECT_EQ (s.spacerMark, "##");
    EXPECT_EQ (s.boxedHeaderMark, "[]");
    EXPECT_EQ (s.textColourMark, "#=");
    EXPECT_EQ (s.highlightColourMark, "#%");
    EXPECT_EQ (s.columnHighlighterId.toString(), "ColumnHighligther");
    EXPECT_EQ (s.caretMargins, juce::BorderSize<int> (0, 0, 0, -4));
    EXPECT_EQ (s.highlightMargins, juce::BorderSize<int> (0, 2, 1, 1));
    EXPECT_EQ (s.boxMargins, juce::BorderSize<int> (3, 3, 3, 2));

    struct FontCase
    {
        const BwLookAndFeel::MenuTextStyle& style;
        float height;
        bool bold;
        juce::BorderSize<int> margins;
    };
    // Each case gives a menu text style's font height, weight and margins. Bold styles must use
    // the embedded bold typeface, the others the regular one.
    for (const auto& c : { FontCase { s.boxedHeaderStyle, 14.0f, true, { 12, 20, 12, 20 } },
                           FontCase { s.headerStyle, 13.2f, true, { 13, 20, 2, 20 } },
                           FontCase { s.itemStyle, 14.0f, false, { 1, 20, 3, 20 } } })
    {
        EXPECT_EQ (c.style.font.getHeight(), c.height);
        EXPECT_EQ (c.style.font.isBold(), c.bold);
        EXPECT_EQ (c.style.font.getTypefacePtr(), c.bold ? EmbeddedTypeface::bold() : EmbeddedTypeface::regular());
        EXPECT_EQ (c.style.margins, c.margins);
        EXPECT_EQ (c.style.justification, juce::Justification::centredLeft);
    }
    EXPECT_EQ (f.lf.getPopupMenuFont().getTypefacePtr(), EmbeddedTypeface::regular());

    // Spacer rows: "##" and a height, or "t" (8) and "b" (7).
    for (const auto& [text, height] : { std::pair<const char*, int> { "##3", 3 }, { "##t", 8 }, { "##b", 7 } })
    {
        // Only the height is checked; the width the call writes is not compared.
        int w = 0, h = 0;
        f.lf.getIdealPopupMenuItemSize (text, false, -1, w, h);
        EXPECT_EQ (h, height) << text;
    }
}

// The icons come from the product's images, recoloured in one colour with
// their own transparency kept.
TEST (ProductLookAndFeel, TickAndCaretImagesTakeTheirColours)
{
    Fixture f;
    const auto& s = f.lf.getSettings();
    const std::pair<const Svg*, juce::uint32> icons[] {
        { s.tickIcons[0].get(), 0xff7fcb4b },
        { s.tickIcons[1].get(), 0x80000000 },
        { s.caretIcons[0].get(), 0xb2ffffff },
        { s.caretIcons[1].get(), 0xff000000 },
    };
    for (const auto& [icon, colour] : icons)
    {
        ASSERT_NE (icon, nullptr);
        // Each icon must have exactly one palette entry, at slot 0, whose colour is the one
        // listed.
        ASSERT_EQ (icon->getPalette().count (0), 1u);
        EXPECT_EQ (icon->getPalette().at (0).getARGB(), colour);
        EXPECT_FALSE (icon->getImageBounds().isEmpty());
    }
    EXPECT_EQ (s.tickIcons[0]->getImageBounds(), juce::Rectangle<int> (0, 0, 12, 12));
    EXPECT_EQ (s.caretIcons[0]->getImageBounds(), juce::Rectangle<int> (0, 0, 6, 10));
    // Loaded once, shared by both images of each.
    EXPECT_EQ (f.services.cache->getNumParsed(), 2);
}

// A ticked item shows a green tick; highlighted, the tick is 50 % black on
// the green highlight. The caret is 70 % white, black when highlighted.
TEST (ProductLookAndFeel, TickedHighlightedAndSubmenuItemsDrawn)
{
    Fixture f;
    const Item items[] {
        { "Ticked item", false, true, false },
        { "Highlighted ticked item", true, true, false },
        { "Submenu item", false, false, true },
        { "Highlighted submenu item", true, false, true },
    };
    const auto background = juce::Colour (0xff121214);
    const auto green = juce::Colour (0xff7fcb4b);
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // Converts an area in item units to pixels at the current scale: at 2x the tick area (0,
        // 3, 12, 12) becomes (0, 6, 24, 24).
        const auto px = [scale] (juce::Rectangle<int> r) { return (r.toFloat() * scale).getSmallestIntegerContainer(); };
        // The caret area starts 8 units inside the item's right edge: x = 142, width 160 - 150 + 8
        // = 18, so it reaches the image's right edge.
        const juce::Rectangle<int> tickArea (0, 3, 12, 12), caretArea (itemWidth - 8, 3, imageWidth - itemWidth + 8, 13);

        const auto ticked = drawItem (f.lf, items[0], scale);
        expectNear (nearest (ticked, px (tickArea), green), green);
        // The tick is drawn, not just background.
        EXPECT_NE (nearest (ticked, px (tickArea), green).getARGB(), background.getARGB());

        const auto highlighted = drawItem (f.lf, items[1], scale);
        // The expected highlighted tick is the green highlight with a half-transparent black drawn
        // over it.
        const auto halfBlackOnGreen = green.overlaidWith (juce::Colour (0x80000000));
        expectNear (nearest (highlighted, px (tickArea.withTrimmedLeft (3)), juce::Colours::black), halfBlackOnGreen);
        // The highlight itself is green beside the tick.
        expectNear (highlighted.getPixelAt (juce::roundToInt (60 * scale), juce::roundToInt (2 * scale)), green, 2);

        const auto sub = drawItem (f.lf, items[2], scale);
        // The caret's expected colour is its 70 % white drawn over the menu background colour. The
        // tolerance of 8 allows for edge smoothing.
        expectNear (nearest (sub, px (caretArea), juce::Colours::white),
                    juce::Colour (0xf2121214).overlaidWith (juce::Colour (0xb2ffffff)), 8);
        const auto subHighlighted = drawItem (f.lf, items[3], scale);
        expectNear (nearest (subHighlighted, px (caretArea),
                             juce::Colours::black),
                    juce::Colours::black, 12);

        // Gives file names ending "@1x.png" or "@2x.png", so both scales are kept side by side.
        const auto suffix = "@" + juce::String ((int) scale) + "x.png";
        savePng (ticked, "menu_item_ticked" + suffix);
        savePng (highlighted, "menu_item_ticked_highlighted" + suffix);
        savePng (sub, "menu_item_submenu" + suffix);
        savePng (subHighlighted, "menu_item_submenu_highlighted" + suffix);
    }
}

TEST (ProductLookAndFeel, WithoutALookAndFeelNothingHappens)
{
    MenuTestServices services;
    ProductUiFactory factory (services.getProvider(), nullptr, nullptr, nullptr);
    factory.setupLookAndFeel();
    // With no look-and-feel, setupLookAndFeel loads no images, so the cache has parsed none.
    EXPECT_EQ (services.cache->getNumParsed(), 0);
}
} // namespace
} // namespace lullspan::test::ProductLookAndFeelTest
