#include <gtest/gtest.h>

#include "product/editor/resources/ProductImages.h"
#include "product/editor/support/EditorHarness.h"
#include "product/state/PluginState.h"
#include "screens/main/MainScreen.h"
#include "ui/controls/FlipControl.h"
#include "ui/controls/SetControl.h"
#include "ui/drag/MoveControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/names/ElementNames.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/scope/OscilloscopeView.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/svg/SvgReference.h"

#include <algorithm>

namespace juce
{
// Failures show rectangles as x y w h.
inline void PrintTo (const Rectangle<int>& r, std::ostream* os) { *os << r.toString(); }
} // namespace juce

// Where the shipped editor puts every control and label of its main view, in
// the 500 x 335 space. The expected places follow the view's placement rules:
// fixed bounds where the layout gives them, otherwise the anchor with the
// size the rule takes from the component's text or the images it shows.
namespace lullspan::test::MainViewLayoutTest
{
namespace
{
    using Rect = juce::Rectangle<int>;

    // The view's components on the started editor's main screen.
    struct View
    {
        explicit View (PluginInstance& instance)
            : editor (instance.openStartedEditor()),
              screen (*editor.getMainScreen()),
              state (static_cast<PluginState&> (instance.processor->getMessageState())),
              services (instance.services())
        {
        }

        LabelElement* label (const juce::String& text) const
        {
            for (auto* child : screen.getChildren())
                if (auto* l = dynamic_cast<LabelElement*> (child))
                    if (l->getText() == text)
                        return l;
            return nullptr;
        }

        template <typename Control>
        std::vector<Control*> controlsOn (const ValueAdapter& adapter) const
        {
            std::vector<Control*> found;
            for (auto* child : screen.getChildren())
                if (auto* c = dynamic_cast<Control*> (child))
                    if (c->getValueAdapter() == &adapter)
                        found.push_back (c);
            return found;
        }

        // The row of set controls bound to the adapter.
        CompositeControl* row (const ValueAdapter& adapter) const
        {
            for (auto* c : controlsOn<CompositeControl> (adapter))
                if (c->getNumIndexedElements() > 0)
                    return c;
            return nullptr;
        }

        // The control that shows the adapter's value in its one label.
        CompositeControl* valueText (const ValueAdapter& adapter) const
        {
            for (auto* c : controlsOn<CompositeControl> (adapter))
                if (c->getElements().size() == 1 && dynamic_cast<LabelElement*> (c->getElements().front()) != nullptr)
                    return c;
            return nullptr;
        }

        template <typename Control>
        Control* only (const ValueAdapter& adapter) const
        {
            const auto found = controlsOn<Control> (adapter);
            return found.size() == 1 ? found.front() : nullptr;
        }

        juce::Point<int> imageSize (const EmbeddedResource& image) const
        {
            return SvgReference (image).load (services)->getImageBounds().getBottomRight();
        }

        AudioEditor& editor;
        MainScreen& screen;
        PluginState& state;
        const ServiceProvider& services;
    };

    int preferredWidth (juce::Component* c)
    {
        auto* element = dynamic_cast<ConfigurableElement*> (c);
        return element != nullptr ? element->getPreferredSize().value_or (juce::Point<int>()).x : -1;
    }

    struct Placed
    {
        const char* what;
        juce::Component* component;
        Rect expected;
    };

    // A selector row's title and row with their places: the title centred
    // one pixel right of the screen's centre at y, the row's centre on the
    // screen's centre at y + 9; each item as wide and high as the larger of
    // its label and the item background image, one pixel apart, centred
    // vertically in the row.
    std::vector<Placed> selectorRow (const View& v, const char* title, const ValueAdapter& adapter, int count, int y,
                                     std::vector<std::pair<SetControl*, Rect>>& items)
    {
        auto* titleLabel = v.label (title);
        const int titleWidth = preferredWidth (titleLabel);
        auto* row = v.row (adapter);
        const auto back = v.imageSize (ProductImages::buttonBack());

        std::vector<Rect> itemRects;
        int x = 0, height = 0;
        for (int i = 0; i < count; ++i)
        {
            auto* item = row != nullptr ? dynamic_cast<SetControl*> (row->findElement (i)) : nullptr;
            auto* itemLabel = item != nullptr ? item->findElement (ControlElementNames::LABEL) : nullptr;
            auto labelSize = juce::Point<int>();
            if (auto* l = dynamic_cast<ConfigurableElement*> (itemLabel))
                labelSize = l->getPreferredSize().value_or (labelSize);
            const int w = std::max (labelSize.x, back.x);
            const int h = std::max (labelSize.y, back.y);
            itemRects.push_back ({ x, 0, w, h });
            x += w + 1;
            height = std::max (height, h);
        }
        const int width = x - 1;
        for (int i = 0; i < count; ++i)
        {
            auto r = itemRects[(size_t) i];
            items.emplace_back (row != nullptr ? dynamic_cast<SetControl*> (row->findElement (i)) : nullptr,
                                r.withY ((height - r.getHeight()) / 2));
        }
        return { { title, titleLabel, { (500 - titleWidth) / 2 + 1, y, titleWidth, 16 } },
                 { "row", row, { 250 - width / 2, y + 9, width, height } } };
    }

    Rect preferredAt (juce::Component* c, int x, int y, int h) { return { x, y, preferredWidth (c), h }; }
    Rect preferredRightOf (juce::Component* c, int right, int y, int h)
    {
        return { right - preferredWidth (c), y, preferredWidth (c), h };
    }

