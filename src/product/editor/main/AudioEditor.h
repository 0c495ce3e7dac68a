#pragma once

#include "product/editor/base/AudioEditorBase.h"
#include "product/editor/view/MainView.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace lullspan
{
class MainScreen;
class PluginState;
class PluginStateTransmitter;
class PresetFileDialogs;
class SharedObjects;
class StateListener;

// The product's editor: a 500 × 335 main screen with the background, the
// help screen, the main menu's PRESET and HELP sections and the product's
// controls (see MainView), coloured from grey to green as the effect fades
// in, with a hint while the host is stopped. Its first start-up in an
// instance starts the update check.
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
    static juce::AudioProcessorEditor* create (AudioProcessorBase& audioProcessor);

    // Makes every product factory of the process build this editor: the
    // plug-in's entry point does so, and so do the editor's tests.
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

    // Builds the view once, from the deferred start-up: the main screen with
    // its background and help screen, the menu entries and the controls.
    void createUi();

    MainScreen* getMainScreen() const noexcept { return mainScreen; }
    const MainView::Controls& getControls() const noexcept { return controls; }
    PresetFileDialogs* getPresetFileDialogs() const noexcept { return presetFileDialogs.get(); }
    float getLastActiveAmount() const noexcept { return lastActiveAmount; }
    // How often the value controls were recoloured.
    int getRecolourCount() const noexcept { return recolourCount; }

private:
    void afterStart();

    SharedObjects* sharedObjects;
    PluginStateTransmitter* transmitter;
    PluginState* productState;
    MainScreen* mainScreen = nullptr;
    juce::OwnedArray<StateListener> stateListeners;
    // The components belong to the main screen; the editor keeps pointers.
    MainView::Controls controls;
    std::unique_ptr<PresetFileDialogs> presetFileDialogs;
    float lastActiveAmount = -1.0f;
    int recolourCount = 0;
};
} // namespace lullspan
