/*
 * Builds the main view without an editor. The constructor registers the editor-domain services the
 * view needs on the processor's factory: references to the message domain's dispatcher, event
 * factory and state, plus owned styles, caches, timers and a test mouse. build() then makes the
 * background screen and lets MainView::build place the controls and fill the listener list.
 * closeEditor() undoes this in a set order and also runs from the destructor. The remaining
 * helpers find controls by the adapter they are bound to and drain the processor's queues.
 */
#pragma once

#include "audio/product/AudioProcessor.h"
#include "audio/routine/SharedObjects.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/product/ProductFactoryBase.h"
#include "core/events/EventFactory.h"
#include "core/tasks/TaskQueue.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/styles/ProductStyles.h"
#include "product/editor/view/MainView.h"
#include "product/state/PluginState.h"
#include "screens/images/ImagePanel.h"
#include "texts/Texts.h"
#include "ui/controls/CompositeControl.h"
#include "ui/elements/LabelElement.h"
#include "ui/images/BufferedImageHandler.h"
#include "ui/services/TimerSlaves.h"
#include "ui/style/StylesCache.h"
#include "ui/support/TestMouse.h"
#include "ui/svg/UiCache.h"

#include <memory>
#include <vector>

namespace lullspan::test
{
// A product instance with the editor-domain services the main view uses,
// and the view built on a 500 x 335 screen showing the background image.
// Message thread only.
struct MainViewFixture
{
    MainViewFixture()
    {
        auto& texts = Texts::instance();
        // Texts that were already loaded are kept; the built-in source is used only when nothing
        // is loaded yet.
        if (! texts.isLoaded())
            texts.setSource ({ TextSource::BuiltIn, {} }, false);

        constexpr auto editor = ServiceDomain::Editor;
        constexpr auto message = ServiceDomain::Message;
        // These three are references to objects owned elsewhere; closing the editor level drops
        // them without deleting the originals.
        provider.addServiceRef (editor, *provider.getService<AbstractEventDispatcher> (message));
        provider.addServiceRef<EventFactory> (editor, *provider.getService<EventFactory> (message), "EventFactory");
        provider.addServiceRef<PluginStateBase> (editor, processor.getMessageState(), "PluginStateBase");
        provider.addService<StylesBase> (editor, std::make_unique<ProductStyles>());
        provider.addService (editor, std::make_unique<StylesCache> (provider));
        provider.addService (editor, std::make_unique<UiCache>());
        provider.addService (editor, std::make_unique<BufferedImageHandler>());
        // Kept for tests that drive timers. It is valid only until the editor level is closed.
        timerSlaves = &provider.addService (editor, std::make_unique<TimerSlaves> (provider));
        provider.addService<BwMouse> (editor, std::make_unique<TestMouse>());
    }

    ~MainViewFixture() { closeEditor(); }

    void build()
    {
        screen = std::make_unique<ImagePanel> (provider);
        screen->setImage (ProductImages::background(), true);
        screen->setBounds (0, 0, 500, 335);
        screen->setVisible (true);
        // The screen is sized and visible before the build, so the view is laid out within 500 x
        // 335.
        controls = MainView::build (provider, *screen, state(), shared(), listeners);
    }

    // As the editor goes: its components first, then the state listeners,
    // then the editor's services.
    void closeEditor()
    {
        screen.reset();
        listeners.clear();
        controls = {};
        // Closed last, since the components and listeners above were built from these services.
        provider.closeLevel (ServiceDomain::Editor);
    }

    void deliverEvents()
    {
        processor.getAudioQueue().drain();
        // The audio queue is drained before the UI queue, so UI events produced by audio-side work
        // are delivered in the same call.
        processor.getUiQueue()->drain();
    }

    // Every control on the screen bound to the adapter, in creation order.
    std::vector<ReactiveControl*> controlsOn (const ValueAdapter& adapter) const
    {
        std::vector<ReactiveControl*> found;
        // Only direct children of the screen are searched; controls nested inside other components
        // are not found.
        for (auto* child : screen->getChildren())
            if (auto* control = dynamic_cast<ReactiveControl*> (child))
                if (control->getValueAdapter() == &adapter)
                    found.push_back (control);
        return found;
    }

    // The text a value-text control on the adapter shows (its only element
    // being a label); empty when there is none.
    juce::String valueTextOf (const ValueAdapter& adapter)
    {
        // The first matching control in creation order wins.
        for (auto* control : controlsOn (adapter))
            if (auto* composite = dynamic_cast<CompositeControl*> (control))
                if (composite->getElements().size() == 1)
                    if (auto* label = dynamic_cast<LabelElement*> (composite->getElements().front()))
                        return label->getText();
        return {};
    }

    // Assumes the product's message state is a PluginState; the cast is not checked.
    PluginState& state() { return static_cast<PluginState&> (processor.getMessageState()); }
    PluginState& audioState() { return static_cast<PluginState&> (processor.getAudioState()); }
    SharedObjects& shared() { return processor.getSharedObjects(); }

    AudioProcessor processor;
    // Declared after processor, so it binds to an already constructed object.
    const ServiceProvider& provider { processor.getProductFactory() };
    // Null until the constructor registers the service.
    TimerSlaves* timerSlaves = nullptr;
    std::unique_ptr<ImagePanel> screen;
    MainView::Controls controls;
    std::vector<std::unique_ptr<StateListener>> listeners;
};
} // namespace lullspan::test
