#pragma once

#include "audio/product/ProductFactory.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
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
// The product's own factory, with a hook for services a test adds to the
// message domain after the product's.
class StateProductFactory final : public ProductFactory
{
public:
    void addMessageServices() override
    {
        ProductFactory::addMessageServices();
        if (onAddMessageServices)
            onAddMessageServices (*this);
    }

    std::function<void (StateProductFactory&)> onAddMessageServices;
};

// One instance's services built as the processor builds them, through the
// composition root and the product factory's message-domain set-up, without
// the processor itself: the two state copies with their queues, dispatchers
// and update factories. Nothing drains a queue unless a test does.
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
