#include "ui/images/UnderlayCache.h"

#include "ui/images/BufferedImageHandler.h"
#include "ui/images/DeviceRasterCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace lullspan::UnderlayCacheTest
{
namespace
{
// A shape with fractional coordinates and a partly transparent colour, so
// that anti-aliased edges fall between pixels and blending order shows.
struct Layer : juce::Component
{
    explicit Layer (juce::Colour c) : colour (c) {}
    void paint (juce::Graphics& g) override
    {
        ++paints;
        juce::Path p;
        p.addRoundedRectangle (1.3f, 2.6f, (float) getWidth() - 3.1f, (float) getHeight() - 4.45f, 7.7f);
        g.setGradientFill (juce::ColourGradient (colour, 0.0f, 0.0f, colour.withMultipliedAlpha (0.3f), 0.0f,
                                                 (float) getHeight(), false));
        g.fillPath (p);
    }
    juce::Colour colour;
    int paints = 0;
};

// What changes from tick to tick: a partly transparent trace over what lies
// beneath it.
struct Trace : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        juce::Path p;
        p.startNewSubPath (0.0f, (float) getHeight() * 0.5f);
        for (int x = 1; x <= getWidth(); x += 3)
            p.lineTo ((float) x + 0.4f, (float) getHeight() * (0.5f + 0.4f * std::sin ((float) (x + phase) * 0.21f)));
        g.setColour (juce::Colour (0xb000ff80));
        g.strokePath (p, juce::PathStrokeType (1.35f));
    }
    int phase = 0;
};

// An opaque ground with a background drawing, a group holding two layers,
// the trace and a see-through cover over it, and a sibling after the group.
struct Screen : juce::Component
{
    Screen()
    {
        setSize (97, 61);
        background.setBounds (getLocalBounds());
        group.setBounds (9, 7, 71, 47);
        shadow.setBounds (0, 0, 71, 47);
        face.setBounds (4, 5, 63, 37);
        trace.setBounds (11, 9, 45, 27);
        cover.setBounds (7, 6, 55, 33);
        over.setBounds (60, 30, 30, 25);
        // As the editor's background, drawn from a raster of its own.
        background.setCachedComponentImage (new DeviceRasterCache (background));
        addAndMakeVisible (background);
        addAndMakeVisible (group);
        group.addAndMakeVisible (shadow);
        group.addAndMakeVisible (face);
        group.addAndMakeVisible (trace);
        group.addAndMakeVisible (cover);
        addAndMakeVisible (over);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202024)); }

    Layer background { juce::Colour (0xff7fcb4b) };
    juce::Component group;
    Layer shadow { juce::Colour (0x40000000) };
    Layer face { juce::Colour (0xc0101418) };
    Trace trace;
    Layer cover { juce::Colour (0x5000ffff) };
    Layer over { juce::Colour (0x90ff8040) };
};

// Paints the screen into an image that already holds other pixels, within
// the clip, as a window repaints a dirty area.
void paint (Screen& screen, juce::Image& image, float scale, const juce::RectangleList<int>& clip)
{
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (clip);
    screen.paintEntireComponent (g, true);
}

juce::Image blankImage (float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (97 * scale), juce::roundToInt (61 * scale), true,
                       juce::SoftwareImageType());
    image.clear (image.getBounds(), juce::Colour (0xff3366aa));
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

int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                  p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}

juce::RectangleList<int> traceArea (const Screen& s) { return { s.trace.getBounds() + s.group.getPosition() }; }

// A tick as the editor has it: the trace's area and other controls that
// changed elsewhere (here an unchanged corner stands for them).
juce::RectangleList<int> tickArea (const Screen& s)
{
    auto area = traceArea (s);
    area.add ({ 84, 50, 10, 8 });
    return area;
}

