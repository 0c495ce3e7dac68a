/*
 * Each test builds MenuTestServices for a look-and-feel, sets the colours it probes for, draws
 * into a Canvas and compares pixels. Canvas keeps an image and a Graphics scaled by the same
 * factor, so drawing and probing both use view coordinates while the pixels are device pixels. The
 * markup tests fix the codes the later cases rely on: #{n} icon width, #<n> minimum width, #(n)
 * height, #= text colour, #% highlight colour, [] boxed header and ## spacers.
 */
#include "ui/menu/MenuMarkup.h"
#include "ui/menu/MenuTestServices.h"

#include <gtest/gtest.h>

#include <climits>

// The menu look-and-feel without a display: the markup, the ideal sizes and
// each drawing operation rendered into images at 100 % and 200 %, probed at
// the rectangles the drawing rules give.

namespace lullspan::BwLookAndFeelTest
{
namespace
{
using LF = BwLookAndFeel;

// setProductColours installs these, and the drawing tests compare pixels against the exact values.
const juce::Colour highlightFill (0xff7fcb4b), highlightText (0xff000000), itemText (0xb2ffffff),
    headerText (0xff7fcb4b);

// The product's colours, as its UI factory sets them.
void setProductColours (BwLookAndFeel& lf)
{
    lf.setColour (juce::PopupMenu::textColourId, itemText);
    lf.setColour (juce::PopupMenu::headerTextColourId, headerText);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightFill);
}

// Equal up to the rounding of premultiplied storage.
bool near (juce::Colour a, juce::Colour b)
{
    // Each of the four channels may differ by at most 2; red 253 against 255 matches, 252 against
    // 255 does not.
    const auto close = [] (int x, int y) { return std::abs (x - y) <= 2; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
           && close (a.getBlue(), b.getBlue());
}

struct Canvas
{
    // The image is w * s by h * s pixels, rounded, and starts cleared, so alpha 0 means nothing
    // was drawn there; 100 x 3 at scale 2 gives 200 x 6.
    Canvas (int w, int h, float s)
        : scale (s), image (juce::Image::ARGB, juce::roundToInt ((float) w * s), juce::roundToInt ((float) h * s), true),
          g (image)
    {
        // Drawing calls pass view coordinates, and this transform maps them onto the larger image.
        g.addTransform (juce::AffineTransform::scale (s));
    }

    // The pixel at view coordinates (the centre of the view pixel).
    juce::Colour at (float x, float y) const
    {
        // At scale 2, view pixel (1, 1) is read at device pixel (3, 3), inside the 2 x 2 block it
        // covers.
        return image.getPixelAt ((int) ((x + 0.5f) * scale), (int) ((y + 0.5f) * scale));
    }

    bool any (juce::Rectangle<int> viewArea, std::function<bool (juce::Colour)> test) const
    {
        // Scaling the view rectangle and taking its smallest integer container yields every device
        // pixel it touches; pixels outside the image are skipped in the loop, so an area may
        // overhang the canvas.
        const auto r = (viewArea.toFloat() * scale).getSmallestIntegerContainer();
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                if (x >= 0 && y >= 0 && x < image.getWidth() && y < image.getHeight() && test (image.getPixelAt (x, y)))
                    return true;
        return false;
    }

    bool anyDrawn (juce::Rectangle<int> viewArea) const
    {
        // Any pixel with nonzero alpha counts, since the image starts fully transparent.
        return any (viewArea, [] (juce::Colour c) { return c.getAlpha() > 0; });
    }

    float scale;
    juce::Image image;
    // Declared after image, so it is constructed once the image exists; members initialise in
    // declaration order.
    juce::Graphics g;
};

TEST (MenuMarkup, ReadsCodesOnlyAtTheStartAndTrustsNoNumber)
{
    struct Case
    {
        const char* text;
        int number; // -1: absent
        const char* rest;
    };
    // Only a code at the very start is read. Leading blanks and a plus sign are accepted, and an
    // empty or unterminated number gives 0, with the unterminated one dropping just the prefix. A
    // negative gives 0, and anything above 4096 is clamped to 4096, even past int overflow. A code
    // later in the text, or empty text, gives nullopt and leaves the text unchanged.
    const Case cases[] = {
        { "#{24}Save", 24, "Save" },
        { "#{ 7}x", 7, "x" },
        { "#{+3}x", 3, "x" },
        { "#{}x", 0, "x" },
        { "#{12Apply", 0, "12Apply" },       // no closing: 0, only the mark goes
        { "#{-5}x", 0, "x" },                // no negative sizes
        { "#{99999999999999}x", 4096, "x" }, // saturates, then clamps
        { "#{5000}x", 4096, "x" },
        { "x#{5}", -1, "x#{5}" },
        { "", -1, "" },
    };
    for (const auto& k : cases)
    {
        juce::String text (k.text);
        const auto n = MenuMarkup::takeNumber (text, "#{", '}');
        // -1 in the table stands for nullopt, so both outcomes compare as ints.
        EXPECT_EQ (n.has_value() ? *n : -1, k.number) << k.text;
        EXPECT_EQ (text, k.rest) << k.text;
    }

    // readInt saturates at the int limits instead of wrapping, skips leading blanks, stops at the
    // first non-digit, and returns 0 when no digit starts the text.
    EXPECT_EQ (MenuMarkup::readInt ("99999999999"), INT_MAX);
    EXPECT_EQ (MenuMarkup::readInt ("-99999999999"), INT_MIN);
    EXPECT_EQ (MenuMarkup::readInt ("  -42abc"), -42);
    EXPECT_EQ (MenuMarkup::readInt ("abc"), 0);

    juce::String text ("#=ff7fcb4bApply");
    // A colour code reads the eight hex digits after the prefix as ARGB and strips them with the
    // prefix.
    EXPECT_EQ (MenuMarkup::takeColour (text, "#="), juce::Colour (0xff7fcb4b));
    EXPECT_EQ (text, "Apply");
    // With only four hex digits the code still yields a colour and consumes the rest, leaving
    // empty text; the drawing test relies on that empty text.
    text = "#=ff7f";
    EXPECT_TRUE (MenuMarkup::takeColour (text, "#=").has_value());
    EXPECT_EQ (text, "");
    text = "[]Title";
    // takeFlag strips the prefix once and reports it, so a second call finds nothing.
    EXPECT_TRUE (MenuMarkup::takeFlag (text, "[]"));
    EXPECT_EQ (text, "Title");
    EXPECT_FALSE (MenuMarkup::takeFlag (text, "[]"));
}

TEST (BwLookAndFeel, IdealSizes)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    const juce::Font item ("Verdana", 14.0f, juce::Font::plain);
    const juce::Font header ("Verdana", 13.2f, juce::Font::bold);
    const juce::Font boxed ("Verdana", 14.0f, juce::Font::bold);

    struct Case
    {
        const char* text;
        bool separator;
        int standardHeight;
        int width; // -1: not checked
        int height;
    };
    // Every entry is 40 wider than its text. standardHeight 0 marks an item, 19 high; -1 marks a
    // header, 29 high in bold 13.2, or 39 in bold 14 when boxed with []. #{24} adds 24 to the
    // width and #<n> only raises it, so #<120> gives at least 120 and #<1> changes nothing. Colour
    // codes add no width. #(n) sets the height, capped at 4096, with a negative giving 0. Spacers
    // are 50 wide and 8, 7, 3 or their number high, and a separator is 3 high.
    const Case cases[] = {
        { "Save", false, 0, item.getStringWidth ("Save") + 40, 19 },
        { "Title", false, -1, header.getStringWidth ("Title") + 40, 29 },
        { "[]Title", false, -1, boxed.getStringWidth ("Title") + 40, 39 },
        { "[]Title", false, 0, item.getStringWidth ("Title") + 40, 19 }, // items are never boxed
        { "#{24}#<120>Save", false, 0, std::max (120, item.getStringWidth ("Save") + 24 + 40), 19 },
        { "#{24}#<1>Save", false, 0, item.getStringWidth ("Save") + 24 + 40, 19 },
        { "#(33)Tall", false, 0, item.getStringWidth ("Tall") + 40, 33 },
        { "#(99999999999)Huge", false, 0, -1, 4096 },
        { "#(-3)Flat", false, 0, -1, 0 },
        { "#=ff7fcb4b#%ff333335Go", false, 0, item.getStringWidth ("Go") + 40, 19 },
        { "##t", false, -1, 50, 8 },
        { "##b", false, -1, 50, 7 },
        { "##", false, -1, 50, 3 },
        { "##12", false, -1, 50, 12 },
        { "##99999999999", false, -1, 50, 4096 },
        { "", true, 0, -1, 3 },
    };
    for (const auto& k : cases)
    {
        int w = 0, h = 0;
        lf.getIdealPopupMenuItemSize (k.text, k.separator, k.standardHeight, w, h);
        EXPECT_EQ (h, k.height) << k.text;
        if (k.width >= 0)
        {
            EXPECT_EQ (w, k.width) << k.text;
        }
    }
}

TEST (BwLookAndFeel, SeparatorsAndTheHighlightBox)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    setProductColours (lf);
    const auto separator = lf.findColour (LF::menuSeparatorColourId);

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        {
            Canvas c (100, 3, scale);
            // A separator in a 100 x 3 area is one row at y 1 from x 1 to 97, so x 0, x 98 and the
            // rows above and below stay clear.
            lf.drawPopupMenuItem (c.g, { 0, 0, 100, 3 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
            EXPECT_EQ (c.at (1, 1), separator);
            EXPECT_EQ (c.at (97, 1), separator);
            EXPECT_EQ (c.at (98, 1).getAlpha(), 0);
            EXPECT_EQ (c.at (0, 1).getAlpha(), 0);
            EXPECT_EQ (c.at (50, 0).getAlpha(), 0);
            EXPECT_EQ (c.at (50, 2).getAlpha(), 0);
        }
        // A separator only 3 wide, and an inactive separator, both leave the canvas empty.
        for (const auto& [width, active] : { std::pair { 3, true }, std::pair { 100, false } })
        {
            Canvas c (100, 3, scale);
            lf.drawPopupMenuItem (c.g, { 0, 0, width, 3 }, true, active, false, false, false, {}, {}, nullptr, nullptr);
            EXPECT_FALSE (c.anyDrawn ({ 0, 0, 100, 3 })) << width;
        }
        {
            // The area minus the highlight margins: (2, 0, w' - 3, h - 1).
            Canvas c (130, 25, scale);
            // For the area (0, 3, 120, 19) the fill runs x 2 to 117 and y 3 to 20: 120 - 3 = 117
            // wide from x 2, and 19 - 1 = 18 high. So x 1, x 118 and the rows at y 2 and y 21 stay
            // clear.
            lf.drawPopupMenuItem (c.g, { 0, 3, 120, 19 }, false, true, true, false, false, {}, {}, nullptr, nullptr);
            EXPECT_EQ (c.at (2, 3), highlightFill);
            EXPECT_EQ (c.at (117, 20), highlightFill);
            EXPECT_EQ (c.at (1, 10).getAlpha(), 0);
            EXPECT_EQ (c.at (118, 10).getAlpha(), 0);
            EXPECT_EQ (c.at (50, 2).getAlpha(), 0);
            EXPECT_EQ (c.at (50, 21).getAlpha(), 0);
        }
        {
            Canvas c (130, 19, scale);
            // A #% code in the text replaces the highlight fill colour for this item.
            lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, true, true, false, false, "#%ff333335Word", {}, nullptr,
                                  nullptr);
            EXPECT_EQ (c.at (2, 0), juce::Colour (0xff333335));
        }
    }
}

