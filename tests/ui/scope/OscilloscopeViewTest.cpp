#include "support/AllocationCounter.h"
#include "ui/scope/DecibelMapping.h"
#include "testkit/ScopeTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The oscilloscope view fed by the real capture: column counts per width,
// the reset exchange, order and smooth shift, mono feeds, silent, clipping
// and non-finite columns, the overlaid band's alpha, the decibel mapping and
// the trace's fading.

namespace lullspan::OscilloscopeViewTest
{
namespace
{
using V = OscilloscopeViewAttributes;
using L = LayerAttributes;

constexpr auto white31 = 0x1fffffffu;

AttributeList productViewStyle()
{
    AttributeList s;
    s.set (V::VIEW_MODE, 1);
    s.set (V::LOOPED, false);
    return s;
}

AttributeList layerStyle (juce::uint32 argb = 0xffffffffu)
{
    AttributeList s;
    s.set (L::COLOUR, LayerColour { juce::Colour (argb), {} });
    return s;
}

// Paints the view as the editor would, at the scale, into a transparent
// image a little wider than the view (so drawing outside it shows).
juce::Image render (OscilloscopeView& view, float scale = 1.0f, int extraWidth = 0)
{
    view.update();
    const int w = juce::jmax (1, view.getWidth() + extraWidth);
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale),
                       juce::roundToInt ((float) juce::jmax (1, view.getHeight()) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    view.paint (g);
    return image;
}

// Rows of the pixel column x whose alpha is above the floor.
int coverage (const juce::Image& image, int x, int alphaFloor = 0)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        n += image.getPixelAt (x, y).getAlpha() > alphaFloor ? 1 : 0;
    return n;
}

// The summed alpha of the pixel column x.
int columnAlpha (const juce::Image& image, int x)
{
    int sum = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        sum += image.getPixelAt (x, y).getAlpha();
    return sum;
}

int drawnPixels (const juce::Image& image)
{
    int n = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        n += coverage (image, x);
    return n;
}

struct WidthCase
{
    int width;
    bool looped;
    int columns;
    bool drawsSomething;
};

TEST (OscilloscopeView, AsksForOneColumnPerPixelPlusEdgesClampedToTheFeed)
{
    const WidthCase cases[] = {
        { 0, false, 2, false },   { 1, false, 3, true },    { 100, false, 102, true },
        { 101, false, 102, true }, { 300, false, 102, true }, { 100, true, 101, true },
        { 0, true, 1, false },    { 300, true, 102, true },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (juce::String (k.width) + (k.looped ? " looped" : " scrolling"));
        test::ScopeTestRig rig;
        auto viewStyle = productViewStyle();
        viewStyle.set (V::LOOPED, k.looped);
        auto view = rig.makeView (viewStyle, layerStyle(), k.width);

        EXPECT_EQ (rig.buffer.columnCount.load(), k.columns);
        EXPECT_EQ (rig.buffer.needsReset.load(), k.columns != OscilloscopeBuffer::defaultColumns);
        rig.adoptReset();
        EXPECT_FALSE (rig.buffer.needsReset.load());
        EXPECT_EQ (rig.capture->getColumns(), k.columns);

        rig.feedSquare (0.5f, 2.5 * k.columns);
        const auto image = render (*view, 1.0f, 40);
        EXPECT_EQ (drawnPixels (image) > 0, k.drawsSomething);
        // Never beyond the columns the feed holds: x 0 ... 101 at most.
        for (int x = 103; x < image.getWidth(); ++x)
            ASSERT_EQ (coverage (image, x), 0) << x;
    }
}

TEST (OscilloscopeView, DrawsNothingButTheClearLineUntilTheFeedHasReset)
{
    for (const bool lineWhenClear : { false, true })
    {
        SCOPED_TRACE (lineWhenClear ? "line when clear" : "no line");
        test::ScopeTestRig rig;
        auto style = layerStyle();
        style.set (L::DRAW_LINE_WHEN_CLEAR, lineWhenClear);
        auto view = rig.makeView (productViewStyle(), style);
        rig.feedSquare (0.5f, 120);
        EXPECT_GT (coverage (render (*view), 50), 20);

        view->setSize (80, 64); // asks for 82 columns
        EXPECT_EQ (rig.buffer.columnCount.load(), 82);
        ASSERT_TRUE (rig.buffer.needsReset.load());
        auto image = render (*view);
        // Resetting: at most the one-pixel clear line at the centre.
        EXPECT_EQ (coverage (image, 40), lineWhenClear ? 1 : 0);
        if (lineWhenClear)
        {
            EXPECT_GT (image.getPixelAt (40, 32).getAlpha(), 0);
        }

        rig.adoptReset(); // the audio side clears every column
        EXPECT_EQ (rig.buffer.left[10].written.load(), 0.0f);
        image = render (*view);
        // Silent columns: a band one pixel thick around the centre line
        // (32 +- 0.5, so two rows at half alpha each).
        EXPECT_EQ (coverage (image, 40), lineWhenClear ? 2 : 0);
        EXPECT_NEAR (columnAlpha (image, 40), lineWhenClear ? 255 : 0, 20); // edge rounding

        rig.feedSquare (0.5f, 100);
        EXPECT_GT (coverage (render (*view), 40), 20);
    }
}

// Height of the band at x, against the silent and loud stretches the feed
// wrote: the newest column at the right with LOOPED false, every column at
// its place in the sweep with LOOPED true.
TEST (OscilloscopeView, ScrollsNewestColumnToTheRightUnlessLooped)
{
    for (const bool looped : { false, true })
    {
        SCOPED_TRACE (looped ? "looped" : "scrolling");
        test::ScopeTestRig rig;
        auto viewStyle = productViewStyle();
        viewStyle.set (V::LOOPED, looped);
        auto view = rig.makeView (viewStyle, layerStyle());
        rig.adoptReset();
        const int count = rig.buffer.columnCount.load();

        rig.feedSquare (0.0f, 150); // a sweep and a half of silence
        const int quietStart = rig.buffer.writeIndex.load();
        rig.feedSquare (0.3f, 10);
        const int loudStart = rig.buffer.writeIndex.load();
        rig.feedSquare (0.9f, 10);
        rig.feedSquare (0.0f, 30);
        const int oldest = rig.buffer.writeIndex.load();
        rig.buffer.scrollOffset.store (0.0f);

        // Where column k is drawn.
        const auto xOf = [&] (int k) { return looped ? k : ((k - oldest) % count + count) % count; };
        const auto image = render (*view);
        const int quietX = xOf (quietStart + 5), loudX = xOf (loudStart + 5);
        if (! looped)
        {
            EXPECT_NEAR (quietX, count - 1 - 30 - 10 - 5, 1);
            EXPECT_NEAR (loudX, count - 1 - 30 - 5, 1);
        }
        EXPECT_NEAR (coverage (image, quietX), 2 * 0.3 * 31 + 1, 2);
        EXPECT_NEAR (coverage (image, loudX), 2 * 0.9 * 31 + 1, 2);
        EXPECT_EQ (coverage (image, xOf (oldest + 10)), 0);
        EXPECT_EQ (coverage (image, xOf (quietStart - 10)), 0);
    }
}

// Mean x of the drawn alpha, in view pixels.
double centreOfMass (const juce::Image& image, float scale)
{
    double sum = 0.0, weighted = 0.0;
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
        {
            const double a = image.getPixelAt (x, y).getAlpha();
            sum += a;
            weighted += a * ((double) x + 0.5) / scale;
        }
    return sum > 0.0 ? weighted / sum : -1.0;
}

TEST (OscilloscopeView, ShiftsByTheFractionOfAColumnWhenScrolling)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        test::ScopeTestRig rig;
        auto view = rig.makeView (productViewStyle(), layerStyle());
        rig.feedSquare (0.0f, 150);
        rig.feedSquare (0.7f, 10);
        rig.feedSquare (0.0f, 40); // the loud stretch well inside the view