TEST (UnderlayCache, TicksPaintTheSamePixelsAsADirectPaintAtEveryScale)
{
    // Each step changes something and repaints what a window would.
    struct Step
    {
        const char* what;
        std::function<void (Screen&)> change;
        std::function<juce::RectangleList<int> (Screen&)> dirty;
    };
    const auto whole = [] (Screen& s) { return juce::RectangleList<int> (s.getLocalBounds()); };
    const Step steps[] = {
        { "first paint", [] (Screen&) {}, whole },
        { "the trace moves", [] (Screen& s) { s.trace.phase += 5; }, tickArea },
        { "and moves again", [] (Screen& s) { s.trace.phase += 7; }, tickArea },
        { "it moves, repainted alone", [] (Screen& s) { s.trace.phase += 4; }, traceArea },
        { "and again", [] (Screen& s) { s.trace.phase += 9; }, traceArea },
        { "a repaint of the whole window", [] (Screen&) {}, whole },
        { "it moves, repainted alone after it", [] (Screen& s) { s.trace.phase += 1; }, traceArea },
        { "a layer beneath changes colour",
          [] (Screen& s) { s.face.colour = juce::Colour (0xd0402010); s.face.repaint(); },
          [] (Screen& s) { return juce::RectangleList<int> (s.face.getBounds() + s.group.getPosition()); } },
        { "the trace moves after it", [] (Screen& s) { s.trace.phase += 3; }, tickArea },
        { "the trace moves by a pixel", [] (Screen& s) { s.trace.setTopLeftPosition (12, 10); },
          [] (Screen& s) { return juce::RectangleList<int> (s.group.getBounds()); } },
        { "and ticks there", [] (Screen& s) { s.trace.phase += 2; }, tickArea },
        { "part of a tick", [] (Screen& s) { s.trace.phase += 1; },
          [] (Screen& s) {
              juce::RectangleList<int> area ({ s.group.getX() + 20, s.group.getY() + 12, 9, 13 });
              area.add ({ 84, 50, 10, 8 });
              return area;
          } },
    };

    for (const bool buffered : { false, true })
    for (const float scale : { 0.75f, 1.0f, 1.25f, 1.5f, 2.0f })
    {
        // A trace buffered to an image (as the editor's oscilloscope is)
        // stays buffered over the layers beneath.
        Screen direct, cached;
        direct.trace.setBufferedToImage (buffered);
        cached.trace.setBufferedToImage (buffered);
        EXPECT_EQ (UnderlayCache::attach (cached.trace).isContentBuffered(), buffered);
        auto expected = blankImage (scale);
        auto actual = blankImage (scale);
        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (scale) + (buffered ? " buffered: " : ": ") + step.what);
            step.change (direct);
            step.change (cached);
            paint (direct, expected, scale, step.dirty (direct));
            paint (cached, actual, scale, step.dirty (cached));
            EXPECT_EQ (differingPixels (actual, expected), 0);
        }
    }
}

