#pragma once

#include "audio/product/AudioProcessor.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/events/EventResponder.h"
#include "core/product/ProductFactoryBase.h"
#include "core/tasks/TaskQueue.h"
#include "product/state/PluginState.h"
#include "screens/presets/PresetFiles.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace lullspan::test
{
// The error and message texts that reach the editor.
struct PresetEventLog : EventResponder
{
    explicit PresetEventLog (const ServiceProvider& provider)
        : EventResponder (provider.getService<AbstractEventDispatcher> (ServiceDomain::Shared))
    {
        getDispatcher()->addResponder (this, EventId::Error);
        getDispatcher()->addResponder (this, EventId::Message);
    }

    void handleEvent (const Event& event) override
    {
        (event.id == EventId::Error ? errors : messages).push_back (event.text());
    }

    void clear()
    {
        errors.clear();
        messages.clear();
    }

    std::vector<juce::String> errors, messages;
};

// A product instance with the two editor-domain services preset files use
// (registered as the editor's set-up registers them), error events posted
// at once instead of held for a dialog, and a fresh folder for files.
struct PresetFixture : ::testing::Test
{
    PresetFixture()
    {
        provider.addServiceRef<PluginStateBase> (ServiceDomain::Editor, processor.getMessageState(), "PluginStateBase");
        provider.addServiceRef<EventFactory> (ServiceDomain::Editor, *provider.getService<EventFactory> (ServiceDomain::Message),
                                              "EventFactory");
        static_cast<CollectingEventFactory*> (provider.getService<EventFactory> (ServiceDomain::Shared))->flushCollected();
        deliverEvents();
        log.clear();
        folder.createDirectory();
    }

    ~PresetFixture() override
    {
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }

    void deliverEvents() { processor.getUiQueue()->drain(); }

    bool save (const juce::File& file)
    {
        const bool ok = presets.savePresetTo (file);
        deliverEvents();
        return ok;
    }

    bool load (const juce::File& file)
    {
        const bool ok = presets.loadPresetFrom (file);
        deliverEvents();
        return ok;
    }

    PluginState& state() { return static_cast<PluginState&> (processor.getMessageState()); }

    // The members a state document stores, in declaration order (the
    // slopes and the selected band are not part of the document, and the
    // main volume is transient).
    std::vector<ValueAdapter*> storedMembers()
    {
        auto& s = state();
        return { &s.powerOn, &s.loopLength, &s.mode, &s.fadeIn, &s.fadeOut,
                 &s.smoothLength, &s.splitLow, &s.splitHigh, &s.soloBand, &s.mix };
    }

    std::vector<float> storedValues()
    {
        std::vector<float> values;
        for (auto* member : storedMembers())
            values.push_back (member->getNormalised());
        return values;
    }

    void randomise (juce::Random& random)
    {
        const StateUpdateContext context (StateUpdateContext::messageKind);
        for (auto* member : storedMembers())
            member->setNormalised (random.nextFloat(), context);
    }

    static const Texts& texts() { return Texts::instance(); }

    AudioProcessor processor;
    const ServiceProvider& provider { processor.getProductFactory() };
    PresetFiles presets { provider };
    PresetEventLog log { provider };
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("lullspan-presets-" + juce::String ((int) ::getpid()) + "-"
                                           + juce::String::toHexString (juce::Random().nextInt64())) };
};
} // namespace lullspan::test