        rig.buffer.scrollOffset.store (0.0f);
        const double still = centreOfMass (render (*view, scale), scale);
        rig.buffer.scrollOffset.store (0.5f);
        const double shifted = centreOfMass (render (*view, scale), scale);
        EXPECT_NEAR (still - shifted, 0.5, 0.05) << scale;

        // Looped views never shift.
        auto looped = productViewStyle();
        looped.set (V::LOOPED, true);
        view->replaceLists ({ looped });
        const double loopedStill = centreOfMass (render (*view, scale), scale);
        rig.buffer.scrollOffset.store (0.0f);
        EXPECT_DOUBLE_EQ (centreOfMass (render (*view, scale), scale), loopedStill);
    }
}

struct ModeCase
{
    const char* name;
    int viewMode;
    bool dynamics, left, right, trace;
    bool drawsOnMono;
};

const ModeCase modes[] = {
    { "lanes", 0, false, true, true, false, true },
    { "band", 1, false, true, true, false, true },
    { "left band", 3, false, true, false, false, true },
    { "right band", 3, false, false, true, false, false },
    { "peak", 2, false, true, true, false, true },
    { "right peak", 2, false, false, true, false, false },
    { "decibel peak", 0, true, true, true, false, true },
    { "trace", 1, false, true, true, true, true },
};

