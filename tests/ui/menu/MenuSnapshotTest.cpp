/*
 * Draws a column of popup-menu rows through the look-and-feel's own hooks onto an ARGB image and
 * writes it as a PNG at scales 1 and 2. Tick and caret icons are loaded into the settings before
 * any row is measured. Each row's ideal height is summed to size the image and later reused to
 * stack the rows from the top. Header rows use the section-header hook; the others use the item
 * hook with the origin moved to the row.
 */
#include "ui/menu/MenuTestServices.h"

#include <gtest/gtest.h>

// A column of menu rows in every kind the look-and-feel draws, on the menu
// background with the product's colours, saved as PNG at 100 % and 200 %.

namespace lullspan::MenuSnapshotTest
{
namespace
{
// Header rows are measured with -1 and drawn as section headers; all other rows, separators
// included, go through drawPopupMenuItem.
struct Row
{
    const char* text;
    bool separator, header, active, highlighted, ticked, subMenu, icon;
};

// Stacks eight copies of the small square, the first four translucent white and the last four
// green, in a 10 x 12 box; the caller owns the result.
std::unique_ptr<juce::DrawableComposite> stateIcon (test::MenuTestServices& services)
{
    auto icon = std::make_unique<juce::DrawableComposite>();
    for (int s = 0; s < 8; ++s)
        icon->addAndMakeVisible (services.cache
                                     ->loadSvg (test::MenuTestServices::smallSquare(),
                                                s >= 4 ? juce::Colour (0xff7fcb4b) : juce::Colour (0x60ffffff))
                                     .release());
    icon->setBoundingBox (juce::Rectangle<float> (0, 0, 10, 12));
    icon->setName ("34");
    return icon;
}

TEST (MenuSnapshot, EveryRowKindAtBothScales)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    lf.setColour (juce::PopupMenu::textColourId, juce::Colour (0xb2ffffff));
    lf.setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xff7fcb4b));
    lf.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff7fcb4b));
    auto settings = lf.getSettings();
    // getSettings returns a copy, so these icons take effect only once setSettings writes it back.
    settings.tickIcons[0] = services.cache->loadSvg (test::MenuTestServices::smallSquare(), juce::Colour (0xff7fcb4b));
    settings.tickIcons[1] = services.cache->loadSvg (test::MenuTestServices::smallSquare(), juce::Colour (0x80000000));
    settings.caretIcons[0] = services.cache->loadSvg (test::MenuTestServices::smallSquare(), juce::Colour (0xb2ffffff));
    settings.caretIcons[1] = services.cache->loadSvg (test::MenuTestServices::smallSquare(), juce::Colour (0xff000000));
    lf.setSettings (settings);

    const Row rows[] = {
        { "##t", false, true, true, false, false, false, false },
        { "[]PRESET", false, true, true, false, false, false, false },
        { "SCALING", false, true, true, false, false, false, false },
        { "Normal item", false, false, true, false, false, false, false },
        { "Highlighted item", false, false, true, true, false, false, false },
        { "Ticked item", false, false, true, false, true, false, false },
        { "Ticked, highlighted", false, false, true, true, true, false, false },
        { "Disabled item", false, false, false, false, false, false, false },
        { "", true, false, true, false, false, false, false },
        { "#{10}With an icon", false, false, true, false, false, false, true },
        { "#{10}Icon, highlighted", false, false, true, true, false, false, true },
        { "Sub-menu", false, false, true, false, false, true, false },
        { "#=ff7fcb4bColoured text", false, false, true, false, false, false, false },
        { "##b", false, true, true, false, false, false, false },
    };
    const int width = 200;
    // The image height is the sum of every row's ideal height, so it grows with the rows table.
    int height = 0;
    std::vector<int> heights;
    for (const auto& r : rows)
    {
        int w = 0, h = 0;
        // Headers pass -1 as the third argument and other rows pass 0; only h is kept.
        lf.getIdealPopupMenuItemSize (r.text, r.separator, r.header ? -1 : 0, w, h);
        heights.push_back (h);
        height += h;
    }
    // The two text headers get different heights (39 and 29), an item gets 19 and the separator
    // gets 3.
    EXPECT_EQ (heights[1], 39);
    EXPECT_EQ (heights[2], 29);
    EXPECT_EQ (heights[3], 19);
    EXPECT_EQ (heights[8], 3);

    const juce::File dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("ui/menu");
    ASSERT_TRUE (dir.createDirectory());
    for (const float scale : { 1.0f, 2.0f })
    {
        // At scale 2 the image is 400 pixels wide by twice the summed height, cleared to
        // transparent.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (width) * scale),
                           juce::roundToInt (static_cast<float> (height) * scale), true);
        {
            // Graphics is scoped so that painting is finished before the image is encoded.
            juce::Graphics g (image);
            // The scale transform lets every row be drawn in unscaled units.
            g.addTransform (juce::AffineTransform::scale (scale));
            lf.drawPopupMenuBackground (g, width, height);
            int y = 0;
            for (size_t i = 0; i < std::size (rows); ++i)
            {
                const auto& r = rows[i];
                const juce::Rectangle<int> area (0, y, width, heights[i]);
                if (r.header)
                {
                    lf.drawPopupMenuSectionHeader (g, area, r.text);
                }
                else
                {
                    // The icon must outlive the drawPopupMenuItem call, which only gets its raw
                    // pointer.
                    const auto icon = r.icon ? stateIcon (services) : nullptr;
                    // Rows paint in their own component in a menu: origin at the row.
                    juce::Graphics::ScopedSaveState saved (g);
                    // The saved state undoes this origin, so each row starts again from the
                    // image's top.
                    g.setOrigin (0, y);
                    lf.drawPopupMenuItem (g, area.withPosition (0, 0), r.separator, r.active, r.highlighted, r.ticked,
                                          r.subMenu, r.text, {}, icon.get(), nullptr);
                }
                y += heights[i];
            }
        }
        const auto file = dir.getChildFile ("rows@" + juce::String ((int) scale) + "x.png");
        // FileOutputStream appends to an existing file, so the old snapshot is removed first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
}
} // namespace
} // namespace lullspan::MenuSnapshotTest
