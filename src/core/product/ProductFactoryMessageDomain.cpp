#include "core/product/ProductFactoryBase.h"

#include "core/events/CollectingEventFactory.h"
#include "core/product/MessageDomainShutdown.h"
#include "core/state/dispatch/AudioModificationDispatcher.h"
#include "core/state/dispatch/UserModificationDispatcherEnvironment.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/plugin/PluginStateBase.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/state/update/TransmitTarget.h"
#include "core/tasks/ImmediateTaskQueue.h"
#include "core/tasks/TaskQueue.h"
#include "core/workers/WorkerHandler.h"

namespace lullspan
{
namespace
{
    const juce::Identifier& directUpdateFactoryName()
    {
        static const juce::Identifier name ("DirectStateModelUpdateFactory");
        return name;
    }

    const juce::Identifier& directEventFactoryName()
    {
        static const juce::Identifier name ("DirectEventFactory");
        return name;
    }

    const juce::Identifier& destructionServiceName()
    {
        static const juce::Identifier name ("MessageDomainDestructionService");
        return name;
    }

    constexpr int immediateQueueCapacity = 2;
    constexpr int queueReserve = 1000;
} // namespace

// The message domain, in this order: the message copy of the state and its
// "ui" environment, the update context and factory, the user dispatcher, the
// direct update and event factories, references to the shared event
// services, the attached state, the environment, the "ui" and "iui" queues,
// the links to the audio domain, the copy taking the audio copy's values,
// the product's message services, the transmit target and, last, the
// shutdown. The shared and audio domains must be complete.
void ProductFactoryBase::initMessageDomain()
{
    constexpr auto shared = ServiceDomain::Shared;
    constexpr auto audio = ServiceDomain::Audio;
    constexpr auto message = ServiceDomain::Message;

    const int count = productInfo.parameterCount;

    auto& sharedDispatcher = *getService<AbstractEventDispatcher> (shared);
    auto& sharedEvents = *getService<EventFactory> (shared);
    auto& audioEvents = *getService<EventFactory> (audio);
    auto& audioUpdates = *getService<StateModelUpdateFactory> (audio);
    auto& audioDispatcher = *getService<AudioModificationDispatcher> (audio);
    auto& audioState = *getService<PluginStateBase> (audio);
    auto* audioQueue = getService<TaskQueue> (audio);

    // 1. The message copy and its environment.
    std::unique_ptr<PluginStateBase> state = createState();
    auto environment = getService<ModuleStateModelEnvironmentFactory> (shared)->createEnvironment ("ui");
    auto& targets = environment->getTargetProvider();

    // 2.-3. Its update context and factory (the factory is owned by "ui").
    auto& updateContext = addService (message, std::make_unique<StateModelUpdateFactoryContext> (
                                                   *state, targets, &state->metaData.disposer));
    auto updates = std::make_unique<StateModelUpdateFactory> (updateContext, count);
    addServiceRef (message, *updates);

    // 4. The user dispatcher inside its environment.
    auto userDispatcher = std::make_shared<UserModificationDispatcher> (
        &state->metaData.disposer, &state->metaData.pluginStateDirty, updates.get());
    environment->addEnvironment (std::make_unique<UserModificationDispatcherEnvironment> (targets, userDispatcher));

    // 5. The direct update factory: performs at once, travels over the main
    // factory's links.
    auto directUpdates = std::make_unique<StateModelUpdateFactory> (updateContext, count);
    directUpdates->setLinkOwner (updates.get());
    addServiceRef (message, *directUpdates, directUpdateFactoryName());

    // 6.-7. The direct event factory, and the shared event services.
    auto directEvents = std::make_unique<CollectingEventFactory> (sharedDispatcher);
    sharedDispatcher.addResponder (directEvents.get(), EventId::Error);
    directEvents->setLinkOwner (&sharedEvents);
    addServiceRef (message, sharedDispatcher);
    addServiceRef<EventFactory> (message, *directEvents, directEventFactoryName());
    addServiceRef (message, sharedEvents);

    // 8.-9. The attached state and the environment.
    environment->attachStateModel (*state);
    userDispatcher->attachState (*state);
    const int nodeCount = environment->getNodeCount();
    auto& registeredEnvironment = addService (message, std::move (environment));
    addServiceRef (message, registeredEnvironment.getTargetProvider());

    // 10.-11. The queues.
    auto uiQueue = std::make_unique<TaskQueue> (2 * nodeCount + queueReserve);
    uiQueue->setName ("ui");
    uiQueue->addTaskFactoryRef (sharedEvents);
    auto& messageUpdates = static_cast<StateModelUpdateFactory&> (uiQueue->addTaskFactory (std::move (updates)));
    // Host values reach the message copy through one slot per node.
    messageUpdates.reserveLatestValues();
    auto& registeredUiQueue = addService (message, std::move (uiQueue));

    auto immediateQueue = std::make_unique<ImmediateTaskQueue> (immediateQueueCapacity);
    immediateQueue->setName ("iui");
    auto& messageDirectEvents = static_cast<EventFactory&> (immediateQueue->addTaskFactory (std::move (directEvents)));
    auto& messageDirectUpdates = static_cast<StateModelUpdateFactory&> (
        immediateQueue->addTaskFactory (std::move (directUpdates)));
    addService (message, std::move (immediateQueue));

    // 12. Links between the domains.
    LinkableTaskFactory::link (audioEvents, sharedEvents);
    LinkableTaskFactory::link (sharedEvents, audioEvents);
    LinkableTaskFactory::link (audioUpdates, messageUpdates);
    LinkableTaskFactory::link (messageUpdates, audioUpdates);
    userDispatcher->setDestination (&audioUpdates);
    audioDispatcher.setDestination (&messageUpdates);
    updateContext.setGeneration (audioUpdates.getContext().getGeneration());

    // 13. The audio copy's disposals go to the message thread from now on;
    // both copies start equal.
    audioState.metaData.disposer.setActive (true);
    StateUpdateContext copyContext (audioState.getDefaultKind());
    state->getDirectModifier().copyFrom (audioState, copyContext);
    auto& messageState = addService (message, std::move (state));

    // 14.-15.
    addMessageServices();
    addService (message, std::make_unique<TransmitTarget> (messageDirectUpdates, messageState, messageDirectEvents));

    // 16. The shutdown, registered last so that it runs first.
    MessageDomainShutdown shutdown;
    shutdown.workers = getService<WorkerHandler> (shared);
    shutdown.audioQueue = audioQueue;
    shutdown.uiQueue = &registeredUiQueue;
    shutdown.factoriesToUnlink = { &sharedEvents, &messageUpdates };
    UserModificationDispatcher* user = userDispatcher.get();
    AudioModificationDispatcher* audioSide = &audioDispatcher;
    PluginStateBase* messageCopy = &messageState;
    StateModelUpdateFactoryContext* contexts[] = { &updateContext, &audioUpdates.getContext() };
    shutdown.detachSteps.push_back (
        [user, audioSide, messageCopy, contexts]
        {
            audioSide->setDestination (nullptr);
            user->setDestination (nullptr);
            messageCopy->metaData.disposer.setActive (false);
            // Each copy is destroyed before its domain's queue; a task that
            // is still dismissed then releases its payload where it is,
            // which from now on is this thread.
            for (auto* context : contexts)
                context->setDisposer (nullptr);
        });
    addService (message, MessageDomainShutdown::createService (std::move (shutdown)), destructionServiceName());
}
} // namespace lullspan
