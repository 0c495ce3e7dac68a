/*
 * Builds the product's editor. create refuses to build while the editor service domain still has
 * registrations; otherwise it fills that domain and constructs the editor, and install hands
 * create to the product factory as its editor maker. createUi extends the base UI with the HELP
 * and PRESET menu sections and the view's controls, keeps their listeners and control pointers,
 * and colours them once with the current effect level.
 */
#include "product/editor/main/MainViewEditor.h"

#include "audio/processor/AudioProcessorBase.h"
#include "audio/routine/SharedObjects.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/model/StateModelListener.h"
#include "product/editor/domain/EditorDomain.h"
#include "product/state/PluginState.h"
#include "screens/images/Splash.h"
#include "screens/main/MainScreen.h"
#include "screens/menu/HelpMenuSection.h"
#include "screens/presets/PresetFileDialogs.h"
#include "ui/menu/MainMenuBuilder.h"

namespace lullspan
{
MainViewEditor::MainViewEditor (const ServiceProvider& p, AudioProcessorBase& processorToUse)
    : AudioEditor (p, processorToUse)
{
}

MainViewEditor::~MainViewEditor()
{
    // A file dialog still open goes first, and with it its callbacks.
    presetFileDialogs.reset();
}

juce::AudioProcessorEditor* MainViewEditor::create (AudioProcessorBase& processor)
{
    const ServiceProvider& services = processor.getProductFactory();
    // Any registration in the editor domain means an editor from this provider still exists.
    // Returning null keeps the domain from being filled twice.
    if (services.getRegistrationCount (ServiceDomain::Editor) > 0)
        return nullptr;
    EditorDomain::init (services);
    return new MainViewEditor (services, processor);
}

void MainViewEditor::install()
{
    ProductFactoryBase::setEditorMaker (&MainViewEditor::create);
}

void MainViewEditor::createUi()
{
    // This must run first: the lines below dereference mainScreen, pluginState and sharedObjects.
    AudioEditor::createUi();
    const auto& services = getServiceProvider();
    auto& builder = *mainScreen->mainMenuBuilder;

    // The HELP section reads the screen's help screen and the set-up's help
    // action each time the menu opens.
    const auto& setup = mainScreen->getSetup();
    // Only action mode 0 hands on the set-up's help action; any other mode passes an empty
    // function.
    HelpMenuSection::addTo (builder, services,
                            HelpMenuSection::Screen::fromServices (
                                services, mainScreen->getSplash(),
                                setup.helpButtonActionMode == 0 ? setup.helpButtonAction : std::function<void()> {},
                                getDefaultSize()));

    // PRESET: "Load FXP", "Save FXP", then the revert entry.
    presetFileDialogs = std::make_unique<PresetFileDialogs> (services);
    presetFileDialogs->addMenuEntries (builder);
    MainView::addRevertEntry (builder, [this] { revertToDefaultSettings(); });

    std::vector<std::unique_ptr<StateListener>> listeners;
    controls = MainView::build (services, *mainScreen, *pluginState, *sharedObjects, listeners);
    // release leaves stateListeners as the only holder of each listener; the vector then goes out
    // of scope holding nulls.
    for (auto& listener : listeners)
        stateListeners.add (listener.release());

    fadeInSlider = controls.fadeInSlider;
    fadeOutSlider = controls.fadeOutSlider;
    smoothRing = controls.smoothRing;
    mixRing = controls.mixRing;
    rangeElement = controls.rangeElement;
    bypassHint = controls.bypassHint;

    // A relaxed load is enough here, because only a current reading is needed to colour the new
    // controls before the next update.
    setActiveAmount (sharedObjects->activeAmount.load (std::memory_order_relaxed));
}
} // namespace lullspan
