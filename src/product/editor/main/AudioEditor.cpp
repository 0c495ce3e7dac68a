/*
 * The product's editor. create fills a fresh editor domain and builds the editor; the constructor
 * applies the saved zoom and defers afterStart. afterStart builds the UI, subscribes to playback
 * events, reapplies the zoom, marks the editor initialised and announces the version. After that,
 * each processor tick reads the shared active amount and recolours the value controls only when it
 * changes.
 */
#include "product/editor/main/AudioEditor.h"

#include "audio/processor/AudioProcessorBase.h"
#include "audio/routine/SharedObjects.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/product/ProductConstants.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/model/StateModelListener.h"
#include "online/UpdateCheck.h"
#include "product/editor/domain/EditorDomain.h"
#include "product/editor/resources/ProductImages.h"
#include "product/state/PluginState.h"
#include "screens/images/Splash.h"
#include "screens/main/MainScreen.h"
#include "screens/menu/HelpMenuSection.h"
#include "screens/presets/PresetFileDialogs.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/elements/LabelElement.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/sliders/FadeSliderControl.h"
#include "ui/sliders/RangeSliderElementLullspan.h"

#include <cmath>

namespace lullspan
{
namespace
{
// Endpoints of the blend: "off" at level 0 and "on" at level 1, each in a normal and a highlighted
// variant.
const juce::Colour offNormal { 0xffa3a3a3 };
const juce::Colour onNormal { 0xff7fcb4b };
const juce::Colour offHighlight { 0xffb8b8b8 };
const juce::Colour onHighlight { 0xff8ce053 };
} // namespace

juce::AudioProcessorEditor* AudioEditor::create (AudioProcessorBase& audioProcessor)
{
    auto& factory = *audioProcessor.getProductFactory().getService<ProductFactoryBase> (ServiceDomain::Shared,
                                                                                        "ProductFactoryBase");
    const ServiceProvider& services = factory;
    // Hosts ask once per window, but a second request while the first
    // editor lives would fill the domain twice, and the first editor's
    // destructor would then close it under the second.
    if (services.getRegistrationCount (ServiceDomain::Editor) > 0)
        return nullptr;
    EditorDomain::init (services);
    return new AudioEditor (services, audioProcessor);
}

void AudioEditor::install()
{
    // Replaces the factory's editor maker for the whole process, so later editor requests go
    // through create.
    ProductFactoryBase::setEditorMaker (&AudioEditor::create);
}

AudioEditor::AudioEditor (const ServiceProvider& p, AudioProcessorBase& processorToUse)
    : AudioEditorBase (p, processorToUse),
      sharedObjects (p.getService<SharedObjects> (ServiceDomain::Shared, "SharedObjects")),
      transmitter (p.getService<PluginStateTransmitter> (ServiceDomain::Shared, "PluginStateTransmitter")),
      productState (static_cast<PluginState*> (AudioEditorBase::pluginState))
{
    // Sizes the window before the host shows it; no children exist yet, so only the bounds change.
    applySavedZoom();
    init ([this]
          { afterStart(); });
}

AudioEditor::~AudioEditor()
{
    // A file dialog still open goes first, and with it its callbacks.
    presetFileDialogs.reset();
    deleteChildren();
    // Last first, as they were added.
    for (int i = stateListeners.size(); --i >= 0;)
        stateListeners.remove (i);
}

void AudioEditor::afterStart()
{
    createUi();
    if (auto* events = getDispatcher())
    {
        events->addResponder (this, EventId::PlaybackStarted);
        events->addResponder (this, EventId::PlaybackStopped);
    }
    // Applied again now that the children exist, because setZoom gives each child its scale
    // transform.
    applySavedZoom();
    // Registered as the editor frame only once the UI is built, just before ticks are allowed.
    getServiceProvider().addServiceRef<EditorFrame> (ServiceDomain::Editor, *this, "AudioEditorBase");
    initialised = true;

    const auto& info = productFactory->getProductInfo();
    // Trailing digits and spaces are stripped from the product name, so "Name 12" becomes "Name"
    // before the version is appended.
    auto version = info.productName.trimCharactersAtEnd ("0123456789 ") + " " + productVersion;
    if (info.versionSuffix.isNotEmpty())
        version << ". " << info.versionSuffix;
    eventFactory->post (StringEvent (EventId::Message, version));

    // Once per plug-in instance, with its first editor.
    if (! updateCheck->started)
    {
        // Set before start so that a later editor in the same instance does not start the check
        // again.
        updateCheck->started = true;
        updateCheck->start();
    }
}

void AudioEditor::createUi()
{
    // Owned as a child component, removed and deleted by deleteChildren.
    mainScreen = new MainScreen (*this);
    mainScreen->setImage (ProductImages::background(), true);
    mainScreen->showSplash (ProductImages::splash());

    const auto& services = getServiceProvider();
    auto& builder = *mainScreen->mainMenuBuilder;

    // The HELP section reads the screen's help screen and the set-up's help
    // action each time the menu opens.
    const auto& setup = mainScreen->getSetup();
    HelpMenuSection::addTo (builder, services,
                            HelpMenuSection::Screen::fromServices (
                                services, mainScreen->getSplash(),
                                setup.helpButtonActionMode == 0 ? setup.helpButtonAction : std::function<void()> {},
                                getDefaultSize()));

    // PRESET: "Load FXP", "Save FXP", then the revert entry.
    presetFileDialogs = std::make_unique<PresetFileDialogs> (services);
    presetFileDialogs->addMenuEntries (builder);
    MainView::addRevertEntry (builder, [this] { revertToDefaultSettings(); });

    // The view hands over its listeners; the editor owns them and removes them in reverse order on
    // destruction.
    std::vector<std::unique_ptr<StateListener>> listeners;
    controls = MainView::build (services, *mainScreen, *productState, *sharedObjects, listeners);
    for (auto& listener : listeners)
        stateListeners.add (listener.release());

    // Paints the current level at once rather than waiting for the first tick.
    setActiveAmount (sharedObjects->activeAmount.load (std::memory_order_relaxed));
}

void AudioEditor::handleEvent (const Event& event)
{
    const int id = event.id;
    // Visible only while stopped; nothing happens if the view has no bypass hint.
    if ((id == EventId::PlaybackStarted || id == EventId::PlaybackStopped) && controls.bypassHint != nullptr)
        controls.bypassHint->setVisible (id == EventId::PlaybackStopped);
}

void AudioEditor::updateActiveLook()
{
    setActiveAmount (sharedObjects->activeAmount.load (std::memory_order_relaxed));
}

std::pair<juce::Colour, juce::Colour> AudioEditor::activeColours (float amount)
{
    // Level 0 gives the off colours, 1 the on colours, and 0.5 the midpoint of each pair.
    return { offNormal.interpolatedWith (onNormal, amount), offHighlight.interpolatedWith (onHighlight, amount) };
}

void AudioEditor::setActiveAmount (float amount)
{
    // NaN never equals the last amount and has no colour: it would repaint
    // every tick and blend with an undefined step.
    if (! std::isfinite (amount))
        amount = 0.0f;
    // lastActiveAmount starts at -1, so a first level of 0 still recolours.
    if (amount == lastActiveAmount)
        return;
    const auto [normal, highlight] = activeColours (amount);
    // Controls the view did not create stay null and are skipped.
    for (auto* slider : { controls.fadeInSlider, controls.fadeOutSlider })
    {
        if (slider == nullptr)
            continue;
        slider->fadeColour = normal;
        slider->fadeColourHighlighted = highlight;
        slider->repaint();
    }
    for (auto* ring : { controls.smoothRing, controls.mixRing })
    {
        if (ring == nullptr)
            continue;
        ring->valueColour = normal;
        ring->valueColourHighlighted = highlight;
        ring->repaint();
    }
    if (controls.rangeElement != nullptr)
    {
        controls.rangeElement->setBarColours (normal, highlight);
        controls.rangeElement->repaint();
    }
    ++recolourCount;
    lastActiveAmount = amount;
}

void AudioEditor::revertToDefaultSettings()
{
    const auto& second = transmitter->getSecondDefaultRequest();
    // The second default request is used when it carries data; otherwise the plain default request
    // is.
    const auto& request = second.data != nullptr ? second : transmitter->getDefaultRequest();
    auto result = transmitter->load (request);
    auto copy = result;
    transmitter->reportResult (copy);
    // Lets the host refresh its view of the parameters after the load.
    processorBase->updateHostDisplay();
}
} // namespace lullspan