// True when some fully covered pixel of the text area has the colour.
bool textDrawnIn (const Canvas& c, juce::Colour colour)
{
    // Only fully opaque pixels count, so antialiased glyph edges blended with the transparent
    // background cannot match; the alpha of the colour itself is ignored.
    return c.any ({ 20, 1, 80, 15 },
                  [colour] (juce::Colour p) { return p.getAlpha() == 255 && p.withAlpha ((juce::uint8) 255) == colour.withAlpha ((juce::uint8) 255); });
}

TEST (BwLookAndFeel, TextColoursAndCodes)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    setProductColours (lf);
    const juce::Colour green (0xff7fcb4b);
    {
        Canvas c (120, 19, 2.0f);
        // A #= code sets the text colour of an item that is not highlighted.
        lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, true, false, false, false, "#=ff7fcb4bApply", {}, nullptr,
                              nullptr);
        EXPECT_TRUE (textDrawnIn (c, green));
    }
    {
        Canvas c (120, 19, 2.0f);
        // While the item is highlighted, the highlighted text colour wins over the #= code.
        lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, true, true, false, false, "#=ff7fcb4bApply", {}, nullptr,
                              nullptr);
        EXPECT_TRUE (textDrawnIn (c, highlightText));
    }
    {
        // Fewer than eight colour characters: nothing is left to draw.
        Canvas c (120, 19, 2.0f);
        // The whole item is checked, so this also shows that an unhighlighted item draws no
        // background.
        lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, true, false, false, false, "#=ff7f", {}, nullptr, nullptr);
        EXPECT_FALSE (c.anyDrawn ({ 0, 0, 120, 19 }));
    }
    {
        // An icon-width code without its closing brace is text.
        Canvas a (120, 19, 1.0f), b (120, 19, 1.0f);
        lf.drawPopupMenuItem (a.g, { 0, 0, 120, 19 }, false, true, false, false, false, "#{12Apply", {}, nullptr, nullptr);
        lf.drawPopupMenuItem (b.g, { 0, 0, 120, 19 }, false, true, false, false, false, "12Apply", {}, nullptr, nullptr);
        // The renders must match pixel for pixel, so the unterminated code drops only its prefix
        // and changes no spacing.
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 19; ++y)
                ASSERT_EQ (a.image.getPixelAt (x, y), b.image.getPixelAt (x, y)) << x << "," << y;
        // The text must also be visible, so the match cannot come from two empty images.
        EXPECT_TRUE (a.anyDrawn ({ 20, 1, 80, 15 }));
    }
    // Text colours by enabled and ticked.
    struct Case
    {
        bool active, ticked;
        juce::Colour colour;
    };
    lf.setColour (LF::disabledTextColourId, juce::Colour (0xff404040));
    lf.setColour (LF::disabledTickedTextColourId, juce::Colour (0xff505050));
    // Enabled and ticked draws white; enabled and unticked draws the item text colour. Disabled
    // items use the two colours set just above, chosen by ticked. near allows for itemText being
    // partly transparent and read back from premultiplied pixels.
    const Case cases[] = { { true, true, juce::Colour (0xffffffff) }, { true, false, itemText },
                           { false, true, juce::Colour (0xff505050) }, { false, false, juce::Colour (0xff404040) } };
    for (const auto& k : cases)
    {
        Canvas c (120, 19, 2.0f);
        lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, k.active, false, k.ticked, false, "Mixed", {}, nullptr,
                              nullptr);
        EXPECT_TRUE (c.any ({ 20, 1, 80, 15 }, [&k] (juce::Colour p) { return near (p, k.colour); }))
            << k.active << k.ticked;
    }
}

