/*
 * Builds one test instance in which a PluginStateTransmitter writes and loads DocumentState
 * through a running state. The constructor registers the environment and event factories in the
 * shared domain and wires a RecordingResponder to message and error events. It then puts a
 * TransmitTarget into the message domain, with its updates and events running on immediate queues.
 * The write helper first copies the given values into the running state and then serializes; load
 * passes raw bytes to the transmitter. Teardown runs in the reverse order of the constructor.
 */
#include "TransmitterFixture.h"

#include "texts/Texts.h"

namespace lullspan::test
{

TransmitterFixture::TransmitterFixture()
{
    // The messages a load reports are user texts.
    if (! Texts::instance().isLoaded())
        Texts::instance().setSource (TextSource {}, false);

    factory.addServiceRef (ServiceDomain::Shared, environments);

    dispatcher.addResponder (&responder, EventId::Message);
    dispatcher.addResponder (&responder, EventId::Error);
    // The queue owns the factory. The member only keeps a pointer, cast back from the base
    // reference that addTaskFactory returns.
    events = static_cast<EventFactory*> (&eventQueue.addTaskFactory (std::make_unique<EventFactory> (dispatcher)));
    factory.addServiceRef<EventFactory> (ServiceDomain::Shared, *events, "EventFactory");

    runningState = std::make_unique<DocumentState> (factory);
    runningEnvironment = environments.createEnvironment ("ui");
    // The environment gets the running state before the update context is built, because the
    // context takes that environment's target provider.
    runningEnvironment->attachStateModel (*runningState);
    updateContext = std::make_unique<StateModelUpdateFactoryContext> (*runningState, runningEnvironment->getTargetProvider(), nullptr);
    directUpdates = static_cast<StateModelUpdateFactory*> (
        &updateQueue.addTaskFactory (std::make_unique<StateModelUpdateFactory> (*updateContext, 4)));
    // The transmit target takes references to the direct update factory, the running state and the
    // event factory, so all three must exist before this line.
    factory.addService (ServiceDomain::Message, std::make_unique<TransmitTarget> (*directUpdates, *runningState, *events));

    // Made only after every service it might look up has been registered in the factory.
    transmitter = std::make_unique<PluginStateTransmitter> (factory);
}

TransmitterFixture::~TransmitterFixture()
{
    // The transmitter is released before the message domain it was built over is closed, and
    // before the responder leaves the dispatcher.
    transmitter.reset();
    factory.closeLevel (ServiceDomain::Message);
    dispatcher.removeResponder (&responder);
}

std::shared_ptr<DocumentState> TransmitterFixture::newState() const
{
    // Each call makes a fresh state from the same product factory. It is shared so that a write
    // request can hold it.
    return std::make_shared<DocumentState> (factory);
}

juce::MemoryBlock TransmitterFixture::write (PluginStateTransmitter::Format format, const DocumentState& values,
                                             juce::String programName)
{
    StateUpdateContext context;
    // The values reach the running state first. The request then gets the output block and a fresh
    // state of its own.
    running().getDirectModifier().copyFrom (values, context);

    juce::MemoryBlock block;
    PluginStateTransmitter::WriteRequest request (block, newState());
    request.format = format;
    request.programName = std::move (programName);
    transmitter->write (request);
    return block;
}

PluginStateLoader::Result TransmitterFixture::load (const void* data, size_t size, LoadingRequester requester,
                                                    juce::String programName)
{
    PluginStateLoader::Request request;
    request.data = data;
    request.size = (int32_t) size;
    request.requester = requester;
    request.programName = std::move (programName);
    return transmitter->load (request);
}

void TransmitterFixture::changeAll (DocumentState& state)
{
    // 0.8125 (13/16) and 0.5 are exact binary fractions, so a value that is written and reloaded
    // can be compared with ==.
    state.enabled.setValue (false);
    state.level.setValue (0.8125f);
    state.colour.setValue (Colour::blue);
    state.volume.setValue (0.5f);
}

} // namespace lullspan::test
