// Cost of one oscilloscope paint, the work the editor does 20 times a second
// per view, for each drawing mode at 100 % and 200 % (the product's view is
// 100 x 64 with the overlaid band). The feed is the real capture after
// 2.3 s of a 120 bpm click. Counter per_paint: seconds per paint.

#include "testkit/ScopeTestRig.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace lullspan;
using V = OscilloscopeViewAttributes;
using L = LayerAttributes;

struct Mode
{
    const char* name;
    int viewMode;
    bool dynamics;
    bool trace;
};

const Mode modes[] = {
    { "lanes", 0, false, false }, { "band", 1, false, false }, { "peak", 2, false, false },
    { "decibelPeak", 0, true, false }, { "trace", 1, false, true },
};

void paintOnce (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI juceInit;
    const auto& mode = modes[state.range (0)];
    const float scale = (float) state.range (1) / 100.0f;
    state.SetLabel (juce::String (mode.name + juce::String (" @ ") + juce::String (state.range (1)) + " %").toStdString());

    test::ScopeTestRig rig;
    AttributeList viewStyle;
    viewStyle.set (V::VIEW_MODE, mode.viewMode);
    viewStyle.set (V::DYNAMICS_MODE, mode.dynamics);
    viewStyle.set (V::DRAW_LEFTCHANNEL, true);
    viewStyle.set (V::DRAW_RIGHTCHANNEL, true);
    viewStyle.set (V::LOOPED, false);
    AttributeList layerStyle;
    layerStyle.set (L::COLOUR, LayerColour { juce::Colour (0x1fffffffu), {} });
    auto view = rig.makeView (viewStyle, layerStyle);
    view->getLayer (0).traceMode = mode.trace;
    rig.adoptReset();
    rig.feedClick (2.3);
    view->update();

    juce::Image image (juce::Image::ARGB, juce::roundToInt (100 * scale), juce::roundToInt (64 * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view->paint (g);
        benchmark::ClobberMemory();
        // The trace fades what it reads: give it fresh columns each time.
        if (mode.trace)
        {
            state.PauseTiming();
            for (int i = 0; i < OscilloscopeBuffer::defaultColumns; ++i)
                rig.buffer.left[(size_t) i].written.store (1.0f);
            state.ResumeTiming();
        }
    }
    state.counters["per_paint"] = benchmark::Counter (1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK (paintOnce)->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 100, 200 } });
} // namespace