// An icon of n children, child s a 10 x 10 square of colour s.
juce::Colour childColour (int s)
{
    // Every child has blue 99, with red and green that differ per child: a sampled pixel tells
    // which child was drawn, and blue 99 tells whether any was.
    return juce::Colour ((juce::uint8) (30 * s + 10), (juce::uint8) (200 - 20 * s), (juce::uint8) 99);
}

std::unique_ptr<juce::DrawableComposite> squaresIcon (int n, const juce::String& name)
{
    auto icon = std::make_unique<juce::DrawableComposite>();
    for (int s = 0; s < n; ++s)
    {
        auto square = std::make_unique<juce::DrawablePath>();
        juce::Path p;
        p.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        square->setPath (p);
        square->setFill (childColour (s));
        icon->addAndMakeVisible (square.release());
    }
    // All children share one 10 x 10 box, so the look-and-feel decides which one shows. The name
    // is passed through for it to read as placement.
    icon->setBoundingBox (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f));
    icon->setName (name);
    return icon;
}

TEST (BwLookAndFeel, ItemIconsByStateAndPlacement)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    setProductColours (lf);
    auto settings = lf.getSettings();
    // Both tick slots get a red square, so red at (5, 8) means a tick was drawn, whichever slot is
    // used.
    settings.tickIcons[0] = services.cache->loadSvg (test::MenuTestServices::square(), juce::Colour (0xffff0000));
    settings.tickIcons[1] = settings.tickIcons[0];
    lf.setSettings (settings);
    const juce::Colour red (0xffff0000);

    struct Case
    {
        const char* what;
        int children;
        const char* name;
        bool active, highlighted, ticked;
        int child;            // -1: none drawn
        juce::Point<float> at; // inside the drawn child
        bool tick;
    };
    // With eight children, an enabled item draws child 4, plus 1 when highlighted and plus 2 when
    // ticked, so all three give 7; the disabled, unticked case gives 0. With four children the
    // enabled ones start at 0, so highlighted gives 1. Name 34 puts the icon at x 114, right of
    // the empty text. %!36 centres it in the item at (59, 9) and draws it in place of the tick,
    // which is why that ticked case shows no tick.
    const Case cases[] = {
        // Right of the (empty) text, centred on the text's height.
        { "enabled, ticked, highlighted", 8, "34", true, true, true, 7, { 114, 8 }, true },
        { "disabled", 8, "34", false, false, false, 0, { 114, 8 }, false },
        { "enabled", 8, "34", true, false, false, 4, { 114, 8 }, false },
        { "four images, enabled", 4, "34", true, false, false, 0, { 114, 8 }, false },
        { "four images, enabled and highlighted", 4, "34", true, true, false, 1, { 114, 8 }, false },
        // Centred in the whole item and in place of the tick.
        { "replaces the tick", 8, "%!36", true, false, true, 6, { 59, 9 }, false },
        { "no children", 0, "34", true, false, true, -1, { 114, 8 }, true },
    };
    for (const float scale : { 1.0f, 2.0f })
        for (const auto& k : cases)
        {
            SCOPED_TRACE (juce::String (k.what) + " @" + juce::String (scale));
            const auto icon = squaresIcon (k.children, k.name);
            Canvas c (120, 19, scale);
            lf.drawPopupMenuItem (c.g, { 0, 0, 120, 19 }, false, k.active, k.highlighted, k.ticked, false, {}, {},
                                  icon.get(), nullptr);
            // With no children, no icon pixel may appear in the text area, since every child
            // colour has blue 99.
            if (k.child >= 0)
                EXPECT_EQ (c.at (k.at.x, k.at.y), childColour (k.child));
            else
                EXPECT_FALSE (c.any ({ 20, 0, 100, 19 }, [] (juce::Colour p) { return p.getBlue() == 99; }));
            // The tick appears exactly when the item is ticked and the icon does not replace it.
            EXPECT_EQ (c.at (5, 8) == red, k.tick);
        }
}