AttributeList modeStyle (const ModeCase& m)
{
    AttributeList s;
    s.set (V::VIEW_MODE, m.viewMode);
    s.set (V::DYNAMICS_MODE, m.dynamics);
    s.set (V::DRAW_LEFTCHANNEL, m.left);
    s.set (V::DRAW_RIGHTCHANNEL, m.right);
    s.set (V::LOOPED, false);
    return s;
}

TEST (OscilloscopeView, AMonoFeedDrawsItsOneChannelInEveryMode)
{
    for (const auto& m : modes)
    {
        SCOPED_TRACE (m.name);
        test::ScopeTestRig rig (false);
        ASSERT_EQ (rig.buffer.right, nullptr);
        auto view = rig.makeView (modeStyle (m), layerStyle());
        view->getLayer (0).traceMode = m.trace;
        view->getLayer (0).showThreshold = false;
        rig.feedClick (2.3);
        const auto image = render (*view, 2.0f);
        EXPECT_EQ (drawnPixels (image) > 0, m.drawsOnMono);
        if (m.viewMode == 0 && ! m.dynamics)
        {
            // Only the upper (left) lane.
            int lower = 0;
            for (int x = 0; x < image.getWidth(); ++x)
                for (int y = image.getHeight() / 2; y < image.getHeight(); ++y)
                    lower += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            EXPECT_EQ (lower, 0);
        }
    }
}

TEST (OscilloscopeView, SilentClippingAndNonFiniteColumns)
{
    test::ScopeTestRig rig;
    auto style = layerStyle (0xff00ff00u);
    style.set (L::DRAW_CLIPPING, true);
    style.set (L::CLIPPING_COLOUR, juce::Colour (0xffff0000u));
    auto view = rig.makeView (productViewStyle(), style);
    rig.feedSquare (0.0f, 150);
    const int clipStart = rig.buffer.writeIndex.load();
    rig.feedSquare (1.5f, 10); // beyond full scale
    const int nanStart = rig.buffer.writeIndex.load();
    rig.feedSquare (std::numeric_limits<float>::quiet_NaN(), 10);
    const int silentStart = rig.buffer.writeIndex.load();
    rig.feedSquare (0.0f, 20);
    const int infStart = rig.buffer.writeIndex.load();
    rig.feedSquare (std::numeric_limits<float>::infinity(), 10);
    rig.feedSquare (0.0f, 20);
    rig.buffer.scrollOffset.store (0.0f);
    ASSERT_TRUE (std::isnan (rig.buffer.left[(size_t) (nanStart + 5)].maximum.load()));

    const int count = rig.buffer.columnCount.load(), oldest = rig.buffer.writeIndex.load();
    const auto xOf = [&] (int k) { return ((k - oldest) % count + count) % count; };
    const auto image = render (*view);

    // Clipping: the band fills its lane and red marks sit above and below it.
    const int clipX = xOf (clipStart + 5);
    EXPECT_EQ (image.getPixelAt (clipX, 1).getRed(), 255);
    EXPECT_EQ (image.getPixelAt (clipX, 63).getRed(), 255);
    EXPECT_GT (image.getPixelAt (clipX, 32).getGreen(), 200);
    // Not a number and infinity count as silence: nothing drawn, no marks.
    EXPECT_EQ (coverage (image, xOf (nanStart + 5)), 0);
    EXPECT_EQ (coverage (image, xOf (infStart + 5)), 0);
    EXPECT_EQ (coverage (image, xOf (silentStart + 10)), 0);

    // With the clear line, silent and non-finite columns show one pixel row.
    style.set (L::DRAW_LINE_WHEN_CLEAR, true);
    view->getLayer (0).replaceLists ({ style });
    const auto withLine = render (*view);
    for (const int k : { nanStart + 5, silentStart + 10, infStart + 5 })
    {
        EXPECT_EQ (coverage (withLine, xOf (k)), 2) << k; // 32 +- 0.5: two half rows
        EXPECT_NEAR (columnAlpha (withLine, xOf (k)), 255, 20) << k;
    }
}

