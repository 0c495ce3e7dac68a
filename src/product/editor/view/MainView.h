#pragma once

#include "core/services/ServiceProvider.h"
#include "core/state/model/StateModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace lullspan
{
class FadeSliderControl;
class FlatRingElement;
class FlipControl;
class FloatState;
class LabelElement;
class MainMenuBuilder;
class OscilloscopeView;
class PluginState;
class Position;
class RangeSliderControl;
class RangeSliderElementLullspan;
class SharedObjects;
class ValueAdapter;

// The product's controls on the main screen, built in code: the loop-length
// and mode selectors, the fade sliders with captions and value texts, the
// smoothing and mix knobs, the solo switch, the band-split range slider with
// its two value texts, the bypass hint and the power switch with its
// oscilloscope. Every control is bound to a member of the message-thread
// copy of the plug-in state. Geometry is in the editor's 500 x 335 space.
// Message thread only.
namespace MainView
{
    // What the editor keeps of the view: the five controls it recolours with
    // the effect's on/off level, the hint it shows while the host is
    // stopped, and the power switch with its oscilloscope. The components
    // belong to the screen.
    struct Controls
    {
        FadeSliderControl* fadeInSlider = nullptr;
        FadeSliderControl* fadeOutSlider = nullptr;
        FlatRingElement* smoothRing = nullptr;
        FlatRingElement* mixRing = nullptr;
        RangeSliderElementLullspan* rangeElement = nullptr;
        RangeSliderControl* rangeSlider = nullptr;
        LabelElement* bypassHint = nullptr;
        FlipControl* powerSwitch = nullptr;
        OscilloscopeView* oscilloscope = nullptr;
    };

    // Builds the controls on the screen, in stacking order. Listeners the
    // view attaches to state members go to stateListeners; they leave their
    // members when deleted, which the owner does after the controls went.
    Controls build (const ServiceProvider& provider, juce::Component& screen, PluginState& state,
                    SharedObjects& shared, std::vector<std::unique_ptr<StateListener>>& stateListeners);

    // A title and a row of one set control per name, centred on the screen.
    void createSelectorRow (const ServiceProvider& provider, juce::Component& screen, ValueAdapter& adapter,
                            const juce::String& title, const juce::StringArray& names, int y);

    // A 56 x 60 knob with its value text, caption and ring; returns the ring.
    FlatRingElement* createKnob (const ServiceProvider& provider, juce::Component& parent, const Position& position,
                                 FloatState& state, const juce::String& caption, bool bipolar);

    // Adds "Revert to Default Settings" to the main menu's PRESET section.
    void addRevertEntry (MainMenuBuilder& builder, std::function<void()> revert);
} // namespace MainView
} // namespace lullspan