TEST (BwLookAndFeel, HeadersPlainBoxedAndSpacers)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    setProductColours (lf);
    const auto box = lf.findColour (LF::boxedHeaderBoxColourId);
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        {
            // The area minus the box margins: (3, 3, w' - 5, h - 6).
            Canvas c (160, 45, scale);
            // For the area (0, 3, 150, 39) the box runs x 3 to 146 and y 6 to 38: 150 - 5 = 145
            // wide and 39 - 6 = 33 high. So x 2, x 147 and y 39 lie outside it.
            lf.drawPopupMenuSectionHeader (c.g, { 0, 3, 150, 39 }, "[]Title");
            EXPECT_EQ (c.at (3, 6), box);
            EXPECT_EQ (c.at (146, 38), box);
            EXPECT_NE (c.at (2, 20), box);
            EXPECT_NE (c.at (147, 20), box);
            EXPECT_NE (c.at (50, 39), box);
            // The title, near white on the box.
            EXPECT_TRUE (c.any ({ 20, 18, 100, 15 }, [] (juce::Colour p) { return p.getRed() > 200; }));
        }
        {
            Canvas c (160, 29, scale);
            // A plain header draws no box and draws its text in the header colour.
            lf.drawPopupMenuSectionHeaderWithOptions (c.g, { 0, 0, 150, 29 }, "PRESET", {});
            EXPECT_FALSE (c.any ({ 0, 0, 160, 29 }, [&box] (juce::Colour p) { return p == box; }));
            EXPECT_TRUE (c.any ({ 20, 13, 100, 14 }, [] (juce::Colour p) { return p == headerText; }));
        }
        // Spacers draw nothing, whether drawn as a section header or as a header item.
        for (const char* spacer : { "##t", "##b", "##", "##12" })
        {
            Canvas c (160, 29, scale);
            lf.drawPopupMenuSectionHeaderWithOptions (c.g, { 0, 0, 150, 29 }, spacer, {});
            juce::PopupMenu::Item item (spacer);
            item.isSectionHeader = true;
            lf.drawPopupMenuItemWithOptions (c.g, { 0, 0, 150, 29 }, false, item, {});
            EXPECT_FALSE (c.anyDrawn ({ 0, 0, 160, 29 })) << spacer;
        }
        {
            // A header item drawn directly shows its image as child 0.
            Canvas c (160, 29, scale);
            juce::PopupMenu::Item item ("Title");
            item.isSectionHeader = true;
            item.image = squaresIcon (8, "34");
            lf.drawPopupMenuItemWithOptions (c.g, { 0, 0, 150, 29 }, true, item, {});
            EXPECT_TRUE (c.any ({ 0, 0, 160, 29 }, [] (juce::Colour p) { return p == childColour (0); }));
        }
    }
}

