/*
 * Builds the main screen's controls in code. Each helper creates a control bound to a plug-in
 * state member, attaches label, SVG or ring elements under element names, and adds it to the
 * screen at fixed coordinates. build calls the helpers in order and fills a Controls record with
 * the pieces the editor later drives; createSelectorRow and createKnob are also callable on their
 * own. The band-split texts also need a listener on splitLow, which goes to the caller's
 * stateListeners. Every entry point asserts that it runs on the message thread.
 */
#include "product/editor/view/MainView.h"

#include "audio/routine/SharedObjects.h"
#include "core/util/MessageThreadCheck.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "product/state/PluginState.h"
#include "ui/attributes/kinds/RangeSliderControlAttributes.h"
#include "ui/components/Placement.h"
#include "ui/controls/CompositeControl.h"
#include "ui/controls/FlipControl.h"
#include "ui/controls/SetControl.h"
#include "ui/drag/MoveControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/elements/LabelElement.h"
#include "ui/elements/SvgElement.h"
#include "ui/images/UnderlayCache.h"
#include "ui/layout/IndexRowControlLayout.h"
#include "ui/layout/LambdaControlLayout.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/names/ElementNames.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/scope/OscilloscopeView.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/sliders/RangeSliderElementLullspan.h"

namespace lullspan::MainView
{
namespace
{
    using Names = ControlElementNames;
    using S = ProductStyles;

    // Width of the screen; selector titles and rows are centred on half of it, x 250.
    constexpr int screenWidth = 500;
    // Section index of the main menu that receives the revert entry.
    constexpr int presetSection = 2;

    // The same image fills each slot, so the element looks alike in every control state.
    std::array<SvgReference, controlStateCount> inEveryState (const EmbeddedResource& image)
    {
        return { SvgReference (image), SvgReference (image), SvgReference (image), SvgReference (image),
                 SvgReference (image), SvgReference (image), SvgReference (image) };
    }

    // Every control here gets its member through this wrapper with the flag false; the members
    // themselves live in the plug-in state.
    ValueAdapterCarrier notOwned (ValueAdapter& adapter) { return { &adapter, false }; }

    // The label shows the bound value's own text.
    LabelText ownValueText() { return LabelText (std::function<juce::String (float)> {}); }

    // Returns the label so a caller can keep it, as build does for the bypass hint.
    LabelElement* addCaption (const ServiceProvider& p, juce::Component& screen, const juce::String& text,
                              const StyleWrapper& style, const Placement& placement)
    {
        auto* label = new LabelElement (p, LabelText (text), style);
        label->addTo (screen, placement);
        return label;
    }

    // A control showing the member's value text in a label that fills it.
    void addValueText (const ServiceProvider& p, juce::Component& screen, ValueAdapter& adapter,
                       const StyleWrapper& style, const Bounds& bounds)
    {
        // The label is the composite's only element, under FRONT; the composite itself is bound to
        // the adapter.
        auto* control = new CompositeControl (p, notOwned (adapter));
        control->addElement (Names::FRONT, new LabelElement (p, ownValueText(), style));
        control->addTo (screen, bounds);
    }

    FadeSliderControl* addFadeSlider (const ServiceProvider& p, juce::Component& screen, ValueAdapter& adapter,
                                      bool inverted, PluginState& state, SharedObjects& shared, const Bounds& bounds)
    {
        // A fade-in slider rises with the fade-in while the effect turns on;
        // the fade-out slider falls while it turns off.
        auto* slider = new FadeSliderControl (p, notOwned (adapter), inverted, state.powerOn, &shared.activeAmount,
                                              &S::fadeSliderStyle);
        slider->addTo (screen, bounds);
        return slider;
    }

    void addBandSplit (const ServiceProvider& p, juce::Component& screen, PluginState& state, Controls& controls)
    {
        // One control bound to both split members, the low one first.
        auto* slider = new RangeSliderControl (p, notOwned (state.splitLow), notOwned (state.splitHigh));
        auto* element = new RangeSliderElementLullspan (p, &S::rangeSliderStyle);
        slider->addElement (Names::FRONT, element);

        using A = RangeSliderControlAttributes;
        slider->replaceLists ({ AttributeList { { A::MINIMUM_DISTANCE, 0.025f },
                                                { A::MINIMUM_MIDDLE_SIZE, 8 },
                                                { A::BORDERS, juce::BorderSize<float> (0.0f) },
                                                { A::HANDLE_SIZE, 14 },
                                                { A::HANDLE_INDENT, 2 } } });
        // Called after replaceLists so the replaced attributes are taken up before addTo places
        // the slider.
        slider->stylesChanged();
        slider->addTo (screen, Bounds (145, 284, 210, 29));
        controls.rangeSlider = slider;
        controls.rangeElement = element;
    }

