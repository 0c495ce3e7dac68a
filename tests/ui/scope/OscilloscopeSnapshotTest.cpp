/*
 * Renders five oscilloscope configurations, each in a fresh test rig so no feed or layer state
 * carries over between modes. The view is styled through attribute lists, and its first layer's
 * trace mode and threshold are set directly. The feed's reset is adopted before the click is fed,
 * and update() runs before any snapshot. Each snapshot is flattened onto an opaque fill, checked
 * for a bright pixel and written as PNG.
 */
#include "testkit/ScopeTestRig.h"

#include <gtest/gtest.h>

// Every drawing mode of the oscilloscope, fed a 120 bpm click through the
// real capture, saved as PNG at 100 % and 200 % on a dark ground for review.

namespace lullspan::OscilloscopeSnapshotTest
{
namespace
{
using V = OscilloscopeViewAttributes;
using L = LayerAttributes;

struct SnapshotMode
{
    const char* name;
    int viewMode;
    bool dynamics;
    bool trace;
    juce::uint32 colour;
};

TEST (OscilloscopeSnapshot, EveryModeAtBothScales)
{
    // Decibel-peak is lanes mode with dynamics on, and trace is band mode with the layer's trace
    // flag set; colours are ARGB, so the band's 0x1f alpha stays faint.
    const SnapshotMode modes[] = {
        { "lanes", 0, false, false, 0xb0ffffffu }, { "band", 1, false, false, 0x1fffffffu },
        { "peak", 2, false, false, 0x90ffffffu },  { "decibel-peak", 0, true, false, 0x90ffffffu },
        { "trace", 1, false, true, 0xffffffffu },
    };
    const juce::File dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("ui/oscilloscope");
    ASSERT_TRUE (dir.createDirectory());

    for (const auto& m : modes)
    {
        test::ScopeTestRig rig;
        AttributeList viewStyle;
        viewStyle.set (V::VIEW_MODE, m.viewMode);
        viewStyle.set (V::DYNAMICS_MODE, m.dynamics);
        viewStyle.set (V::DRAW_LEFTCHANNEL, true);
        viewStyle.set (V::DRAW_RIGHTCHANNEL, true);
        viewStyle.set (V::LOOPED, false);
        AttributeList layerStyle;
        layerStyle.set (L::COLOUR, LayerColour { juce::Colour (m.colour), {} });
        layerStyle.set (L::DRAW_CLIPPING, true);
        layerStyle.set (L::CLIPPING_COLOUR, juce::Colour (0xffff4040u));
        layerStyle.set (L::THRESHOLD_COLOUR, juce::Colour (0x807fcb4bu));
        auto view = rig.makeView (viewStyle, layerStyle);
        view->getLayer (0).traceMode = m.trace;
        view->getLayer (0).threshold = 0.5f;
        rig.adoptReset();
        rig.feedClick (3.3);
        view->update();

        for (const float scale : { 1.0f, 2.0f })
        {
            const auto picture = view->createComponentSnapshot (view->getLocalBounds(), true, scale);
            // The graphics context lives in its own block so it is gone before the pixels are
            // read.
            juce::Image image (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
            {
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff121214u));
                g.drawImageAt (picture, 0, 0);
            }
            // Something of the click is drawn in every mode.
            int lit = 0;
            // The ground's brightest channel is 0x14, a brightness of about 0.08, so only drawn
            // pixels pass the 0.1 floor.
            for (int x = 0; x < image.getWidth(); ++x)
                for (int y = 0; y < image.getHeight(); ++y)
                    lit += image.getPixelAt (x, y).getBrightness() > 0.1f ? 1 : 0;
            EXPECT_GT (lit, 0) << m.name << " " << scale;

            const auto file = dir.getChildFile (juce::String (m.name) + "@" + juce::String ((int) scale) + "x.png");
            // JUCE's FileOutputStream writes after any existing content, so an older snapshot is
            // removed first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
        }
    }
}
} // namespace
} // namespace lullspan::OscilloscopeSnapshotTest
