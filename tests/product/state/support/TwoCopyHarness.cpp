#include "TwoCopyHarness.h"

#include "core/state/descriptors/TypeDescriptorHashCreator.h"
#include "core/product/ProductInfo.h"
#include "product/state/PluginStateDescriptor.h"
#include "product/state/legacy/DocumentConverter.h"
#include "product/state/legacy/DocumentConverterWrapper.h"

namespace lullspan::test
{
StateProductFactory::StateProductFactory() : ProductFactoryBase (createProductInfo()) {}

const AbstractDocumentConverterWrapper& StateProductFactory::getDocumentConverter() const
{
    return DocumentConverterWrapper<DocumentConverter>::getInstance();
}

std::unique_ptr<PluginStateBase> StateProductFactory::createState()
{
    return std::make_unique<PluginState> (registry());
}

juce::String StateProductFactory::getStateVersion() const
{
    return pluginStateVersion;
}

juce::String StateProductFactory::getStateTypeHash() const
{
    return TypeDescriptorHashCreator::createHash (getPluginStateDescriptor());
}

ProductFactoryBase::VersionList StateProductFactory::getStateVersions() const
{
    return { { pluginStateVersion, {} } };
}

const TypeDescriptor& StateProductFactory::getStateTypeDescriptor() const
{
    return getPluginStateDescriptor();
}

//==============================================================================
TwoCopies::TwoCopies (std::function<void (StateProductFactory&)> hook)
{
    factory.onAddMessageServices = std::move (hook);
    constexpr auto shared = ServiceDomain::Shared;
    constexpr auto audio = ServiceDomain::Audio;
    const int count = factory.getProductInfo().parameterCount;

    factory.addServiceRef<ProductFactoryBase> (shared, factory);
    auto& filePaths = factory.addService (shared, std::make_unique<FilePathManager>());
    auto& environments = factory.addService (shared, std::make_unique<ModuleStateModelEnvironmentFactory> (filePaths));
    auto& sharedDispatcher = factory.addService<AbstractEventDispatcher> (shared, std::make_unique<EventDispatcher>());
    auto& sharedEvents = factory.addService<EventFactory> (shared, std::make_unique<CollectingEventFactory> (sharedDispatcher));
    sharedDispatcher.addResponder (static_cast<CollectingEventFactory*> (&sharedEvents), EventId::Error);
    workers = &factory.addService (shared, std::make_unique<WorkerHandler> (provider));

    // The audio domain's state-copy half.
    auto state = factory.createState();
    auto environment = environments.createEnvironment ("audio");
    auto& audioDispatcherService = factory.addService<AbstractEventDispatcher> (audio, std::make_unique<EventDispatcher>());
    auto audioEvents = std::make_unique<EventFactory> (audioDispatcherService);
    factory.addServiceRef (audio, *audioEvents);
    auto& context = factory.addService (audio, std::make_unique<StateModelUpdateFactoryContext> (
                                                   *state, environment->getTargetProvider(), &state->metaData.disposer));
    auto updates = std::make_unique<StateModelUpdateFactory> (context, count);
    factory.addServiceRef (audio, *updates);
    auto dispatcher = std::make_shared<AudioModificationDispatcher> (&state->metaData.disposer, updates.get());
    environment->addEnvironment (std::make_unique<AudioModificationDispatcherEnvironment> (dispatcher));
    environment->attachStateModel (*state);
    factory.addServiceRef (audio, *dispatcher);
    const int nodeCount = environment->getNodeCount();
    audioEnvironment = &factory.addService (audio, std::move (environment));

    auto queue = std::make_unique<TaskQueue> (2 * std::max (count, nodeCount) + 1000);
    queue->setName ("audio");
    queue->addTaskFactory (std::move (audioEvents));
    audioUpdates = static_cast<StateModelUpdateFactory*> (&queue->addTaskFactory (std::move (updates)));
    audioQueue = &factory.addService (audio, std::move (queue));
    audioState = static_cast<PluginState*> (&factory.addService (audio, std::move (state)));
    audioDispatcher = dispatcher.get();

    factory.initMessageDomain();

    constexpr auto message = ServiceDomain::Message;
    messageState = static_cast<PluginState*> (factory.getService<PluginStateBase> (message));
    uiQueue = factory.getService<TaskQueue> (message);
    messageUpdates = factory.getService<StateModelUpdateFactory> (message);
    directUpdates = factory.getService<StateModelUpdateFactory> (message, "DirectStateModelUpdateFactory");
    messageEnvironment = factory.getService<ModuleStateModelEnvironment> (message);
    transmitTarget = factory.getService<TransmitTarget> (message);
}

TwoCopies::~TwoCopies()
{
    close();
}

void TwoCopies::close()
{
    if (closed)
        return;
    closed = true;
    factory.closeLevel (ServiceDomain::Message);
    factory.closeLevel (ServiceDomain::Audio);
}

void TwoCopies::settle()
{
    for (int round = 0; round < 100 && (audioQueue->getPendingCount() > 0 || uiQueue->getPendingCount() > 0); ++round)
    {
        drainAudio();
        drainUi();
    }
}

std::shared_ptr<PluginState> TwoCopies::makeLoadedState()
{
    return std::make_shared<PluginState> (provider);
}
} // namespace lullspan::test