    void addPowerSwitch (const ServiceProvider& p, juce::Component& screen, PluginState& state, SharedObjects& shared,
                         Controls& controls)
    {
        auto* power = new FlipControl (p, notOwned (state.powerOn));
        power->addElement (Names::BACK3, new SvgElement (p, inEveryState (ProductImages::powerCircles()), &S::powerCirclesStyle));
        power->addElement (Names::BACK2, new SvgElement (p, inEveryState (ProductImages::knobShadow()), &S::knobShadowStyle));
        // The display face keeps its own colours.
        power->addElement (Names::BACK1, new SvgElement (p, inEveryState (ProductImages::knobBackground()), StyleWrapper()));

        // The oscilloscope is a child of the switch, not one of its elements;
        // it takes no clicks, so a click on it toggles the switch.
        auto* scope = new OscilloscopeView (p, &S::oscilloscopeStyle);
        // Its one layer draws shared.oscilloscopeData; the 100 x 64 bounds at 19, 19 are in the
        // switch's own coordinates.
        scope->addLayer (std::make_unique<OscilloscopeView::Layer> (p, &shared.oscilloscopeData, &S::oscilloscopeLayerStyle));
        scope->setInterceptsMouseClicks (false, false);
        scope->setBounds (19, 19, 100, 64);
        power->addAndMakeVisible (scope);
        // Only the scope changes from tick to tick; the layers beneath it are
        // composed once per zoom instead of in each of its repaints.
        UnderlayCache::attach (*scope);

        power->addElement (Names::FRONT, new SvgElement (p, inEveryState (ProductImages::powerButton()), &S::powerButtonStyle));
        // The hit shape below needs the switch's size, so it is made after addTo has placed the
        // switch.
        power->addTo (screen, TopLeft (181, 104));

        // Clicks within 6 pixels of the left and right edges miss it.
        auto hit = std::make_shared<juce::Path>();
        // For a switch 140 wide this is a rectangle from x 6, 128 wide; jmax keeps the width at 0
        // if the switch is narrower than 12.
        hit->addRectangle (6.0f, 0.0f, (float) juce::jmax (0, power->getWidth() - 12), (float) power->getHeight());
        power->setHitShape (std::move (hit));

        controls.powerSwitch = power;
        controls.oscilloscope = scope;
    }
} // namespace

void createSelectorRow (const ServiceProvider& p, juce::Component& screen, ValueAdapter& adapter,
                        const juce::String& title, const juce::StringArray& names, int y)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    auto* label = new LabelElement (p, LabelText (title), &S::selectorTitleStyle);
    // The title's preferred width centres it: a 60-wide title gives x (500 - 60) / 2 + 1 = 221;
    // with no preferred size the width is 0 and x is 251.
    const int width = label->getPreferredSize().value_or (juce::Point<int>()).x;
    label->addTo (screen, TopLeftHeight ((screenWidth - width) / 2 + 1, y, 16));

    auto* row = new CompositeControl (p, notOwned (adapter), new IndexRowControlLayout (1, juce::Justification (36)));
    for (int i = 0; i < names.size(); ++i)
    {
        // Each item is a SetControl for value i on the same adapter, added under key i, so names
        // map to values by position.
        auto* item = new SetControl (p, notOwned (adapter), i);
        item->addElement (Names::LABEL, new LabelElement (p, LabelText (names[i]), &S::selectorItemLabelStyle));
        item->addElement (Names::BACK, new SvgElement (p, inEveryState (ProductImages::buttonBack()), &S::selectorItemBackStyle));
        row->addElement (i, item);
    }
    row->addTo (screen, TopCenter (screenWidth / 2, y + 9));
}

FlatRingElement* createKnob (const ServiceProvider& p, juce::Component& parent, const Position& position,
                             FloatState& state, const juce::String& caption, bool bipolar)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The layout runs on the control's area; for the 56 x 60 knob the value text gets y 10 (w / 2
    // - 18) and height 32, the caption the bottom 16 rows from y 44, and the ring the whole area.
    auto* layout = new LambdaControlLayout ([] (LambdaControlLayout& l) {
        const auto area = l.getLayoutArea();
        const int w = area.getWidth();
        const int h = area.getHeight();
        l.setChildBounds (Names::VALUE, { 0, w / 2 - 18, w, 32 });
        l.setChildBounds (Names::LABEL, { 0, h - 16, w, 16 });
        l.setChildBounds (Names::FRONT, { 0, 0, w, h });
    });
    auto* knob = new MoveControl (p, notOwned (state), layout);
    knob->addElement (Names::VALUE, new LabelElement (p, ownValueText(), &S::knobValueStyle));
    knob->addElement (Names::LABEL, new LabelElement (p, LabelText (caption), &S::knobCaptionStyle));
    auto* ring = new FlatRingElement (p, bipolar, &S::knobRingStyle);
    knob->addElement (Names::FRONT, ring);
    knob->addTo (parent, position.toBounds (56, 60));
    // Only the ring is returned; the control and its labels stay with the parent.
    return ring;
}

