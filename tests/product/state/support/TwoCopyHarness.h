#pragma once

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/dispatch/AudioModificationDispatcherEnvironment.h"
#include "core/state/dispatch/UserModificationDispatcher.h"
#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/state/update/TransmitTarget.h"
#include "core/tasks/TaskQueue.h"
#include "core/workers/WorkerHandler.h"
#include "product/state/PluginState.h"

#include <functional>
#include <memory>

namespace lullspan::test
{
// The product factory as far as the state copies need it.
class StateProductFactory final : public ProductFactoryBase
{
public:
    StateProductFactory();

    const AbstractDocumentConverterWrapper& getDocumentConverter() const override;
    std::unique_ptr<PluginStateBase> createState() override;
    juce::String getStateVersion() const override;
    juce::String getStateTypeHash() const override;
    VersionList getStateVersions() const override;
    const TypeDescriptor& getStateTypeDescriptor() const override;

    // Registers whatever a test wants among the message domain's services.
    void addMessageServices() override
    {
        if (onAddMessageServices)
            onAddMessageServices (*this);
    }

    std::function<void (StateProductFactory&)> onAddMessageServices;
};

// One instance's two state copies wired as the processor's set-up wires
// them: the shared services they use, the audio domain (its copy, update
// context and factory, dispatcher inside the "audio" environment, the
// "audio" queue) and then the message domain through the product factory's
// own set-up. Nothing drains a queue unless a test does.
class TwoCopies
{
public:
    // hook: registers extra message-domain services during the set-up.
    explicit TwoCopies (std::function<void (StateProductFactory&)> hook = {});
    ~TwoCopies();

    // Closes the message domain (running its shutdown) and then the audio
    // domain, as the processor's destructor does.
    void close();

    void drainAudio() { audioQueue->drain(); }
    void drainUi() { uiQueue->drain(); }
    // Until neither queue holds a task.
    void settle();

    // A new state with the factory's defaults, for loads.
    std::shared_ptr<PluginState> makeLoadedState();

    StateProductFactory factory;
    const ServiceProvider& provider { factory };

    PluginState* audioState = nullptr;
    PluginState* messageState = nullptr;
    TaskQueue* audioQueue = nullptr;
    TaskQueue* uiQueue = nullptr;
    StateModelUpdateFactory* audioUpdates = nullptr;
    StateModelUpdateFactory* messageUpdates = nullptr;
    StateModelUpdateFactory* directUpdates = nullptr;
    AudioModificationDispatcher* audioDispatcher = nullptr;
    ModuleStateModelEnvironment* audioEnvironment = nullptr;
    ModuleStateModelEnvironment* messageEnvironment = nullptr;
    TransmitTarget* transmitTarget = nullptr;
    WorkerHandler* workers = nullptr;

private:
    bool closed = false;
};
} // namespace lullspan::test
