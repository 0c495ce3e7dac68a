/*
 * Renders the product images into PNG files under the snapshot directory for review: each image in
 * every look listed for it, at 100 % and 200 % on the panel colour; the small images as one 400 %
 * sheet; and the main screen put together from images and drawn controls, with power off and on.
 * Images go through styled, which parses and recolours, and are then drawn by place or
 * placeCentred on a shared Graphics whose transform carries the scale; label, selectorRow,
 * fadeSlider and knob draw the rest with the embedded DejaVu faces. The tests assert only that
 * something is drawn and that each file is written.
 */
#include <gtest/gtest.h>

#include "EmbeddedSvgs.h"

// PNG snapshots of the images for review: each image at 100 % and 200 % in the
// colours the editor gives it, and the main screen assembled from them at the
// places its controls take, to check that wells, icons and texts line up.
namespace lullspan::test::SvgSnapshotTest
{
namespace
{
    // Backdrop of the single-image renders; the drawn check compares pixels against it, so an
    // image painted wholly in this colour counts as not drawn.
    const juce::Colour panel { 0xff262629 };

    // The state name becomes part of the PNG file name; the palette is passed to recolour as it
    // stands.
    struct Look
    {
        const char* state;
        Palette palette;
    };

    // The palettes the product's styles give each recoloured image.
    std::vector<Look> looksOf (const juce::String& name)
    {
        // Names match exactly, except the slider_button prefix, which covers the plain, hover and
        // active handles.
        if (name == "button_back.8.svg")
            return { { "normal", { { 0, 0x00ffffff }, { 1, 0x1bffffff } } },
                     { "over", { { 0, 0x0dffffff }, { 1, 0x1bffffff } } },
                     { "on", { { 0, 0x1affffff }, { 1, 0xf2ffffff } } } };
        if (name.startsWith ("slider_button"))
            return { { "styled", { { 0, 0x66000000 }, { 1, 0xff1d1d1d }, { 7, 0xffffffff } } } };
        if (name == "power_button.8a.svg")
            return { { "off", { { 1, 0xff454545 }, { 2, 0x00ffffff }, { 3, 0x99ffffff } } },
                     { "over", { { 1, 0xff585858 }, { 2, 0x1affffff }, { 3, 0xe9ffffff } } },
                     { "on_down", { { 1, 0xffeeeeee }, { 2, 0x2bffffff }, { 3, 0xe9ffffff } } } };
        if (name == "power_circles.1.svg")
            return { { "off", { { 0, 0x1affffff } } }, { "on", { { 0, 0xff7ec94a } } } };
        if (name == "knob_shadow.1a.svg")
            return { { "styled", { { 0, 0x66000000 } } } };
        if (name == "product_name.1a.svg")
            return { { "styled", { { 0, 0xff7eca4a } } } };
        if (name == "logo_mouse_over.1a.svg")
            return { { "normal", { { 0, 0xffa3a3a3 } } }, { "over", { { 0, 0xffffffff } } } };
        if (name == "button_solo.1.svg")
            return { { "normal", { { 0, 0xff707070 } } }, { "on", { { 0, 0xff7fcb4b } } } };
        if (name == "menu_tick.svg")
            return { { "normal", { { 0, 0xff7fcb4b } } } };
        if (name == "sub_menu_caret.svg" || name == "load_file.1a.svg")
            return { { "normal", { { 0, 0xb2ffffff } } } };
        // Unlisted images get a single look with an empty palette, which recolour leaves as parsed
        // because no slot is found.
        return { { "own", {} } };
    }

    juce::Font uiFont (float height, bool bold = false)
    {
        // Both typefaces are created once, on the first call, and shared by every label for the
        // rest of the run.
        static auto regular = juce::Typeface::createSystemTypefaceFor (LullspanBinary::DejaVuSans_ttf,
                                                                       LullspanBinary::DejaVuSans_ttfSize);
        static auto boldFace = juce::Typeface::createSystemTypefaceFor (LullspanBinary::DejaVuSansBold_ttf,
                                                                        LullspanBinary::DejaVuSansBold_ttfSize);
        return juce::Font (bold ? boldFace : regular).withHeight (height);
    }

