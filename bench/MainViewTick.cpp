// Cost of one 50 ms editor tick of the main view, painted in software at
// 100 % and 200 %: the oscilloscope advanced by a few columns and ticked,
// the five value controls recoloured (as a fade of the effect does), and
// only the regions these changes dirtied painted again, as a window would.
// Counters: median_ms and p99_ms per tick (paint included), and
// dirty_share, the part of the view's area painted. The second argument
// runs the whole tick (0), the oscilloscope alone (1) or the recolouring
// alone (2).

#include "audio/product/AudioProcessor.h"
#include "audio/routine/SharedObjects.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/product/ProductFactoryBase.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "product/editor/view/MainView.h"
#include "product/state/PluginState.h"
#include "screens/images/ImagePanel.h"
#include "ui/images/BufferedImageHandler.h"
#include "ui/mouse/BwMouse.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/services/TimerSlaves.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/sliders/RangeSliderElementLullspan.h"
#include "ui/style/StylesCache.h"
#include "ui/svg/UiCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
using namespace lullspan;

// Collects what the view's components ask to repaint, as a window's peer
// would; painting is done by the benchmark.
struct DirtyRegions : juce::CachedComponentImage
{
    explicit DirtyRegions (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        dirty.add (owner.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        dirty.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    juce::RectangleList<int> dirty;
};

// Recolours the five value controls as the editor's tick does when the
// effect's active amount moves.
void recolour (const MainView::Controls& controls, juce::Colour normal, juce::Colour highlight)
{
    for (auto* slider : { controls.fadeInSlider, controls.fadeOutSlider })
    {
        slider->fadeColour = normal;
        slider->fadeColourHighlighted = highlight;
        slider->repaint();
    }
    for (auto* ring : { controls.smoothRing, controls.mixRing })
    {
        ring->valueColour = normal;
        ring->valueColourHighlighted = highlight;
        ring->repaint();
    }
    controls.rangeElement->setBarColours (normal, highlight);
    controls.rangeElement->repaint();
}

struct View
{
    View()
    {
        constexpr auto editor = ServiceDomain::Editor;
        constexpr auto message = ServiceDomain::Message;
        provider.addServiceRef (editor, *provider.getService<AbstractEventDispatcher> (message));
        provider.addServiceRef<EventFactory> (editor, *provider.getService<EventFactory> (message), "EventFactory");
        provider.addServiceRef<PluginStateBase> (editor, processor.getMessageState(), "PluginStateBase");
        provider.addService<StylesBase> (editor, std::make_unique<ProductStyles>());
        provider.addService (editor, std::make_unique<StylesCache> (provider));
        provider.addService (editor, std::make_unique<UiCache>());
        provider.addService (editor, std::make_unique<BufferedImageHandler>());
        slaves = &provider.addService (editor, std::make_unique<TimerSlaves> (provider));
        provider.addService (editor, std::make_unique<BwMouse>());

        screen = std::make_unique<ImagePanel> (provider);
        screen->setImage (ProductImages::background(), true);
        screen->setBounds (0, 0, 500, 335);
        screen->setVisible (true);
        processor.getSharedObjects().activeAmount.store (0.5f);
        controls = MainView::build (provider, *screen, static_cast<PluginState&> (processor.getMessageState()),
                                    processor.getSharedObjects(), listeners);
        screen->setCachedComponentImage (regions = new DirtyRegions (*screen));
    }

    ~View()
    {
        screen.reset();
        listeners.clear();
        provider.closeLevel (ServiceDomain::Editor);
    }

    // What the audio side writes in 50 ms: a few columns of a decaying click.
    void advanceOscilloscope (int tick)
    {
        auto& data = processor.getSharedObjects().oscilloscopeData;
        for (int k = 0; k < 4; ++k)
        {
            const int column = (tick * 4 + k) % data.columns;
            const float level = 0.9f * std::exp (-0.2f * (float) (column % 25));
            data.left[(size_t) column].store (-level, level, 1.0f);
            data.right[(size_t) column].store (-level, level, 1.0f);
        }
        data.writeIndex.store ((tick * 4 + 4) % data.columns);
    }

    AudioProcessor processor;
    const ServiceProvider& provider { processor.getProductFactory() };
    TimerSlaves* slaves = nullptr;
    std::unique_ptr<ImagePanel> screen;
    MainView::Controls controls;
    std::vector<std::unique_ptr<StateListener>> listeners;
    DirtyRegions* regions = nullptr;
};

// What a tick changes: both parts, or one of them (to see what costs).
enum Parts
{
    wholeTick,
    oscilloscopeOnly,
    recolourOnly
};

void oneTick (benchmark::State& state)
{
    // Never destroyed: at exit the product's own statics (the embedded
    // typefaces among them) go before a static initialiser would clear
    // JUCE's singletons, which still refer to them.
    static auto* juceInit = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInit);
    const float scale = (float) state.range (0) / 100.0f;
    const int parts = (int) state.range (1);
    View view;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (500 * scale), juce::roundToInt (335 * scale), true,
                       juce::SoftwareImageType());
    {
        // The first paint of the whole view, as a window opening does.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view.screen->paintEntireComponent (g, true);
        view.regions->dirty.clear();
    }

    std::vector<double> ticks;
    double dirtyArea = 0.0;
    int tick = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (parts != recolourOnly)
        {
            view.advanceOscilloscope (tick);
            view.slaves->tickAll();
        }
        const float amount = 0.5f + 0.5f * std::sin ((float) tick * 0.3f);
        if (parts != oscilloscopeOnly)
            recolour (view.controls, juce::Colour (0xffa3a3a3).interpolatedWith (juce::Colour (0xff7fcb4b), amount),
                                   juce::Colour (0xffb8b8b8).interpolatedWith (juce::Colour (0xff8ce053), amount));
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (view.regions->dirty);
            view.screen->paintEntireComponent (g, true);
        }
        for (const auto& r : view.regions->dirty)
            dirtyArea += (double) r.getWidth() * r.getHeight();
        view.regions->dirty.clear();
        benchmark::ClobberMemory();
        ticks.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        ++tick;
    }

    std::sort (ticks.begin(), ticks.end());
    if (! ticks.empty())
    {
        state.counters["median_ms"] = ticks[ticks.size() / 2];
        state.counters["p99_ms"] = ticks[std::min (ticks.size() - 1, (size_t) std::ceil ((double) ticks.size() * 0.99) - 1)];
        state.counters["dirty_share"] = dirtyArea / (double) ticks.size() / (500.0 * 335.0);
    }
    static const char* const partNames[] { "whole tick", "oscilloscope only", "recolouring only" };
    state.SetLabel (std::to_string (state.range (0)) + " %, " + partNames[parts]);
}

BENCHMARK (oneTick)->ArgsProduct ({ { 100, 200 }, { wholeTick, oscilloscopeOnly, recolourOnly } })->Unit (benchmark::kMillisecond);
} // namespace
