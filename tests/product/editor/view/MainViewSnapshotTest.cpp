/*
 * Renders the fully set-up main view to PNG files at three zooms, then checks each picture's size
 * and that two regions hold drawn content. The state is set before the fixture builds the view.
 * The oscilloscope buffer is filled and the timer-driven parts are ticked after building, and only
 * then are snapshots taken.
 */
#include <gtest/gtest.h>

#include "product/editor/view/MainViewFixture.h"
#include "ui/controls/FlipControl.h"
#include "ui/scope/OscilloscopeView.h"

#include <cmath>

namespace lullspan::test
{
namespace
{
    // A decaying click every quarter of the sweep, as a 120 bpm beat draws.
    void feedOscilloscope (OscilloscopeBuffer& data)
    {
        for (int i = 0; i < data.columns; ++i)
        {
            // The phase restarts every 25 columns, so within each cycle the level falls from 0.9
            // at phase 0 to about 0.9·e^-4.8 ≈ 0.007 at the 24th column.
            const float phase = (float) (i % 25) / 25.0f;
            const float level = 0.9f * std::exp (-5.0f * phase);
            data.left[(size_t) i].store (-level, level * 0.95f, 1.0f);
            data.right[(size_t) i].store (-level * 0.8f, level * 0.85f, 1.0f);
        }
        data.writeIndex.store (0);
    }

    juce::Image snapshot (juce::Component& c, float scale, const juce::String& name)
    {
        const auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("editor");
        dir.createDirectory();
        const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
        // At scale 0.75 the file is named "main_view_75.png", and at 2.0 it is
        // "main_view_200.png".
        const auto file = dir.getChildFile (name + "_" + juce::String (juce::roundToInt (scale * 100)) + ".png");
        // JUCE's FileOutputStream writes on at the end of an existing file, so the old PNG is
        // removed first to keep one image per file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk()) << file.getFullPathName();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        return image;
    }
} // namespace

TEST (MainViewSnapshot, FullViewAtThreeZooms)
{
    MainViewFixture f;
    auto& s = f.state();
    const StateUpdateContext host (StateUpdateContext::messageKind);
    s.loopLength.setIndex (3, host);
    s.mode.setIndex (1, host);
    s.fadeIn.setIndex (4, host);
    s.fadeOut.setIndex (6, host);
    s.splitLow.setNormalised (0.3f, host);
    s.splitHigh.setNormalised (0.65f, host);
    s.smoothLength.setNormalised (0.7f, host);
    s.mix.setNormalised (0.6f, host);
    f.shared().activeAmount.store (1.0f);
    f.build();
    feedOscilloscope (f.shared().oscilloscopeData);
    // Runs after the buffer is filled, so timer-driven parts see the new columns before the first
    // snapshot.
    f.timerSlaves->tickAll();
    MainView::setValueColours (f.controls, juce::Colour (0xff7fcb4b), juce::Colour (0xff8ce053));
    f.controls.bypassHint->setVisible (true);

    for (const float scale : { 0.75f, 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = snapshot (*f.screen, scale, "main_view");
        EXPECT_EQ (image.getWidth(), juce::roundToInt (500 * scale));
        EXPECT_EQ (image.getHeight(), juce::roundToInt (335 * scale));
        // The mix knob's ring is drawn in the value colour somewhere on its
        // arc, and the hint's text lies over the background.
        auto differsFromBackgroundIn = [&] (juce::Rectangle<int> area) {
            // Design-space rectangles are scaled to image pixels, so { 14, 214, 130, 32 } at 2.0
            // becomes { 28, 428, 260, 64 }. Every pixel is compared with the top-left one, so a
            // uniformly filled area gives false.
            const auto scaled = (area.toFloat() * scale).toNearestInt();
            const auto first = image.getPixelAt (scaled.getX(), scaled.getY());
            for (int y = scaled.getY(); y < scaled.getBottom(); ++y)
                for (int x = scaled.getX(); x < scaled.getRight(); ++x)
                    if (image.getPixelAt (x, y) != first)
                        return true;
            return false;
        };
        EXPECT_TRUE (differsFromBackgroundIn ({ 14, 214, 130, 32 }));
        // The oscilloscope's bounds are relative to the power switch, so adding the switch's
        // position moves them into screen coordinates.
        EXPECT_TRUE (differsFromBackgroundIn (f.controls.oscilloscope->getBounds() + f.controls.powerSwitch->getPosition()));
    }
}
} // namespace lullspan::test
