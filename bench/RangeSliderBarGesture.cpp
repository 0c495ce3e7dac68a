// Cost of the range slider's bar gesture per mouse event: one apply of the
// drag machinery's value, which snaps both values to whole pixels and
// writes them to their states (whose listeners repaint the slider). The
// value moves one pixel per event, back and forth over the whole track.
// Arguments: the control's width (191 is the product's, 2000 a wide one).

#include "core/state/floats/FloatState.h"
#include "ui/mouse/BwMouse.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/range/RangeSliderGestures.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
using namespace lullspan;

void barApply (benchmark::State& state)
{
    static juce::ScopedJuceInitialiser_GUI juce;

    ServiceProvider provider;
    provider.addService<BwMouse> (ServiceDomain::Editor, std::make_unique<BwMouse>());
    FloatState low (0.3f), high (0.6f);
    auto slider = std::make_unique<RangeSliderControl> (provider, ValueAdapterCarrier { &low, false },
                                                        ValueAdapterCarrier { &high, false });
    slider->setAttribute (RangeSliderControl::HANDLE_SIZE, 14);
    slider->setAttribute (RangeSliderControl::MINIMUM_MIDDLE_SIZE, 8);
    slider->setAttribute (RangeSliderControl::MINIMUM_DISTANCE, 0.025f);
    slider->setAttribute (RangeSliderControl::HANDLE_INDENT, 2);
    const int width = static_cast<int> (state.range (0));
    slider->setBounds (0, 0, width, 20);

    // A move onto the bar and a press there pick the bar gesture.
    const auto g = slider->getGeometry();
    const float bar = static_cast<float> ((g.lowPosition (0.3f) + g.highPosition (0.6f)) / 2);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (source, { bar, 10.0f }, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f,
                              0.0f, slider.get(), slider.get(), now, { bar, 10.0f }, now, 1, false);
    slider->mouseMove (e);
    slider->mouseDown (e);
    auto& gesture = slider->getGesture();

    // The machinery's step for one pixel of the bar gesture.
    const float step = 0.005f / gesture.getScale();
    float v = gesture.getStartValue();
    float direction = 1.0f;
    for (auto _ : state)
    {
        v += direction * step;
        if (v >= 1.0f || v <= 0.0f)
        {
            direction = -direction;
            v = std::clamp (v, 0.0f, 1.0f);
        }
        gesture.apply (v);
        benchmark::DoNotOptimize (low.getValue());
    }
    state.counters["per_event"] = benchmark::Counter (static_cast<double> (state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    slider->mouseUp (e);
}

BENCHMARK (barApply)->Arg (191)->Arg (2000);
} // namespace
