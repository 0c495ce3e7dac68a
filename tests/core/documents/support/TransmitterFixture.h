#pragma once

#include "TestDocumentProduct.h"

#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/EventFactory.h"
#include "core/events/EventResponder.h"
#include "core/state/environment/FilePathManager.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/update/StateModelUpdateFactory.h"
#include "core/state/update/StateModelUpdateFactoryContext.h"
#include "core/state/update/TransmitTarget.h"
#include "core/tasks/ImmediateTaskQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::test
{

/** Records the texts of the events it receives. */
struct RecordingResponder final : EventResponder
{
    void handleEvent (const Event& event) override { received.push_back ({ event.id, event.text() }); }

    struct Received
    {
        int id;
        juce::String text;
    };

    std::vector<Received> received;
};

/** An instance around the small test state: the product factory, the
    environment and event factories of the shared domain, and a running
    state behind a transmit target in the message domain, all performing at
    once. */
struct TransmitterFixture : ::testing::Test
{
    TransmitterFixture();
    ~TransmitterFixture() override;

    DocumentState& running() { return *runningState; }

    std::shared_ptr<DocumentState> newState() const;

    juce::MemoryBlock write (PluginStateTransmitter::Format format, const DocumentState& values,
                             juce::String programName = {});

    PluginStateLoader::Result load (const void* data, size_t size,
                                    LoadingRequester requester = LoadingRequester::PresetManager,
                                    juce::String programName = {});

    PluginStateLoader::Result load (const juce::MemoryBlock& block,
                                    LoadingRequester requester = LoadingRequester::PresetManager)
    {
        return load (block.getData(), block.getSize(), requester);
    }

    static DocumentState& as (const PluginStateLoader::Result& result)
    {
        return static_cast<DocumentState&> (*result.state);
    }

    /** Sets every stored member of state to a value other than its default. */
    static void changeAll (DocumentState& state);

    DocumentProductFactory factory;
    FilePathManager filePaths;
    ModuleStateModelEnvironmentFactory environments { filePaths };
    EventDispatcher dispatcher;
    RecordingResponder responder;
    ImmediateTaskQueue eventQueue;
    EventFactory* events = nullptr;

    std::unique_ptr<DocumentState> runningState;
    std::unique_ptr<ModuleStateModelEnvironment> runningEnvironment;
    std::unique_ptr<StateModelUpdateFactoryContext> updateContext;
    ImmediateTaskQueue updateQueue;
    StateModelUpdateFactory* directUpdates = nullptr;

    std::unique_ptr<PluginStateTransmitter> transmitter;
};

} // namespace lullspan::test
