#pragma once

#include "product/editor/base/AudioEditorBase.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
class FadeSliderControl;
class FlatRingElement;
class LabelElement;
class MainScreen;
class PluginState;
class PluginStateTransmitter;
class RangeSliderElementLullspan;
class SharedObjects;
class StateListener;

// The product's editor: a 500 × 335 main screen with the background, the
// help screen and the product's controls, coloured from grey to green as
// the effect fades in, with a hint while the host is stopped. Its first
// start-up in an instance starts the update check.
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int defaultWidth = 500;
    static constexpr int defaultHeight = 335;

    AudioEditor (const ServiceProvider& provider, AudioProcessorBase& processor);
    ~AudioEditor() override;

    // A new editor for the processor, with its domain filled; null while
    // the processor's previous editor still exists, as both would share one
    // editor domain.
    static juce::AudioProcessorEditor* create (AudioProcessorBase& processor);

    // Makes every product factory of the process build this editor.
    static void install();

    juce::Point<int> getDefaultSize() const override { return { defaultWidth, defaultHeight }; }
    void updateActiveLook() override;
    // Playback started hides the bypass hint, stopped shows it.
    void handleEvent (const Event& event) override;

    // Colours the value controls by the effect's level (0 grey, 1 green);
    // nothing happens when the level is the one applied last. A level that
    // is not a finite number counts as 0.
    void setActiveAmount (float amount);
    // The value colours for a level: normal, then highlighted.
    static std::pair<juce::Colour, juce::Colour> activeColours (float amount);

    // Loads the product's default settings and tells the host.
    void revertToDefaultSettings();

    // Builds the view: the main screen with its background and help screen.
    virtual void createUi();

    MainScreen* getMainScreen() const noexcept { return mainScreen; }
    LabelElement* getBypassHint() const noexcept { return bypassHint; }
    float getLastActiveAmount() const noexcept { return lastActiveAmount; }
    // How often the value controls were recoloured.
    int getRecolourCount() const noexcept { return recolourCount; }

protected:
    SharedObjects* sharedObjects;
    PluginStateTransmitter* transmitter;
    PluginState* pluginState;
    MainScreen* mainScreen = nullptr;
    juce::OwnedArray<StateListener> stateListeners;
    FadeSliderControl* fadeInSlider = nullptr;
    FadeSliderControl* fadeOutSlider = nullptr;
    RangeSliderElementLullspan* rangeElement = nullptr;
    FlatRingElement* smoothRing = nullptr;
    FlatRingElement* mixRing = nullptr;
    LabelElement* bypassHint = nullptr;
    float lastActiveAmount = -1.0f;
    int recolourCount = 0;

private:
    void afterStart();
};
} // namespace lullspan
