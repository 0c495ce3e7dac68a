/*
 * Checks that DeviceRasterCache, set as a drawing's cached component image, paints the same pixels
 * as painting the drawing directly, at fractional and whole scales and under whole or partial
 * clips. It also checks that the cache rasterises only when the scale changes, when the drawing
 * asks for a repaint, or when the drawing is resized. Both tests paint a Screen holding the
 * drawing into a prefilled software image, and the second counts rasterisations against the
 * drawing's own paint calls.
 */
#include "ui/images/DeviceRasterCache.h"

#include <gtest/gtest.h>

namespace lullspan::DeviceRasterCacheTest
{
namespace
{
// A background drawing: an opaque ground, a gradient shape and a stroke with
// fractional coordinates, so that anti-aliased edges fall between pixels.
struct Drawing : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        // Counted so a test can tell a rasterisation from a blit: the drawing's paint runs only
        // while the cache rasterises.
        ++paints;
        g.fillAll (juce::Colour (0xff202024));
        juce::Path blob;
        blob.addEllipse (13.3f, 7.7f, 61.9f, 40.45f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff7fcb4b), 10.0f, 5.0f,
                                                 juce::Colour (0x80305090), 80.0f, 50.0f, false));
        g.fillPath (blob);
        g.setColour (juce::Colour (0xccffffff));
        g.drawLine (3.25f, 51.6f, 97.1f, 2.35f, 1.7f);
    }

    int paints = 0;
};

// What lies over the drawing and asks for small repaints.
struct Screen : juce::Component
{
    Screen()
    {
        addAndMakeVisible (drawing);
        setSize (101, 57);
        // The drawing fills the screen, so every pixel within the clip comes from it.
        drawing.setBounds (getLocalBounds());
    }

    Drawing drawing;
};

// Paints the screen into an image that already holds other pixels, within
// the clip, as a window repaints a dirty area.
juce::Image paint (Screen& screen, float scale, const juce::RectangleList<int>& clip)
{
    // Sizes are rounded to whole pixels, e.g. 101 * 0.75 = 75.75 gives 76 and 57 * 1.25 = 71.25
    // gives 71.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (101 * scale), juce::roundToInt (57 * scale), true,
                       juce::SoftwareImageType());
    // The prefill marks pixels outside the clip; both images start the same, so they only match if
    // neither paints outside it.
    image.clear (image.getBounds(), juce::Colour (0xff3366aa));
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The clip is in screen coordinates, since it is reduced after the scale is added.
    g.reduceClipRegion (clip);
    screen.paintEntireComponent (g, true);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}

TEST (DeviceRasterCache, PaintsTheSamePixelsAsADirectPaintAtEveryScaleAndClip)
{
    juce::RectangleList<int> whole (juce::Rectangle<int> (0, 0, 101, 57));
    juce::RectangleList<int> dirty;
    // Two separate rectangles, so a clip with more than one part is tested.
    dirty.add ({ 5, 4, 23, 17 });
    dirty.add ({ 60, 30, 31, 19 });

    for (const float scale : { 0.75f, 1.0f, 1.25f, 1.5f, 2.0f })
        for (const auto* clip : { &whole, &dirty })
        {
            SCOPED_TRACE (juce::String (scale) + (clip == &whole ? " whole" : " dirty areas"));
            Screen direct, cached;
            // The cached screen's drawing takes the cache, while the direct screen's drawing
            // paints itself every time.
            cached.drawing.setCachedComponentImage (new DeviceRasterCache (cached.drawing));
            const auto expected = paint (direct, scale, *clip);
            paint (cached, scale, whole); // rasterised here, blitted below
            // The comparison is exact: not a single pixel may differ.
            const auto actual = paint (cached, scale, *clip);
            ASSERT_EQ (actual.getBounds(), expected.getBounds());
            EXPECT_EQ (differingPixels (actual, expected), 0);
        }
}

TEST (DeviceRasterCache, RasterisesOncePerScaleSizeAndRepaintRequest)
{
    Screen screen;
    auto* cache = new DeviceRasterCache (screen.drawing);
    screen.drawing.setCachedComponentImage (cache);
    const juce::RectangleList<int> small (juce::Rectangle<int> (10, 10, 8, 8));

    struct Step
    {
        const char* what;
        std::function<void()> change;
        float scale;
        int rasterisations;
    };
    // Counts are cumulative. A second paint at the same scale reuses the raster, a new scale makes
    // one, and a repaint or a resize each force one more at the next paint.
    const Step steps[] = {
        { "first paint", [] {}, 2.0f, 1 },
        { "a small repaint over it", [] {}, 2.0f, 1 },
        { "another scale", [] {}, 1.0f, 2 },
        { "the same scale again", [] {}, 1.0f, 2 },
        { "the drawing asks for a repaint", [&screen] { screen.drawing.repaint(); }, 1.0f, 3 },
        { "the drawing is resized", [&screen] { screen.drawing.setSize (90, 50); }, 1.0f, 4 },
        { "nothing changed", [] {}, 1.0f, 4 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();
        // Every paint is clipped to the same small square.
        paint (screen, step.scale, small);
        EXPECT_EQ (cache->getRasterisationCount(), step.rasterisations);
        // The drawing's own paint count must equal the rasterisations, so no paint reaches the
        // drawing outside them.
        EXPECT_EQ (screen.drawing.paints, step.rasterisations);
    }
}
} // namespace
} // namespace lullspan::DeviceRasterCacheTest
