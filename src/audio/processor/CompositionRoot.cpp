/*
 * Fills a product factory's shared and audio service domains in a fixed order, because later
 * services look up ones already registered. The shared domain has to be built first, since the
 * audio build fetches the shared environment factory to make its state environment. Objects the
 * factory does not own are registered by reference and then handed to an owner: the worker
 * handler, a task queue or the environment. Each such reference therefore lasts as long as that
 * owner. The product's own services come last in each domain.
 */
#include "audio/processor/CompositionRoot.h"

#include "audio/bridge/DawParameterHandler.h"
#include "audio/bridge/DawParameterUpdateFactory.h"
#include "audio/math/AudioMath.h"
#include "audio/processor/HostInfo.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/dispatch/AudioModificationDispatcherEnvironment.h"
#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/plugin/PluginStateBase.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/state/update/StateModelUpdateFactoryContext.h"
#include "core/tasks/ImmediateTaskQueue.h"
#include "core/tasks/TaskQueue.h"
#include "core/workers/WorkerHandler.h"
#include "online/UpdateCheck.h"
#include "texts/Texts.h"

#include <algorithm>
#include <mutex>

namespace lullspan::CompositionRoot
{
namespace
{
// Headroom added to the audio queue's size on top of twice the larger of the parameter and node
// counts.
constexpr int queueReserve = 1000;
constexpr int immediateQueueCapacity = 2;

// A function-local static, built on first use and shared by every instance; it names the direct
// event factory, so that registration stays apart from the audio event factory, which is
// registered without a name.
const juce::Identifier& directEventFactoryName()
{
    static const juce::Identifier name ("DirectEventFactory");
    return name;
}

// The texts registry is one per process; the first instance gives it the
// built-in texts, later ones find it loaded.
void loadBuiltInTextsOnce()
{
    // Makes the check and the load one step, so two instances built on different threads cannot
    // both find the registry unloaded and both load it.
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock (mutex);
    auto& texts = Texts::instance();
    if (! texts.isLoaded())
        texts.setSource (TextSource { TextSource::BuiltIn, {} }, false);
}
} // namespace

void buildSharedDomain (ProductFactoryBase& factory)
{
    constexpr auto shared = ServiceDomain::Shared;
    const ServiceProvider& services = factory;

    // Registered before any service that receives the provider is constructed.
    factory.addServiceRef<ProductFactoryBase> (shared, factory);
    factory.addService (shared, std::make_unique<Preferences> (services, factory.getProductInfo()));
    factory.addService (shared, std::make_unique<AudioMath> (services));
    factory.addService (shared, std::make_unique<HostInfo>());
    auto& filePaths = factory.addService (shared, std::make_unique<FilePathManager>());
    factory.addService (shared, std::make_unique<ModuleStateModelEnvironmentFactory> (filePaths));

    auto& dispatcher = factory.addService<AbstractEventDispatcher> (shared, std::make_unique<EventDispatcher>());
    auto& events = factory.addService<EventFactory> (shared, std::make_unique<CollectingEventFactory> (dispatcher));
    // Errors posted before anything shows them are held until then.
    dispatcher.addResponder (static_cast<CollectingEventFactory*> (&events), EventId::Error);

    auto& workers = factory.addService (shared, std::make_unique<WorkerHandler> (services));
    loadBuiltInTextsOnce();

    // addWorker returns its base reference, and the cast is back to the UpdateCheck just passed
    // in; the worker handler owns it, so it is registered by reference only.
    auto& updateCheck = static_cast<UpdateCheck&> (workers.addWorker (std::make_unique<UpdateCheck> (services)));
    factory.addServiceRef (shared, updateCheck);

    factory.addSharedServices();
}

// Needs the shared domain in place: the environment factory below is fetched from it and
// dereferenced at once.
void buildAudioDomain (ProductFactoryBase& factory)
{
    constexpr auto shared = ServiceDomain::Shared;
    constexpr auto audio = ServiceDomain::Audio;
    const ServiceProvider& services = factory;
    const auto& info = factory.getProductInfo();
    const int parameterCount = info.parameterCount;

    // Kept local until the end so the context, dispatcher and environment can refer to it; the
    // object stays where it is when its pointer moves into the factory.
    std::unique_ptr<PluginStateBase> state = factory.createState();
    auto environment = factory.getService<ModuleStateModelEnvironmentFactory> (shared)->createEnvironment ("audio");

    auto& dispatcher = factory.addService<AbstractEventDispatcher> (audio, std::make_unique<EventDispatcher>());
    // Owned locally for now and registered by reference only; ownership passes to the "audio"
    // queue further down.
    auto events = std::make_unique<EventFactory> (dispatcher);
    factory.addServiceRef (audio, *events);
    // Delivers at once on the posting thread, then travels over the audio
    // event factory's links to the shared one.
    auto directEvents = std::make_unique<EventFactory> (dispatcher);
    directEvents->setLinkOwner (events.get());
    factory.addServiceRef (audio, *directEvents, directEventFactoryName());

    auto& context = factory.addService (audio, std::make_unique<StateModelUpdateFactoryContext> (
                                                   *state, environment->getTargetProvider(), &state->metaData.disposer));
    auto updates = std::make_unique<StateModelUpdateFactory> (context, parameterCount);
    factory.addServiceRef (audio, *updates);
    auto parameterUpdates = std::make_unique<DawParameterUpdateFactory> (parameterCount);
    factory.addServiceRef (audio, *parameterUpdates);

    // Shared, so the environment added next keeps it alive while the factory holds only a
    // reference.
    auto stateDispatcher = std::make_shared<AudioModificationDispatcher> (&state->metaData.disposer, updates.get());
    environment->addEnvironment (std::make_unique<AudioModificationDispatcherEnvironment> (stateDispatcher));
    environment->attachStateModel (*state);
    factory.addServiceRef (audio, *stateDispatcher);
    // Read after the state is attached and before the environment is moved into the factory.
    const int nodeCount = environment->getNodeCount();
    factory.addService (audio, std::move (environment));

    // With 40 parameters and 120 nodes, the queue is sized 2 * 120 + 1000 = 1240.
    auto queue = std::make_unique<TaskQueue> (2 * std::max (parameterCount, nodeCount) + queueReserve);
    queue->setName ("audio");
    queue->addTaskFactory (std::move (events));
    queue->addTaskFactory (std::move (updates));
    queue->addTaskFactory (std::move (parameterUpdates));
    factory.addService (audio, std::move (queue));

    auto immediate = std::make_unique<ImmediateTaskQueue> (immediateQueueCapacity);
    immediate->setName ("iaudio");
    immediate->addTaskFactory (std::move (directEvents));
    factory.addService (audio, std::move (immediate));

    // Checked only in debug builds; the next line dereferences it either way.
    jassert (info.quantification != nullptr);
    factory.addService (audio, std::make_unique<DawParameterHandler> (services, *info.quantification));
    factory.addService (audio, std::move (state));

    factory.addAudioServices();
}
} // namespace lullspan::CompositionRoot