TEST (OscilloscopeView, ColumnsUpToTheSilenceThresholdStayInvisible)
{
    // Peaks of at most 0.00001 are silence, drawn as nothing without the
    // clear line; anything above is at least one pixel thick. The amplitudes
    // sit either side of the threshold, so a threshold ten times off fails.
    struct SilenceCase
    {
        float amplitude;
        bool silent;
    };
    const SilenceCase cases[] = { { 0.0f, true }, { 0.000009f, true }, { 0.00001f, true },
                                  { 0.000011f, false }, { 0.00002f, false }, { 0.00009f, false } };
    for (const auto& c : cases)
    {
        test::ScopeTestRig rig;
        auto view = rig.makeView (productViewStyle(), layerStyle());
        rig.feedSquare (0.0f, 150);
        const int start = rig.buffer.writeIndex.load();
        rig.feedSquare (c.amplitude, 10);
        rig.feedSquare (0.0f, 20);
        rig.buffer.scrollOffset.store (0.0f);

        const int count = rig.buffer.columnCount.load(), oldest = rig.buffer.writeIndex.load();
        const int x = ((start + 5 - oldest) % count + count) % count;
        const auto image = render (*view);
        if (c.silent)
            EXPECT_EQ (coverage (image, x), 0) << c.amplitude;
        else
            EXPECT_GT (coverage (image, x), 0) << c.amplitude;
    }
}

TEST (OscilloscopeView, OverlaidBandDrawsEachChannelAtFiveEighthsOfTheAlpha)
{
    // The product's alpha 0x1f, and alphas where five eighths and nearby
    // factors (0.6, 0.65) round apart, so only the right factor passes.
    struct AlphaCase
    {
        juce::uint32 argb;
        int each;
    };
    const AlphaCase cases[] = { { white31, 0x13 }, { 0x80ffffffu, 80 }, { 0xffffffffu, 159 }, { 0x50ffffffu, 50 } };
    for (const auto& c : cases)
        for (const bool stereo : { false, true })
        {
            test::ScopeTestRig rig (stereo);
            auto view = rig.makeView (productViewStyle(), layerStyle (c.argb));
            rig.feedSquare (0.5f, 150);
            const auto pixel = render (*view).getPixelAt (50, 32);
            if (! stereo)
                EXPECT_EQ ((int) pixel.getAlpha(), c.each) << std::hex << c.argb;
            else // the same signal twice: denser where the channels overlap
                EXPECT_NEAR (pixel.getAlpha(), c.each + c.each * (255 - c.each) / 255.0, 1.5) << std::hex << c.argb;
        }
}

