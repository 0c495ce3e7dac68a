/*
 * Builds one plug-in instance's shared, audio and message domains through the composition root and
 * the product factory. It then keeps pointers to each domain's services for tests to drive. close
 * tears the domains down once, message before audio, and settle alternates draining the audio and
 * UI queues.
 */
#include "TwoCopyHarness.h"

#include "audio/processor/CompositionRoot.h"

namespace lullspan::test
{
TwoCopies::TwoCopies (std::function<void (StateProductFactory&)> hook)
{
    // The hook must be in place before the message domain is initialised.
    factory.onAddMessageServices = std::move (hook);
    CompositionRoot::buildSharedDomain (factory);
    CompositionRoot::buildAudioDomain (factory);
    factory.initMessageDomain();

    constexpr auto audio = ServiceDomain::Audio;
    workers = factory.getService<WorkerHandler> (ServiceDomain::Shared);
    // The cast relies on the service registered as PluginStateBase being a PluginState.
    audioState = static_cast<PluginState*> (factory.getService<PluginStateBase> (audio));
    audioQueue = factory.getService<TaskQueue> (audio);
    audioUpdates = factory.getService<StateModelUpdateFactory> (audio);
    audioDispatcher = factory.getService<AudioModificationDispatcher> (audio);
    audioEnvironment = factory.getService<ModuleStateModelEnvironment> (audio);

    constexpr auto message = ServiceDomain::Message;
    messageState = static_cast<PluginState*> (factory.getService<PluginStateBase> (message));
    uiQueue = factory.getService<TaskQueue> (message);
    messageUpdates = factory.getService<StateModelUpdateFactory> (message);
    // The message domain holds a second update factory, registered under this name.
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
    // The closed flag lets an explicit close and the destructor together tear down only once.
    if (closed)
        return;
    closed = true;
    factory.closeLevel (ServiceDomain::Message);
    factory.closeLevel (ServiceDomain::Audio);
}

void TwoCopies::settle()
{
    // Draining one queue can add tasks to the other, hence the alternation. The cap of 100 rounds
    // stops tasks that keep re-queuing from looping forever.
    for (int round = 0; round < 100 && (audioQueue->getPendingCount() > 0 || uiQueue->getPendingCount() > 0); ++round)
    {
        drainAudio();
        drainUi();
    }
}

std::shared_ptr<PluginState> TwoCopies::makeLoadedState()
{
    // A fresh state built from the provider, apart from the audio and message copies.
    return std::make_shared<PluginState> (provider);
}
} // namespace lullspan::test
