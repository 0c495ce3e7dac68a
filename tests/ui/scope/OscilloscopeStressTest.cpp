#include "testkit/ScopeTestRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The audio thread captures without pause while the message thread resizes
// the view (each resize asks the feed for a reset) and paints it in every
// mode, the trace rewriting intensities as it fades them. Run under
// ThreadSanitizer: every field the two threads share must be atomic.

namespace lullspan::OscilloscopeStressTest
{
namespace
{
using V = OscilloscopeViewAttributes;
using L = LayerAttributes;

TEST (StressOscilloscope, CapturesWhileTheMessageThreadResizesAndPaints)
{
    test::ScopeTestRig rig;
    AttributeList viewStyle;
    viewStyle.set (V::VIEW_MODE, 1);
    viewStyle.set (V::LOOPED, false);
    viewStyle.set (V::DRAW_LEFTCHANNEL, true);
    viewStyle.set (V::DRAW_RIGHTCHANNEL, true);
    AttributeList layerStyle;
    layerStyle.set (L::COLOUR, LayerColour { juce::Colour (0x1fffffffu), {} });
    layerStyle.set (L::DRAW_CLIPPING, true);
    layerStyle.set (L::DRAW_LINE_WHEN_CLEAR, true);
    auto view = rig.makeView (viewStyle, layerStyle);
    auto trace = std::make_unique<OscilloscopeView::Layer> (rig.provider, &rig.buffer, StyleWrapper());
    trace->replaceLists ({ layerStyle });
    trace->traceMode = true;
    view->addLayer (std::move (trace));

    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&]
                       {
                           while (! stop.load())
                           {
                               rig.feedClick (0.05);
                               blocks.fetch_add (1);
                           }
                       });

    const int widths[] = { 100, 37, 0, 101, 300, 1, 64 };
    const int viewModes[] = { 0, 1, 2 };
    juce::Image image (juce::Image::ARGB, 310, 64, true);
    // At least 300 rounds, and on until the audio thread has run a while.
    for (int round = 0; round < 300 || blocks.load() < 200; ++round)
    {
        view->setSize (widths[round % 7], 64);
        viewStyle.set (V::VIEW_MODE, viewModes[round % 3]);
        viewStyle.set (V::DYNAMICS_MODE, round % 5 == 0);
        view->replaceLists ({ viewStyle });
        rig.slaves->tickAll();
        juce::Graphics g (image);
        view->paint (g);
    }
    stop.store (true);
    audio.join();
    EXPECT_GE (blocks.load(), 200);
    EXPECT_GE (rig.buffer.columnCount.load(), 1);
    EXPECT_LE (rig.buffer.columnCount.load(), OscilloscopeBuffer::defaultColumns);
}
} // namespace
} // namespace lullspan::OscilloscopeStressTest