Controls build (const ServiceProvider& p, juce::Component& screen, PluginState& state, SharedObjects& shared,
                std::vector<std::unique_ptr<StateListener>>& stateListeners)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    Controls controls;
    // These labels are the same strings as lfoLengthNames and modeNames, in index order, so item i
    // sets value i.
    createSelectorRow (p, screen, state.loopLength, "Loop",
                       { "1/16", "1/8 T", "1/8", "1/4", "1/2", "1 Bar", "2 Bars", "4 Bars", "8 Bars" }, 54);
    createSelectorRow (p, screen, state.mode, "Mode", { "1.5x", "2x", "4x" }, 207);

    // Captions and value texts sit under their sliders: from x 14 on the left, and ending at x 485
    // on the right.
    addCaption (p, screen, "Fade In", &S::captionLeftStyle, TopLeftHeight (14, 125, 16));
    controls.fadeInSlider = addFadeSlider (p, screen, state.fadeIn, true, state, shared, Bounds (7, 141, 191, 29));
    addValueText (p, screen, state.fadeIn, &S::valueLeftStyle, Bounds (14, 166, 50, 16));

    addCaption (p, screen, "Fade Out", &S::captionRightStyle, TopRightHeight (485, 125, 16));
    controls.fadeOutSlider = addFadeSlider (p, screen, state.fadeOut, false, state, shared, Bounds (302, 141, 191, 29));
    addValueText (p, screen, state.fadeOut, &S::valueRightStyle, Bounds (435, 166, 50, 16));

    // Smooth is drawn bipolar, matching its value, which is Off in the middle (0.45 to 0.55) and
    // grows toward both ends; mix is not.
    controls.smoothRing = createKnob (p, screen, TopLeft (76, 272), state.smoothLength, "Smooth", true);
    controls.mixRing = createKnob (p, screen, TopRight (423, 272), state.mix, "Mix", false);

    // Toggles soloBand; no member of Controls keeps it.
    auto* solo = new FlipControl (p, notOwned (state.soloBand));
    solo->addElement (Names::BACK, new BackgroundElement (p, &S::overlayButtonBackgroundStyle));
    solo->addElement (Names::FRONT, new SvgElement (p, inEveryState (ProductImages::buttonSolo()), &S::greyIconButtonStyle));
    solo->addTo (screen, TopLeft (229, 270));
    addCaption (p, screen, "Band", &S::captionLeftStyle, TopLeftHeight (245, 268, 16));

    addBandSplit (p, screen, state, controls);
    addValueText (p, screen, state.splitLow, &S::valueLeftStyle, Bounds (152, 306, 50, 16));
    addValueText (p, screen, state.splitHigh, &S::valueRightStyle, Bounds (298, 306, 50, 16));

    // The high split's text depends on the low split: every change of the
    // low one re-notifies the high one's listeners in this copy without
    // changing it. The direct modifier tells only them: the current one
    // would also pass the notification on to the audio copy and the host as
    // if the high split had moved. The listener leaves splitLow when its
    // owner deletes it.
    stateListeners.push_back (state.splitLow.createFunctionListener ([&high = state.splitHigh] (StateUpdateContext context) {
        high.getDirectModifier().notify (context);
    }));

    controls.bypassHint = addCaption (p, screen, "Bypassed while\nplayback is stopped", &S::bypassHintStyle,
                                      Bounds (14, 214, 130, 32));
    // Starts hidden, so nothing shows it until the editor does.
    controls.bypassHint->setVisible (false);

    // Added last, so the power switch lies above every earlier component.
    addPowerSwitch (p, screen, state, shared, controls);
    return controls;
}

void addRevertEntry (MainMenuBuilder& builder, std::function<void()> revert)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The section builder may call this lambda for each menu it builds; every call adds an item
    // with the same callback.
    builder.addToSection (presetSection, [revertToDefaults = std::move (revert)] (CallbackPopupMenu& menu) {
        menu.addItem (revertToDefaults, "Revert to Default Settings", true, false);
    });
}
} // namespace lullspan::MainView