TEST (BwLookAndFeel, BackgroundAndColumnSeparators)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    for (const float scale : { 1.0f, 2.0f })
    {
        Canvas c (60, 40, scale);
        lf.drawPopupMenuBackground (c.g, 60, 40);
        // The centre is compared with near because the fill is read back through premultiplied
        // storage.
        EXPECT_TRUE (near (c.at (30, 20), lf.findColour (LF::menuBackgroundColourId)));
        EXPECT_NE (c.at (0, 20), c.at (30, 20)); // the outline

        Canvas s (60, 40, scale);
        // A column separator only 2 high draws nothing.
        lf.drawPopupMenuColumnSeparatorWithOptions (s.g, { 30, 0, 10, 2 }, {});
        EXPECT_FALSE (s.anyDrawn ({ 0, 0, 60, 40 }));
        lf.drawPopupMenuColumnSeparatorWithOptions (s.g, { 30, 0, 10, 20 }, {});
        // The line lies one pixel left of the separator area, at x 29 rather than 30, and stops
        // before the area's last row, y 19.
        EXPECT_EQ (s.at (29, 5), lf.findColour (LF::menuOutlineColourId));
        EXPECT_EQ (s.at (30, 5).getAlpha(), 0);
        EXPECT_EQ (s.at (29, 19).getAlpha(), 0);
    }
    EXPECT_EQ (lf.getPopupMenuColumnSeparatorWidthWithOptions ({}), -1);
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 0);
}
} // namespace
} // namespace lullspan::BwLookAndFeelTest