    std::unique_ptr<juce::Drawable> styled (const char* name, const Palette& palette = {})
    {
        // Returns null when the resource is missing or does not parse; place and placeCentred then
        // draw nothing, so a missing image leaves a gap rather than failing.
        auto drawable = parseSvg (svgText (name));
        if (drawable != nullptr)
            recolour (*drawable, colourSpaceSuffix (name), palette);
        return drawable;
    }

    void place (juce::Graphics& g, const char* name, juce::Point<float> topLeft, const Palette& palette = {})
    {
        if (auto d = styled (name, palette))
            d->draw (g, 1.0f, juce::AffineTransform::translation (topLeft));
    }

    void placeCentred (juce::Graphics& g, const char* name, juce::Point<float> centre, const Palette& palette = {})
    {
        if (auto d = styled (name, palette))
        {
            // Translating by centre minus the box centre puts the image's middle on the given
            // point; an 18 by 18 handle centred at (192, 298) is drawn from (183, 289).
            const auto box = dynamic_cast<juce::DrawableComposite&> (*d).getBoundingBox().getBoundingBox();
            d->draw (g, 1.0f, juce::AffineTransform::translation (centre - box.getCentre()));
        }
    }

    void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                juce::uint32 colour, juce::Justification justification, bool bold = false)
    {
        g.setFont (uiFont (height, bold));
        g.setColour (juce::Colour (colour));
        // The final false means text wider than the area is not shortened with an ellipsis.
        g.drawText (text, area, justification, false);
    }

    void selectorRow (juce::Graphics& g, const juce::String& title, const juce::StringArray& names, int y, int on)
    {
        const auto titleWidth = uiFont (11).getStringWidth (title);
        // The title is centred on the 500-pixel-wide screen and moved one pixel right.
        label (g, title, { (500 - titleWidth) / 2 + 1, y, titleWidth, 16 }, 11, 0x52ffffff, juce::Justification (17));
        // Buttons are 50 wide with a 1-pixel gap: nine names give 9 * 50 + 8 = 458 and left = 250
        // - 229 = 21; three give 152 and left = 174.
        const int width = names.size() * 50 + names.size() - 1;
        const int left = 250 - width / 2;
        const Palette normal { { 0, 0x00ffffff }, { 1, 0x1bffffff } };
        const Palette selected { { 0, 0x1affffff }, { 1, 0xf2ffffff } };
        for (int i = 0; i < names.size(); ++i)
        {
            // Buttons start 9 pixels below the title's top; the name is centred over the top 33
            // pixels of the 35-pixel-high button image.
            const juce::Point<int> at { left + i * 51, y + 9 };
            place (g, "button_back.8.svg", at.toFloat(), i == on ? selected : normal);
            label (g, names[i], { at.x, at.y, 50, 33 }, 14, i == on ? 0xffffffff : 0xff999999,
                   juce::Justification::centred);
        }
    }