TEST (UnderlayCache, ComposesOncePerScaleAndChangeBeneath)
{
    Screen screen;
    auto& cache = UnderlayCache::attach (screen.trace);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        float scale;
        int compositions;
        bool wholeWindow = false;
    };
    const Step steps[] = {
        { "first paint", [] {}, 2.0f, 1 },
        { "the trace ticks", [&screen] { ++screen.trace.phase; screen.trace.repaint(); }, 2.0f, 1 },
        { "part of the trace ticks", [&screen] { screen.trace.repaint (3, 4, 5, 6); }, 2.0f, 1 },
        { "another scale", [] {}, 1.5f, 2 },
        { "a layer beneath repaints", [&screen] { screen.shadow.repaint(); }, 1.5f, 3 },
        { "the cover over it repaints", [&screen] { screen.cover.repaint(); }, 1.5f, 4 },
        { "the trace ticks with a layer beneath",
          [&screen] { screen.trace.repaint(); screen.face.repaint (2, 2, 4, 4); }, 1.5f, 5 },
        { "the group moves", [&screen] { screen.group.setTopLeftPosition (10, 7); }, 1.5f, 6 },
        { "the trace ticks again", [&screen] { screen.trace.repaint(); }, 1.5f, 6 },
        { "asked to forget", [&cache] { cache.invalidateUnderlay(); }, 1.5f, 7 },
        { "a whole-window paint has its own", [] {}, 1.5f, 8, true },
        { "which it keeps", [] {}, 1.5f, 8, true },
        { "as the trace's own repaints keep theirs", [&screen] { screen.trace.repaint(); }, 1.5f, 8 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();
        auto image = blankImage (step.scale);
        paint (screen, image, step.scale,
               step.wholeWindow ? juce::RectangleList<int> (screen.getLocalBounds()) : traceArea (screen));
        EXPECT_EQ (cache.getCompositionCount(), step.compositions);
    }
    // Once composed, the layers beneath are not painted in a tick where the
    // component's edges fall on whole pixels.
    auto image = blankImage (2.0f);
    paint (screen, image, 2.0f, traceArea (screen));
    const int shadowPaints = screen.shadow.paints;
    paint (screen, image, 2.0f, traceArea (screen));
    EXPECT_EQ (screen.shadow.paints, shadowPaints);
}

// Switching buffering on and off (as the editor does with OpenGL) keeps the
// cache, whose component would otherwise stay opaque over nothing.
TEST (UnderlayCache, StaysWhenBufferingIsSwitched)
{
    Screen screen, direct;
    auto& cache = UnderlayCache::attach (screen.trace);
    BufferedImageHandler handler;
    handler.addComponent (screen.trace);
    for (const bool buffered : { true, false, true })
    {
        SCOPED_TRACE (buffered);
        handler.setBuffered (buffered);
        direct.trace.setBufferedToImage (buffered);
        ASSERT_EQ (screen.trace.getCachedComponentImage(), &cache);
        EXPECT_EQ (cache.isContentBuffered(), buffered);
        ++screen.trace.phase;
        ++direct.trace.phase;
        auto actual = blankImage (1.5f);
        auto expected = blankImage (1.5f);
        paint (screen, actual, 1.5f, screen.getLocalBounds());
        paint (direct, expected, 1.5f, direct.getLocalBounds());
        EXPECT_EQ (differingPixels (actual, expected), 0);
    }
}

// When the parent's watch is replaced, changes beneath would go unseen: the
// layers are painted directly from then on and still show, in the new
// colour. (Inside the parent's own buffer they are blended in another order
// than in a direct paint, so levels may differ by rounding.)
TEST (UnderlayCache, PaintsTheLayersWhenItsParentIsNoLongerWatched)
{
    Screen screen, direct;
    auto& cache = UnderlayCache::attach (screen.trace);
    auto image = blankImage (2.0f);
    paint (screen, image, 2.0f, screen.getLocalBounds());
    screen.group.setBufferedToImage (false); // drops the watch
    screen.group.setBufferedToImage (true);
    direct.group.setBufferedToImage (true);
    screen.face.colour = direct.face.colour = juce::Colour (0xd0402010);
    auto actual = blankImage (2.0f);
    auto expected = blankImage (2.0f);
    paint (screen, actual, 2.0f, screen.getLocalBounds());
    paint (direct, expected, 2.0f, direct.getLocalBounds());
    EXPECT_LE (largestChannelDifference (actual, expected), 2);
    EXPECT_EQ (cache.getCompositionCount(), 1);
}

TEST (UnderlayCache, LetsGoOfItsParentWhenDeleted)
{
    Screen screen;
    UnderlayCache::attach (screen.trace);
    EXPECT_NE (screen.group.getCachedComponentImage(), nullptr);
    screen.trace.setCachedComponentImage (nullptr);
    EXPECT_EQ (screen.group.getCachedComponentImage(), nullptr);
    screen.trace.repaint(); // reaches no deleted cache
    screen.face.repaint();
}
} // namespace
} // namespace lullspan::UnderlayCacheTest