    // The screen's place of each of the view's components, in the order
    // they are made (later ones lie above earlier ones).
    std::vector<Placed> viewTable (const View& v, std::vector<std::pair<SetControl*, Rect>>& items)
    {
        auto& s = v.state;
        const auto& c = v.editor.getControls();
        const auto solo = v.imageSize (ProductImages::buttonSolo());
        juce::Point<int> power;
        for (const auto* image : { &ProductImages::powerCircles(), &ProductImages::knobShadow(),
                                   &ProductImages::knobBackground(), &ProductImages::powerButton() })
            power = { std::max (power.x, v.imageSize (*image).x), std::max (power.y, v.imageSize (*image).y) };

        std::vector<Placed> table;
        for (auto& p : selectorRow (v, "Loop", s.loopLength, 9, 54, items))
            table.push_back (p);
        for (auto& p : selectorRow (v, "Mode", s.mode, 3, 207, items))
            table.push_back (p);
        auto* fadeIn = v.label ("Fade In");
        auto* fadeOut = v.label ("Fade Out");
        auto* band = v.label ("Band");
        const std::vector<Placed> rest {
            { "Fade In caption", fadeIn, preferredAt (fadeIn, 14, 125, 16) },
            { "fade-in slider", c.fadeInSlider, { 7, 141, 191, 29 } },
            { "fade-in value", v.valueText (s.fadeIn), { 14, 166, 50, 16 } },
            { "Fade Out caption", fadeOut, preferredRightOf (fadeOut, 485, 125, 16) },
            { "fade-out slider", c.fadeOutSlider, { 302, 141, 191, 29 } },
            { "fade-out value", v.valueText (s.fadeOut), { 435, 166, 50, 16 } },
            { "Smooth knob", v.only<MoveControl> (s.smoothLength), { 76, 272, 56, 60 } },
            { "Mix knob", v.only<MoveControl> (s.mix), { 367, 272, 56, 60 } },
            { "solo switch", v.only<FlipControl> (s.soloBand), { 229, 270, solo.x, solo.y } },
            { "Band caption", band, preferredAt (band, 245, 268, 16) },
            { "band split", c.rangeSlider, { 145, 284, 210, 29 } },
            { "low split value", v.valueText (s.splitLow), { 152, 306, 50, 16 } },
            { "high split value", v.valueText (s.splitHigh), { 298, 306, 50, 16 } },
            { "bypass hint", c.bypassHint, { 14, 214, 130, 32 } },
            { "power switch", c.powerSwitch, { 181, 104, power.x, power.y } },
        };
        table.insert (table.end(), rest.begin(), rest.end());
        return table;
    }

TEST (MainViewLayout, EveryControlAndLabelSitsWhereTheLayoutPutsIt)
{
    PluginInstance instance;
    View v (instance);
    std::vector<std::pair<SetControl*, Rect>> items;
    const auto table = viewTable (v, items);

    int previousIndex = -1;
    for (const auto& p : table)
    {
        SCOPED_TRACE (p.what);
        ASSERT_NE (p.component, nullptr);
        EXPECT_EQ (p.component->getParentComponent(), &v.screen);
        EXPECT_EQ (p.component->getBounds(), p.expected);
        EXPECT_FALSE (p.component->getBounds().isEmpty());
        // Made in this order, so each lies above the ones before it.
        const int index = v.screen.getIndexOfChildComponent (p.component);
        EXPECT_GT (index, previousIndex);
        previousIndex = index;
    }

    // Nine loop items and three mode items, each filled by its label and its
    // background image.
    ASSERT_EQ (items.size(), 12u);
    for (const auto& [item, expected] : items)
    {
        ASSERT_NE (item, nullptr);
        SCOPED_TRACE (dynamic_cast<LabelElement*> (item->findElement (ControlElementNames::LABEL))->getText());
        EXPECT_EQ (item->getBounds(), expected);
        for (const char* name : { ControlElementNames::LABEL, ControlElementNames::BACK })
            EXPECT_EQ (item->findElement (name)->getBounds(), expected.withZeroOrigin()) << name;
    }

    // The oscilloscope lies on the power switch's face.
    EXPECT_EQ (v.editor.getControls().oscilloscope->getParentComponent(), v.editor.getControls().powerSwitch);
    EXPECT_EQ (v.editor.getControls().oscilloscope->getBounds(), Rect (19, 19, 100, 64));
}

TEST (MainViewLayout, KnobsAndValueTextsPlaceTheirInnerParts)
{
    PluginInstance instance;
    View v (instance);
    auto& s = v.state;

    // A 56 x 60 knob: the value text across its middle, the caption along
    // its bottom, the ring over all of it.
    for (auto* adapter : std::initializer_list<ValueAdapter*> { &s.smoothLength, &s.mix })
    {
        auto* knob = v.only<MoveControl> (*adapter);
        ASSERT_NE (knob, nullptr);
        const struct
        {
            const char* name;
            Rect expected;
        } parts[] = { { ControlElementNames::VALUE, { 0, 10, 56, 32 } },
                      { ControlElementNames::LABEL, { 0, 44, 56, 16 } },
                      { ControlElementNames::FRONT, { 0, 0, 56, 60 } } };
        for (const auto& part : parts)
        {
            auto* element = knob->findElement (part.name);
            ASSERT_NE (element, nullptr) << part.name;
            EXPECT_EQ (element->getBounds(), part.expected) << part.name;
        }
    }

    // A value text's label fills its control.
    for (auto* adapter : std::initializer_list<ValueAdapter*> { &s.fadeIn, &s.fadeOut, &s.splitLow, &s.splitHigh })
    {
        auto* text = v.valueText (*adapter);
        ASSERT_NE (text, nullptr);
        EXPECT_EQ (text->getElements().front()->getBounds(), text->getLocalBounds());
    }
}
} // namespace
} // namespace lullspan::test::MainViewLayoutTest