    void fadeSlider (juce::Graphics& g, juce::Rectangle<int> bounds, bool ascending, float value)
    {
        const auto w = (float) bounds.getWidth(), h = (float) bounds.getHeight();
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::translation (bounds.getPosition().toFloat()));
        g.setColour (juce::Colour (0x1affffff));
        g.fillRect (juce::Rectangle<float> (6, 8, w - 12, h - 16));
        // The handle centre runs from 6 to w - 17 when ascending and from 17 to w - 6 when
        // descending. With w = 191, 0.3 ascending gives 0.3 * 168 + 6 = 56.4 and 0.6 descending
        // gives 0.4 * 168 + 17 = 84.2.
        const float handleX = ascending ? value * (w - 23) + 6 : (1 - value) * (w - 23) + 17;
        juce::Path ramp;
        // Ascending, the ramp climbs from the track's bottom-left corner to the handle at its top
        // and stays full height to the right end; descending, it runs full height from the left
        // end to the handle and slopes down to the bottom-right corner.
        if (ascending)
            ramp.addQuadrilateral (6, h - 8, handleX, 8, w - 6, 8, w - 6, h - 8);
        else
            ramp.addQuadrilateral (6, 8, handleX, 8, w - 6, h - 8, 6, h - 8);
        g.setColour (juce::Colour (0x667fcb4b));
        g.fillPath (ramp);
        // The handle centre is truncated to whole pixels; for a 29-high slider it sits at y 14.
        placeCentred (g, "slider_button.8a.svg", { (float) (int) handleX, (float) (int) (h / 2) },
                      { { 0, 0x66000000 }, { 1, 0xff1d1d1d }, { 7, 0xffffffff } });
    }

    void knob (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& caption, const juce::String& value)
    {
        // The ring element's geometry: radius (w + 0.5 - 8) / 2 about (4 + r, 4 + r),
        // open at the bottom, a thin back arc and a thick value arc.
        const float r = ((float) bounds.getWidth() + 0.5f - 8.0f) / 2.0f;
        // For a 56-wide knob r = 24.25, so the centre lies 28.25 pixels in from the top-left
        // corner.
        const auto centre = bounds.getPosition().toFloat() + juce::Point<float> (4 + r, 4 + r);
        const auto pi = juce::MathConstants<float>::pi;
        juce::Path back, arc;
        // Angles run clockwise from 12 o'clock, so the arc goes from 1.26π to 2.74π, a 1.48π sweep
        // whose 0.52π gap is centred on 6 o'clock.
        back.addCentredArc (centre.x, centre.y, r, r, 0, 1.26f * pi, 2.74f * pi, true);
        // The value arc covers 0.64 of that sweep and ends at (0.9472 + 1.26)π ≈ 2.21π, drawn
        // thicker over the back arc.
        arc.addCentredArc (centre.x, centre.y, r, r, 0, 1.26f * pi, (1.48f * 0.64f + 1.26f) * pi, true);
        g.setColour (juce::Colour (0xff484848));
        g.strokePath (back, juce::PathStrokeType (2));
        g.setColour (juce::Colour (0xff7fcb4b));
        g.strokePath (arc, juce::PathStrokeType (4));
        // The value sits in the upper middle of the knob, the caption along its bottom 16 pixels,
        // both 56 wide.
        label (g, value, { bounds.getX(), bounds.getY() + 10, 56, 32 }, 12, 0xffffffff, juce::Justification::centred);
        label (g, caption, { bounds.getX(), bounds.getBottom() - 16, 56, 16 }, 12, 0x52ffffff, juce::Justification (20));
    }

    // The main screen put together from the images at its controls' places.
    juce::Image mainScreen (float scale, bool powerOn)
    {
        // The image is sized in pixels for the scale while drawing stays in 500 by 335 units
        // through the transform.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (500 * scale), juce::roundToInt (335 * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));

        // Drawing order is stacking order: the background first, the power button last over its
        // oscilloscope.
        place (g, "background.svg", {});
        place (g, "logo_mouse_over.1a.svg", {}, { { 0, 0xffa3a3a3 } });
        place (g, "product_name.1a.svg", { 170, 15 }, { { 0, 0xff7eca4a } });
        place (g, "button_main_menu.svg", { 448, 7 });
        place (g, "main_menu_update_marker.svg", { 448 + 17, 7 + 3 });
        place (g, "help.svg", { 472, 7 });

        // The selected index picks the fourth name, "1/4", in the Loop row and "2x" in the Mode
        // row.
        selectorRow (g, "Loop", { "1/16", "1/8 T", "1/8", "1/4", "1/2", "1 Bar", "2 Bars", "4 Bars", "8 Bars" }, 54, 3);
        selectorRow (g, "Mode", { "1.5x", "2x", "4x" }, 207, 1);

        label (g, "Fade In", { 14, 125, 60, 16 }, 12, 0x52ffffff, juce::Justification (17));
        fadeSlider (g, { 7, 141, 191, 29 }, true, 0.3f);
        label (g, "1/8", { 14, 166, 50, 16 }, 12, 0xffffffff, juce::Justification (17));
        label (g, "Fade Out", { 425, 125, 60, 16 }, 12, 0x52ffffff, juce::Justification (18));
        fadeSlider (g, { 302, 141, 191, 29 }, false, 0.6f);
        label (g, "1 Bar", { 435, 166, 50, 16 }, 12, 0xffffffff, juce::Justification (18));

        knob (g, { 76, 272, 56, 60 }, "Smooth", "64 %");
        knob (g, { 367, 272, 56, 60 }, "Mix", "100 %");

        place (g, "button_solo.1.svg", { 229, 270 }, { { 0, 0xff707070 } });
        label (g, "Band", { 245, 268, 40, 16 }, 12, 0x52ffffff, juce::Justification (17));
        g.setColour (juce::Colour (0x1affffff));
        // The band track spans x 151 to 349; the filled range spans x 190 to 300.
        g.fillRect (151, 292, 198, 13);
        g.setColour (juce::Colour (0x667fcb4b));
        g.fillRect (juce::Rectangle<float> (190, 292, 110, 13));
        const Palette handle { { 0, 0x66000000 }, { 1, 0xff1d1d1d }, { 7, 0xffffffff } };
        // 145 + 190 - 145 + 2 gives x 192, two pixels inside the fill's left end; the hover handle
        // sits two inside its right end at 298, both centred on y 298.
        placeCentred (g, "slider_button.8a.svg", { 145 + 190 - 145 + 2.0f, 284 + 14 }, handle);
        placeCentred (g, "slider_button_hover.8a.svg", { 300 - 2.0f, 284 + 14 }, handle);
        label (g, "250 Hz", { 152, 306, 50, 16 }, 12, 0xffffffff, juce::Justification (17));
        label (g, "4.0 kHz", { 298, 306, 50, 16 }, 12, 0xffffffff, juce::Justification (18));

        const juce::Point<float> power { 181, 104 };
        place (g, "power_circles.1.svg", power, { { 0, powerOn ? 0xff7ec94a : 0x1affffff } });
        place (g, "knob_shadow.1a.svg", power + juce::Point<float> (9, 9), { { 0, 0x66000000 } });
        // The knob background, 100 by 64, lands at offset 19,19, the same box the glass slot
        // covers in the power button.
        place (g, "knob_backgroung.svg", power + juce::Point<float> (19, 19));
        if (powerOn)
        {
            juce::Path wave;
            // 101 points of a damped sine centred on y 32 with starting amplitude 20; by x = 100
            // the factor exp(-1.2) has shrunk it to about 0.3, so it stays within the
            // 64-pixel-high glass.
            for (int x = 0; x <= 100; ++x)
            {
                const auto y = 32.0f + 20.0f * std::sin ((float) x * 0.19f) * std::exp (-(float) x * 0.012f);
                x == 0 ? wave.startNewSubPath (0, y) : wave.lineTo ((float) x, y);
            }
            g.setColour (juce::Colour (0x1fffffff));
            g.strokePath (wave, juce::PathStrokeType (1.5f), juce::AffineTransform::translation (power + juce::Point<float> (19, 19)));
        }
        // Drawn after the wave so its rim and symbol lie over it; the glass slot is fully
        // transparent in both palettes, leaving the wave visible.
        place (g, "power_button.8a.svg", power,
               powerOn ? Palette { { 1, 0xffeeeeee }, { 2, 0x00ffffff }, { 3, 0x99ffffff } }
                       : Palette { { 1, 0xff454545 }, { 2, 0x00ffffff }, { 3, 0x99ffffff } });
        return image;
    }

