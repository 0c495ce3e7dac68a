#pragma once

#include "audio/processor/ProcessorTimerClient.h"
#include "core/events/EventResponder.h"
#include "core/services/ServiceProviderCarrier.h"
#include "screens/main/EditorFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace juce
{
class OpenGLContext;
}

namespace lullspan
{
class AudioProcessorBase;
class DawParameterHandler;
class EventFactory;
class MainMenuBuilder;
class OpenGlHandler;
class PluginStateBase;
class Preferences;
class ProductFactoryBase;
class TimerSlaves;
class UiFactory;
class UpdateCheck;

// The editor window's framework side: the services an editor needs, the
// editor-open flag of the state, the start-up that runs from the message
// loop once the editor exists, and the zoom. The editor has a fixed default
// size and is shown at one of the zoom steps (75 % to 200 %), never larger
// than its display allows; the chosen step is remembered in the preference
// "Scaling" and offered in the main menu's SCALING section.
class AudioEditorBase : public ServiceProviderCarrier,
                        public juce::AudioProcessorEditor,
                        public juce::DragAndDropContainer,
                        public EventResponder,
                        public EditorFrame,
                        public ProcessorTimerClient
{
public:
    // The context the start-up attached; null before it ran.
    juce::OpenGLContext* getOpenGlContext() const noexcept { return openGlContext.get(); }

    static constexpr int scalingSection = 6;

    // The usable area of the display that shows the given screen point, or
    // none when there is no display.
    using DisplayAreaSource = std::function<std::optional<juce::Rectangle<int>> (juce::Point<int>)>;

    AudioEditorBase (const ServiceProvider& provider, AudioProcessorBase& processor);
    ~AudioEditorBase() override;

    virtual void* reservedHook() { return nullptr; }
    juce::Point<int> getDefaultSize() const override = 0;
    int getControlParameterIndex (juce::Component& component) override;
    // Recolours what follows the effect's level; nothing here.
    virtual void updateActiveLook() {}
    void paint (juce::Graphics& g) override;
    // Fits the current zoom again for the host's new display scale. Factors
    // that are not positive and finite are ignored.
    void setScaleFactor (float newScale) override;
    virtual const std::vector<int>& getZoomSteps() const;

    // Posts the start-up to the message loop; it runs only if the editor
    // still exists then, and ends with afterStart.
    void init (std::function<void()> afterStart);

    // Applies the smaller of the request and the largest fitting step; a
    // resize the host refuses keeps the zoom as it was.
    void setZoom (int requestedPercent);
    // The largest step strictly below what fits the display; the first
    // step when none does, the last when there is no display.
    int getLargestFittingZoom() const;
    // The zoom of the preference "Scaling" (100 % for anything else).
    void applySavedZoom();

    int getZoom() const noexcept { return zoom; }
    bool isInitialised() const noexcept { return initialised; }

    // Tests stand in for the desktop's displays.
    void setDisplayAreaSource (DisplayAreaSource source) { displayAreaSource = std::move (source); }

    // Ticks the editor's timer slaves, then updateActiveLook, once the
    // start-up is done.
    void processorTimerTick() override;

    // What the system-information report reads.
    int getZoomPercent() const override { return zoom; }
    float getHostScaleFactor() const override { return hostScaleFactor; }
    juce::Component& getEditorComponent() override { return *this; }
    const ServiceProvider& getEditorServices() const override { return getServiceProvider(); }

protected:
    // Removes and deletes every child, the last one first.
    void deleteChildren();
    void setEditorOpen (bool open);
    void fillZoomMenu (class CallbackPopupMenu& menu);

    UpdateCheck* updateCheck;
    ProductFactoryBase* productFactory;
    Preferences* preferences;
    AudioProcessorBase* processorBase;
    DawParameterHandler* dawParameterHandler;
    EventFactory* eventFactory;
    UiFactory* uiFactory;
    TimerSlaves* timerSlaves;
    MainMenuBuilder* mainMenuBuilder;
    OpenGlHandler* openGlHandler;
    PluginStateBase* pluginState;
    bool initialised = false;
    float hostScaleFactor = 1.0f;
    int zoom = 100;

private:
    void attachOpenGl();

    DisplayAreaSource displayAreaSource;
    // Renders the editor through OpenGL once the start-up has run (not on
    // Linux, where the editor draws in software).
    std::unique_ptr<juce::OpenGLContext> openGlContext;
};
} // namespace lullspan