TEST (OscilloscopeView, DecibelMappingFollowsTheLogarithm)
{
    const float values[] = { 1.0f, 0.5f, 0.25f, 0.1f, 0.001f, 1e-6f, 1e-12f, 3.0f, 0.7071f, 0.0f, -0.5f };
    for (const float v : values)
    {
        const double exact = (6.0 * std::log2 (std::max ((double) v, 1e-12)) + 60.0) / 60.0;
        EXPECT_NEAR (OscilloscopeView::toDecibelFraction (v), exact, 2e-4) << v;
    }
    EXPECT_NEAR (OscilloscopeView::toDecibelFraction (1.0f), 1.0, 2e-4);
    EXPECT_NEAR (OscilloscopeView::toDecibelFraction (std::exp2 (-10.0f)), 0.0, 2e-4); // -60 dB
    for (float x = 1e-6f; x < 100.0f; x *= 1.37f)
        ASSERT_NEAR (fastLog2 (x), std::log2 (x), 1e-3) << x;
}

TEST (OscilloscopeView, TraceFadesTheColumnsItDraws)
{
    test::ScopeTestRig rig;
    auto view = rig.makeView (productViewStyle(), layerStyle());
    view->getLayer (0).traceMode = true;
    rig.feedClick (2.3);
    const int count = rig.buffer.columnCount.load();
    const int oldest = rig.buffer.writeIndex.load();
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (rig.buffer.left[(size_t) i].written.load(), 1.0f);

    render (*view);
    // 0.5 sweeps a second: each paint keeps 1 - 0.5 / 20 of the intensity,
    // for the 100 columns drawn (the two beyond the width keep theirs).
    for (int i = 0; i < count; ++i)
    {
        const int k = (oldest + i) % count;
        EXPECT_FLOAT_EQ (rig.buffer.left[(size_t) k].written.load(), i < 100 ? 0.975f : 1.0f) << i;
    }
    render (*view);
    EXPECT_FLOAT_EQ (rig.buffer.left[(size_t) oldest].written.load(), 0.975f * 0.975f);

    // A rate that is not a number fades nothing.
    rig.buffer.frequency.store (std::numeric_limits<float>::quiet_NaN());
    render (*view);
    EXPECT_FLOAT_EQ (rig.buffer.left[(size_t) oldest].written.load(), 0.975f * 0.975f);
}

TEST (OscilloscopeView, PaintsOnTicksWhileALayerIsVisible)
{
    test::ScopeTestRig rig;
    auto view = rig.makeView (productViewStyle(), layerStyle());
    rig.feedSquare (0.5f, 150);
    EXPECT_FALSE (view->isPainting());
    EXPECT_EQ (drawnPixels ([&] {
                   juce::Image image (juce::Image::ARGB, 100, 64, true);
                   juce::Graphics g (image);
                   view->paint (g);
                   return image;
               }()),
               0);

    rig.slaves->tickAll();
    EXPECT_TRUE (view->isPainting());
    view->getLayer (0).visible = false;
    rig.slaves->tickAll();
    EXPECT_FALSE (view->isPainting());
    EXPECT_TRUE (rig.images->isRegistered (*view));
}

TEST (OscilloscopeView, CaptureAllocatesNothingAcrossResets)
{
    test::ScopeTestRig rig;
    auto view = rig.makeView (productViewStyle(), layerStyle());
    rig.feedClick (0.5);
    view->setSize (60, 64);
    ASSERT_TRUE (rig.buffer.needsReset.load());
    std::size_t allocations = 0;
    {
        test::AllocationCounter counter;
        rig.feedClick (2.5); // adopts the reset, then captures
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (rig.capture->getColumns(), 62);
}

TEST (OscilloscopeView, SharedFieldsAreLockFree)
{
    OscilloscopeBuffer buffer;
    EXPECT_TRUE (buffer.needsReset.is_lock_free());
    EXPECT_TRUE (buffer.columnCount.is_lock_free());
    EXPECT_TRUE (buffer.writeIndex.is_lock_free());
    EXPECT_TRUE (buffer.scrollOffset.is_lock_free());
    EXPECT_TRUE (buffer.frequency.is_lock_free());
    EXPECT_TRUE (buffer.left[0].written.is_lock_free());
}
} // namespace
} // namespace lullspan::OscilloscopeViewTest