TEST (SvgSnapshots, EveryImageAtBothScales)
{
    // Every PNG goes into the "resources" subdirectory, created if missing, and an older file of
    // the same name is replaced.
    const auto dir = snapshotDir ("resources");
    for (const auto& svg : productSvgs())
    {
        SCOPED_TRACE (svg.name);
        const juce::String name (svg.name);
        for (const auto& look : looksOf (name))
        {
            for (const float scale : { 1.0f, 2.0f })
            {
                // Parsed again for every look and scale because recolour changes the drawable in
                // place.
                auto drawable = parseSvg (svgText (svg.name));
                ASSERT_NE (drawable, nullptr);
                recolour (*drawable, colourSpaceSuffix (name), look.palette);
                const auto box = dynamic_cast<juce::DrawableComposite&> (*drawable).getBoundingBox().getBoundingBox().toNearestInt();
                // The size comes from the drawable's own box, which another test requires to match
                // the table.
                const auto image = render (*drawable, box.getWidth(), box.getHeight(), scale, panel);

                // Something is drawn: at least one pixel differs from the backdrop.
                bool drawn = false;
                // Both loops stop at the first pixel that differs from the backdrop.
                for (int y = 0; y < image.getHeight() && ! drawn; ++y)
                    for (int x = 0; x < image.getWidth() && ! drawn; ++x)
                        drawn = image.getPixelAt (x, y) != panel;
                EXPECT_TRUE (drawn) << look.state;

                // Only ".svg" is dropped, so the suffix stays in the name: the "on" look of
                // button_back.8.svg at 200 % becomes "button_back.8_on_200.png".
                const auto file = dir.getChildFile (name.dropLastCharacters (4) + "_" + look.state + "_"
                                                    + juce::String ((int) (scale * 100)) + ".png");
                EXPECT_TRUE (writePng (image, file));
            }
        }
    }
}

