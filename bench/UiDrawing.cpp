// Cost of the drawn elements' work between paints, per call:
//   textLayoutFull: a text element with two links laid out from its markup
//     (parse, kinds, attributed text, layout, link rectangles), as after
//     every new text or restyle;
//   textLayoutHoverOnly: the same element after the hovered link changed
//     (attributed text, layout and rectangles again; no parsing);
//   textLayoutResizeOnly: after a one-pixel resize (layout and rectangles);
//   recolourEightColours: all eight slots of an eight-colour image with
//     eight recolourable parts set to new colours (one full palette);
//   tipTimerStepScrolling: one step of the tip strip's timer while its text
//     scrolls (a new scroll position: the four elements are placed again);
//   tipTimerStepPausing: one step during the pause (nothing moves).
// Counter per_call: seconds per call.

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/Event.h"
#include "core/tasks/TaskQueue.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/controls/RegionClickControlBase.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/GradientElement.h"
#include "ui/style/StylesCache.h"
#include "ui/svg/UiCache.h"
#include "ui/text/TextElement.h"
#include "ui/tips/TipView.h"
#include "ui/tips/TipViewLayout.h"

#include "testkit/TestStyles.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace lullspan;

void setPerCall (benchmark::State& state, int callsPerIteration)
{
    using Counter = benchmark::Counter;
    state.counters["per_call"] = Counter ((double) callsPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// The editor services the elements look up, on a registry of their own.
struct Editor
{
    Editor()
    {
        static juce::ScopedJuceInitialiser_GUI gui; // components and fonts need JUCE's GUI side
        auto* dispatcher = &provider.addService<AbstractEventDispatcher> (ServiceDomain::Message, std::make_unique<EventDispatcher>());
        provider.addServiceRef (ServiceDomain::Editor, *dispatcher);
        provider.addService (ServiceDomain::Message, std::make_unique<TaskQueue> (64));
        provider.addService (ServiceDomain::Editor, std::make_unique<StylesCache> (provider));
        auto styles = std::make_unique<test::TestStyles>();
        AttributeList normal, hovered;
        normal.set (TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xff5a9cf0));
        normal.set (TextElementKindAttributes::KIND_FONT, std::optional<juce::Font> (juce::Font (14.0f)));
        hovered.set (TextElementKindAttributes::KIND_COLOUR, juce::Colour (0xffffc040));
        hovered.set (TextElementKindAttributes::KIND_FONT, std::optional<juce::Font> (juce::Font (14.0f, juce::Font::underlined)));
        styles->setSet ("bodyTextKinds", { normal, hovered });
        provider.addService<StylesBase> (ServiceDomain::Editor, std::move (styles));
        provider.addService (ServiceDomain::Editor, std::make_unique<UiCache>());
    }
    ~Editor()
    {
        provider.closeLevel (ServiceDomain::Editor);
        provider.closeLevel (ServiceDomain::Message);
    }
    ServiceProvider provider;
};

// A parent that reports one of two links as hovered, as a region click
// control does while the mouse moves between them.
class HoverParent : public ReactiveControl, public RegionClickControlBase
{
public:
    explicit HoverParent (const ServiceProvider& p) : ReactiveControl (p, ValueAdapterCarrier {}) {}
    std::optional<int> getActiveRegion() override { return active; }
    std::optional<int> active;
};

const char* const markup = "Read the [user guide|link|guide] for the details, or visit [our web site with the latest "
                           "news|link|site] any time. Settings are kept with the project.";

struct LinkText
{
    Editor editor;
    HoverParent parent { editor.provider };
    TextElement* text = new TextElement (editor.provider, {});

    LinkText()
    {
        AttributeList style;
        style.set (TextElementAttributes::FONT, std::optional<juce::Font> (juce::Font (14.0f)));
        style.set (TextElementAttributes::COLOUR, juce::Colour (0xffd8d8d8));
        style.set (TextElementAttributes::JUSTIFICATION, juce::Justification (9));
        text->replaceLists ({ style });
        text->setKindStyle ("link", StyleWrapper (&BaseStyles::bodyTextKinds));
        parent.addAndMakeVisible (text);
        text->setParentControl (&parent);
        parent.setBounds (0, 0, 300, 80);
        text->setBounds (0, 0, 300, 80);
        text->setText (markup);
        text->prepareLayout();
    }
    ~LinkText() { delete text; }
};

void textLayoutFull (benchmark::State& state)
{
    LinkText t;
    for (auto _ : state)
    {
        t.text->setText (markup);
        benchmark::DoNotOptimize (t.text->prepareLayout());
    }
    setPerCall (state, 1);
}

void textLayoutHoverOnly (benchmark::State& state)
{
    LinkText t;
    int flip = 0;
    for (auto _ : state)
    {
        t.parent.active = (++flip & 1) != 0 ? 1 : 3;
        t.text->controlStateChanged(); // lays out up to date, switches the styles
        benchmark::DoNotOptimize (t.text->prepareLayout());
    }
    setPerCall (state, 1);
}

void textLayoutResizeOnly (benchmark::State& state)
{
    LinkText t;
    int flip = 0;
    for (auto _ : state)
    {
        t.text->setSize ((++flip & 1) != 0 ? 301 : 300, 80);
        benchmark::DoNotOptimize (t.text->prepareLayout());
    }
    setPerCall (state, 1);
}

void recolourEightColours (benchmark::State& state)
{
    Editor editor;
    static const char svg[] =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"10\" viewBox=\"0 0 80 10\">"
        "<rect x=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/><rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/>"
        "<rect x=\"20\" width=\"10\" height=\"10\" fill=\"#00ff00\"/><rect x=\"30\" width=\"10\" height=\"10\" fill=\"#00ffff\"/>"
        "<rect x=\"40\" width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect x=\"50\" width=\"10\" height=\"10\" fill=\"#ff00ff\"/>"
        "<rect x=\"60\" width=\"10\" height=\"10\" fill=\"#ffff00\"/><rect x=\"70\" width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>";
    static const EmbeddedResource record { "eight.8a.svg", svg, (int) sizeof (svg) - 1 };
    auto image = editor.provider.getService<UiCache> (ServiceDomain::Editor)->loadSvg (record);
    image->setColourSpace (IndexedColourSpace::EIGHT_JOIN_ALPHA());
    juce::uint32 base = 0xff102030;
    for (auto _ : state)
    {
        base += 0x010101;
        for (int slot = 0; slot < 8; ++slot)
            image->setPaletteColour (slot, juce::Colour (base + (juce::uint32) slot));
    }
    benchmark::DoNotOptimize (image->getColourSlots().data());
    setPerCall (state, 1);
}

struct ScrollingTip
{
    Editor editor;
    juce::int64 now = 1000;
    TipView view { editor.provider, StyleWrapper {} };

    ScrollingTip()
    {
        view.getTipLayout().setClock ([this] { return now; });
        auto* text = new TextElement (editor.provider, {});
        AttributeList textStyle;
        textStyle.set (TextElementAttributes::FONT, std::optional<juce::Font> (juce::Font (13.0f)));
        textStyle.set (TextElementAttributes::JUSTIFICATION, juce::Justification (33));
        text->replaceLists ({ textStyle });
        view.addElement (juce::Identifier (TipViewLayoutElementNames::BACK_ELEMENT), new BackgroundElement (editor.provider, {}));
        view.addElement (juce::Identifier (TipViewLayoutElementNames::TEXT_ELEMENT), text);
        view.addElement (juce::Identifier (TipViewLayoutElementNames::LEFT_GRADIENT_ELEMENT),
                         new GradientElement (editor.provider, GradientElement::toRight(), {}));
        view.addElement (juce::Identifier (TipViewLayoutElementNames::RIGHT_GRADIENT_ELEMENT),
                         new GradientElement (editor.provider, GradientElement::toLeft(), {}));
        view.setBounds (0, 0, 220, 20);
        AttributeList style;
        style.set (TipViewAttributes::MILLISECONDS_PER_PIXEL, 18);
        style.set (TipViewAttributes::BLEND_WIDTH, 15);
        view.replaceLists ({ style });
        view.handleEvent (StringEvent (EventId::Message, juce::String::repeatedString ("A tip much too long for its strip, ", 4)));
        view.perform();
    }
};

void tipTimerStepScrolling (benchmark::State& state)
{
    ScrollingTip tip;
    auto& layout = tip.view.getTipLayout();
    tip.now += 1500 + 2 * 270 + 9 * 18; // into the scroll segment
    layout.step();
    bool forward = true;
    for (auto _ : state)
    {
        // One pixel on, one pixel back: every step moves the text.
        tip.now += forward ? 18 : -18;
        forward = ! forward;
        layout.step();
    }
    benchmark::DoNotOptimize (layout.getScrollState());
    setPerCall (state, 1);
}

void tipTimerStepPausing (benchmark::State& state)
{
    ScrollingTip tip;
    auto& layout = tip.view.getTipLayout();
    for (auto _ : state)
    {
        // Back and forth inside the first pause: the state never changes.
        tip.now += (tip.now & 1) != 0 ? -17 : 17;
        layout.step();
    }
    benchmark::DoNotOptimize (layout.getScrollState());
    setPerCall (state, 1);
}
} // namespace

BENCHMARK (textLayoutFull);
BENCHMARK (textLayoutHoverOnly);
BENCHMARK (textLayoutResizeOnly);
BENCHMARK (recolourEightColours);
BENCHMARK (tipTimerStepScrolling);
BENCHMARK (tipTimerStepPausing);
