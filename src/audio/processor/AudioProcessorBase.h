#pragma once

#include "audio/base/AudioNode.h"
#include "audio/processor/TransportTracker.h"
#include "core/events/EventResponder.h"
#include "core/services/Service.h"
#include "core/util/MessageThreadExclusion.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lullspan
{
class AbstractValueSmootherProcessor;
class AllPortsBase;
class AudioMath;
class BypassProcessor;
class DawParameterHandler;
class EventFactory;
class HostInfo;
class MasterVolume;
class PluginStateBase;
class PluginStateTransmitter;
class Preferences;
class ProductFactoryBase;
class SampleDelay;
class StateListener;
class TaskQueue;
class UpdateCheck;

// The framework's processor: what every call of the host reaches. Its
// constructor builds the instance's services (see CompositionRoot); a
// product derives from it, builds its graph and parameters and then calls
// postInit.
//
// Block processing: denormals flushed, the transport read, the "audio" queue
// drained, then sub-blocks of at most 512 samples for the product, with the
// host's bypass replacing a sub-block's output by its input and the master
// volume applied last. A 50 ms timer drains the message domain's queue and,
// while the host is not processing, the audio domain's queue as well.
//
// Host calls that reach message-side objects (prepare, release, programs,
// destruction; creation in the plug-in entry point) keep the message thread
// out while they run when they come from another thread; state saves and
// restores run on the message thread. Block processing never waits for it.

// The processor's first base: built before and destroyed after everything
// else of it, so the exclusion taken when destruction begins covers the
// members and the other bases too.
struct ProcessorLifetimeExclusion
{
    MessageThreadExclusion lifetimeExclusion;
};

class AudioProcessorBase : private ProcessorLifetimeExclusion,
                           public juce::AudioProcessor,
                           public AudioNode,
                           public EventResponder,
                           public Service
{
public:
    static constexpr int timerIntervalMs = 50;
    // The host counts as idle when no block arrived for this long.
    static constexpr std::uint32_t idleAfterMs = 1200;
    // How long a host thread waits for the message thread to take part in
    // a state save or restore before it falls back.
    static constexpr int messageThreadWaitMs = 2000;

    // Takes ownership of the factory and builds the shared, audio and
    // message domains through it.
    explicit AudioProcessorBase (std::unique_ptr<ProductFactoryBase> factory);
    ~AudioProcessorBase() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    void processorLayoutsChanged() override;

    //==============================================================================
    // The 50 ms tick on the message thread (also called by tests in its place).
    void timerCallback();

    // Hooks of the block processing; all but processSubBlock do nothing here.
    virtual void preProcess (juce::MidiBuffer&, int /*numSamples*/) {}
    virtual void beforeSubBlocks (juce::AudioBuffer<float>&) {}
    virtual void beforeSubBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&, int /*offset*/, int /*length*/) {}
    virtual void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) = 0;
    virtual void afterProcess (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
    // After a latency change the host was told of (not the first one).
    virtual void onLatencyChanged() {}

    //==============================================================================
    ProductFactoryBase& getProductFactory() const noexcept { return *productFactory; }
    AudioMath& getAudioMath() const noexcept { return *audioMath; }
    PluginStateBase& getAudioState() const noexcept { return *audioState; }
    PluginStateBase& getMessageState() const noexcept { return *messageState; }
    DawParameterHandler& getParameterHandler() const noexcept { return *parameterHandler; }
    TaskQueue& getAudioQueue() const noexcept { return *audioQueue; }
    TaskQueue* getUiQueue() const noexcept { return uiQueue; }
    Preferences& getPreferences() const noexcept { return *preferences; }
    UpdateCheck& getUpdateCheck() const noexcept { return *updateCheck; }
    EventFactory& getEventFactory() const noexcept { return *eventFactory; }
    AllPortsBase& getPorts() const noexcept { return *ports; }
    // True while the message thread drains the audio queue in the host's place.
    bool isTimerDraining() const noexcept { return timerDraining; }
    const juce::AudioProcessor::BusesLayout& getCachedBusesLayout() const noexcept { return cachedLayout; }

    // The state document the host would store now (see getStateInformation).
    juce::MemoryBlock saveState();

    // Loads a state document as the host's restore does, on this (message)
    // thread; the result's messages go out as events. True when it loaded.
    bool loadState (const void* data, int sizeInBytes);

protected:
    // The first step of destruction, which the most derived destructor takes
    // before its members go (this destructor takes it again, to no effect):
    // keeps the message thread out until the processor is gone, and stops
    // the timer and the jobs posted to the message thread.
    void beginDestruction();

    // Finishes the construction of the product's processor: loads the
    // default program, has every parameter take its state's value, registers
    // the processor as "AudioProcessorBase", tells the host of program name
    // changes, and starts the timer.
    void postInit();

    // Drains the "audio" queue from the message thread when the audio
    // thread cannot be in a block (the callback lock is free); true when
    // it drained.
    bool drainAudioQueueIfIdle();

private:
    class Ticker;

    void updateLatency();
    void processSubBlocks (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed);
    void postEvent (int eventId) const;
    void programNameChanged (std::uint32_t contextBits);
    // Runs the job on the message thread and waits for it (at most
    // messageThreadWaitMs); true when it ran in that time.
    bool runOnMessageThread (std::function<void()> job);
    // Message thread: brings the changes still travelling between the two
    // state copies into the message copy.
    void flushPendingChanges();
    // Message thread (or a fallback): the document of the running state.
    juce::MemoryBlock writeState();

    static constexpr int flushLockAttempts = 100;

    std::atomic<std::uint32_t> lastBlockTime { 0 };
    std::atomic<bool> released { false };
    std::unique_ptr<MasterVolume> masterVolume;
    std::unique_ptr<ProductFactoryBase> productFactory;
    AudioMath* audioMath = nullptr;
    HostInfo* hostInfo = nullptr;
    Preferences* preferences = nullptr;
    PluginStateTransmitter* transmitter = nullptr;
    UpdateCheck* updateCheck = nullptr;
    AbstractValueSmootherProcessor* smootherProcessor = nullptr;
    BypassProcessor* bypassProcessor = nullptr;
    EventFactory* eventFactory = nullptr;
    EventFactory* directEventFactory = nullptr;
    TaskQueue* audioQueue = nullptr;
    DawParameterHandler* parameterHandler = nullptr;
    TaskQueue* uiQueue = nullptr;
    PluginStateBase* audioState = nullptr;
    PluginStateBase* messageState = nullptr;
    AllPortsBase* ports = nullptr;
    std::unique_ptr<TransportTracker> transport;
    std::atomic<bool> hostBypass { false };
    std::vector<std::unique_ptr<StateListener>> ownedListeners;
    bool timerDraining = false;
    int requestedLatency = 0;
    int appliedLatencyRequest = 0;
    bool firstBlock = true;
    bool firstLatency = true;
    juce::AudioProcessor::BusesLayout cachedLayout;
    std::unique_ptr<SampleDelay> outputDelay;
    int outputDelayPad = 0;
    // Null once destruction began; jobs posted to the message thread check it.
    std::shared_ptr<AudioProcessorBase*> alive;
    // The timer is an object of its own, so the message thread never reads
    // this processor's virtual table, which its destructors rewrite.
    std::unique_ptr<Ticker> ticker;
};
} // namespace lullspan