// The small images side by side at 400 %, each in every look, for a close look
// at edges and alignment.
TEST (SvgSnapshots, SmallImagesEnlarged)
{
    constexpr float scale = 4.0f;
    constexpr int gap = 12, rowWidth = 1200;
    std::vector<juce::Image> tiles;
    for (const auto& svg : productSvgs())
    {
        // Of the listed images only the two 500 by 335 screens are taller than 120 and are left
        // out; the tallest kept is 102.
        if (svg.height > 120)
            continue;
        for (const auto& look : looksOf (svg.name))
        {
            auto drawable = parseSvg (svgText (svg.name));
            ASSERT_NE (drawable, nullptr);
            recolour (*drawable, colourSpaceSuffix (svg.name), look.palette);
            const auto box = dynamic_cast<juce::DrawableComposite&> (*drawable).getBoundingBox().getBoundingBox().toNearestInt();
            tiles.push_back (render (*drawable, box.getWidth(), box.getHeight(), scale, panel));
        }
    }

    // Rows filled left to right.
    int x = gap, y = gap, rowHeight = 0, height = gap;
    std::vector<juce::Point<int>> at;
    for (const auto& tile : tiles)
    {
        // Starts a new row when the tile plus its trailing gap would pass 1200 pixels; the widest
        // tile, 138 * 4 = 552, fits on any fresh row.
        if (x + tile.getWidth() + gap > rowWidth)
        {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        at.push_back ({ x, y });
        x += tile.getWidth() + gap;
        rowHeight = std::max (rowHeight, tile.getHeight());
        // Tracks the bottom of the current row plus a gap, so after the loop it is the sheet's
        // full height.
        height = y + rowHeight + gap;
    }

    // The sheet is filled opaque below, so it needs no alpha channel.
    juce::Image sheet (juce::Image::RGB, rowWidth, height, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff101012));
    for (size_t i = 0; i < tiles.size(); ++i)
        g.drawImageAt (tiles[i], at[i].x, at[i].y);
    EXPECT_TRUE (writePng (sheet, snapshotDir ("resources").getChildFile ("small_images_400.png")));
}

TEST (SvgSnapshots, MainScreenAssembled)
{
    const auto dir = snapshotDir ("resources");
    // Writes four files: power off and on, each at 100 % and 200 %.
    for (const bool powerOn : { false, true })
        for (const float scale : { 1.0f, 2.0f })
            EXPECT_TRUE (writePng (mainScreen (scale, powerOn),
                                   dir.getChildFile (juce::String ("main_screen_") + (powerOn ? "on_" : "off_")
                                                     + juce::String ((int) (scale * 100)) + ".png")));
}
} // namespace
} // namespace lullspan::test::SvgSnapshotTest
