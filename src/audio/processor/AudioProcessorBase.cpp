/*
 * Connects the host's plugin interface to the product's services. The constructor builds the
 * shared, audio and message service domains and looks up the objects it works through. postInit
 * loads the default state and starts a timer. processBlock tracks the transport, runs the
 * product's hooks in sub-blocks of at most maxSubBlockSize samples, then applies the master volume
 * and, for Audio Unit wrappers, an output delay. The audio queue is drained at each block, or by
 * the timer once blocks stop. Saves and loads run on the message thread, waiting a bounded time,
 * and a shared alive pointer lets late jobs skip a processor being destroyed.
 */
#include "audio/processor/AudioProcessorBase.h"

#include "audio/bridge/DawParameter.h"
#include "audio/bridge/DawParameterHandler.h"
#include "audio/delay/SampleDelay.h"
#include "audio/math/AudioMath.h"
#include "audio/mix/BypassProcessor.h"
#include "audio/processor/CompositionRoot.h"
#include "audio/processor/HostInfo.h"
#include "audio/processor/MasterVolume.h"
#include "audio/processor/ProcessorTimerClient.h"
#include "audio/routine/AllPorts.h"
#include "audio/smoothing/AbstractValueSmootherProcessor.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/EventFactory.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/plugin/PluginStateBase.h"
#include "core/tasks/TaskQueue.h"
#include "online/UpdateCheck.h"

#include <cmath>
#include <limits>

namespace lullspan
{
namespace
{
// Covers every pad updateLatency can pick, 0 to 7 samples.
constexpr int outputDelayMaximum = 8;
constexpr int outputDelayPadLimit = 8;

bool isAudioUnitWrapper (juce::AudioProcessor::WrapperType type) noexcept
{
    return type == juce::AudioProcessor::wrapperType_AudioUnit || type == juce::AudioProcessor::wrapperType_AudioUnitv3;
}

const juce::Identifier& processorServiceName()
{
    // Static, so the identifier is built once and the returned reference stays valid.
    static const juce::Identifier name ("AudioProcessorBase");
    return name;
}

// The processor's name: the product name without trailing digits and
// blanks, then the major version when it is not 1.
juce::String nameFor (const ProductInfo& info)
{
    // Example: a product named "Echo 3" trims to "Echo"; with version string 2.1.0 the major is
    // "2" and the name becomes "Echo 2", while 1.4.0 leaves "Echo".
    auto name = info.productName.trimCharactersAtEnd ("0123456789 \t");
    const auto major = juce::String (JucePlugin_VersionString).upToFirstOccurrenceOf (".", false, false);
    if (major != "1")
        name << " " << major;
    return name;
}
} // namespace

class AudioProcessorBase::Ticker final : public juce::Timer
{
public:
    explicit Ticker (AudioProcessorBase& owner) : processor (owner) {}
    // Stopping here keeps a pending tick from reaching a processor whose destruction has started.
    ~Ticker() override { stopTimer(); }
    void timerCallback() override { processor.timerCallback(); }

private:
    AudioProcessorBase& processor;
};

// The base classes are built before any member, so factory is still owned here when they read it;
// only then does productFactory take it.
AudioProcessorBase::AudioProcessorBase (std::unique_ptr<ProductFactoryBase> factory)
    : juce::AudioProcessor (factory->getBusesProperties()),
      AudioNode (*factory),
      EventResponder (nullptr),
      productFactory (std::move (factory)),
      alive (std::make_shared<AudioProcessorBase*> (this)),
      ticker (std::make_unique<Ticker> (*this))
{
    constexpr auto shared = ServiceDomain::Shared;
    constexpr auto audio = ServiceDomain::Audio;
    constexpr auto message = ServiceDomain::Message;
    auto& services = *productFactory;

    // Every lookup below reads from these domains, so they are built first.
    CompositionRoot::buildSharedDomain (services);
    CompositionRoot::buildAudioDomain (services);
    services.initMessageDomain();

    audioMath = services.getService<AudioMath> (shared);
    hostInfo = services.getService<HostInfo> (shared);
    preferences = services.getService<Preferences> (shared);
    transmitter = services.getService<PluginStateTransmitter> (shared);
    updateCheck = services.getService<UpdateCheck> (shared);
    smootherProcessor = services.getService<AbstractValueSmootherProcessor> (audio);
    bypassProcessor = services.getService<BypassProcessor> (audio);
    eventFactory = services.getService<EventFactory> (audio);
    // A second EventFactory under its own name; postEvent posts through this one.
    directEventFactory = services.getService<EventFactory> (audio, "DirectEventFactory");
    audioQueue = services.getService<TaskQueue> (audio);
    parameterHandler = services.getService<DawParameterHandler> (audio);
    parameterHandler->setProcessor (this);
    // uiQueue may be null; every use below checks it.
    uiQueue = services.findService<TaskQueue> (message);
    audioState = services.getService<PluginStateBase> (audio);
    messageState = services.getService<PluginStateBase> (message);
    ports = services.getService<AllPortsBase> (audio);
    transport = std::make_unique<TransportTracker> (*audioMath, *hostInfo);

    masterVolume = std::make_unique<MasterVolume> (services, audioState->getMainVolumeState());
    // Other formats leave outputDelay null, and updateLatency then adds no pad.
    if (isAudioUnitWrapper (wrapperType))
    {
        outputDelay = std::make_unique<SampleDelay> (services);
        outputDelay->setMaximumDelay (outputDelayMaximum);
    }
    audioMath->resetTransport();
    cachedLayout = getBusesLayout();
}

AudioProcessorBase::~AudioProcessorBase()
{
    // Runs first, so no tick or posted job reaches the members that the steps below tear down.
    beginDestruction();
    ownedListeners.clear();
    // The message domain closes before the audio domain, the reverse of the order they were built
    // in.
    productFactory->closeLevel (ServiceDomain::Message);
    productFactory->closeLevel (ServiceDomain::Audio);
    outputDelay.reset();
    transport.reset();
    productFactory.reset();
    masterVolume.reset();
}

void AudioProcessorBase::beginDestruction()
{
    // A host may destroy the processor on a thread of its own while the
    // message thread runs timers; after this nothing of the processor runs
    // there any more.
    lifetimeExclusion.acquire();
    *alive = nullptr;
    ticker->stopTimer();
}

//==============================================================================
void AudioProcessorBase::postInit()
{
    // When the second default request has data, its result replaces that of the first.
    auto result = transmitter->load (transmitter->getDefaultRequest());
    if (transmitter->getSecondDefaultRequest().hasData())
        result = transmitter->load (transmitter->getSecondDefaultRequest());

    // Each host parameter bound to a state takes the loaded value, so the host starts with the
    // defaults just loaded.
    for (auto* parameter : getParameters())
        if (auto* bound = dynamic_cast<DawParameter*> (parameter); bound != nullptr && bound->getState() != nullptr)
            bound->takeStateValue();

    productFactory->addServiceRef<Service> (ServiceDomain::Audio, *this, processorServiceName());

    // Draining both before and after reportResult hands the audio copy the loaded state and
    // anything queued while reporting, all before the timer starts.
    audioQueue->drain();
    transmitter->reportResult (result);
    audioQueue->drain();

    // Held in ownedListeners, which the destructor clears before any service domain closes.
    ownedListeners.push_back (messageState->metaData.programName.createFunctionListener (
        [this] (StateUpdateContext context) { programNameChanged (context.getBits()); }));

    ticker->startTimer (timerIntervalMs);
}

void AudioProcessorBase::programNameChanged (std::uint32_t contextBits)
{
    // Only renames made inside the plugin reach the host display: a host rename is skipped, and
    // after a load only one asked for by the preset manager or of unknown origin counts.
    const auto kind = StateUpdateContext::fromBits (contextBits).getKind();
    if (kind == StateUpdateContext::hostParameterKind)
        return; // the host renamed the program itself
    if (kind == StateUpdateContext::loadKind)
    {
        const auto requester = messageState->metaData.requester.getValue();
        if (requester != LoadingRequester::PresetManager && requester != LoadingRequester::Unknown)
            return;
    }
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}

//==============================================================================
const juce::String AudioProcessorBase::getName() const
{
    return nameFor (productFactory->getProductInfo());
}

void AudioProcessorBase::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const ScopedMessageThreadExclusion exclusion; // its event goes to the message domain
    audioMath->setSampleRate (sampleRate, maximumBlockSize);
    postEvent (EventId::Prepared);
    // updateLatency does nothing until the first block, so a request made after that is applied
    // here.
    updateLatency();
    cachedLayout = getBusesLayout();
}

void AudioProcessorBase::releaseResources()
{
    const ScopedMessageThreadExclusion exclusion; // its event goes to the message domain
    postEvent (EventId::Released);
    // Tells the timer to drain the audio queue at its next tick, since no more blocks will do it.
    released.store (true, std::memory_order_release);
}

double AudioProcessorBase::getTailLengthSeconds() const
{
    // Infinite, so the host keeps processing after the input goes silent.
    return std::numeric_limits<double>::infinity();
}

void AudioProcessorBase::reset()
{
    audioMath->resetTransport();
    audioMath->setPlaying (false);
    smootherProcessor->reset();
    if (outputDelay != nullptr)
        outputDelay->clear();
    bypassProcessor->reset();
}

juce::AudioProcessorParameter* AudioProcessorBase::getBypassParameter() const
{
    const auto index = parameterHandler->getBypassParameterIndex();
    // A missing index, or one outside the parameter list, gives null.
    if (! index.has_value() || *index < 0 || *index >= getParameters().size())
        return nullptr;
    // Static, so the host type is read once per process.
    static const juce::PluginHostType host;
    // The bypass parameter is shown only to the two hosts checked here, the second only under
    // VST3; every other host gets null.
    if (host.isProTools() || (host.isCubase() && wrapperType == wrapperType_VST3))
        return getParameters()[*index];
    return nullptr;
}

juce::AudioProcessorEditor* AudioProcessorBase::createEditor()
{
    return productFactory->createEditor (*this);
}

bool AudioProcessorBase::hasEditor() const
{
    return productFactory->hasEditor();
}

const juce::String AudioProcessorBase::getProgramName (int)
{
    const ScopedMessageThreadExclusion exclusion;
    return messageState->metaData.programName.getValue();
}

void AudioProcessorBase::changeProgramName (int, const juce::String& newName)
{
    const ScopedMessageThreadExclusion exclusion;
    auto& name = messageState->metaData.programName;
    // Only a real change is set, tagged as coming from the host, so programNameChanged does not
    // report it back.
    if (newName != name.getValue())
        name.setValue (newName, StateUpdateContext (StateUpdateContext::hostParameterKind));
}

void AudioProcessorBase::processorLayoutsChanged()
{
    if (hostInfo != nullptr && hostInfo->reReadsLayoutOnChange())
        cachedLayout = getBusesLayout();
}

//==============================================================================
void AudioProcessorBase::postEvent (int eventId) const
{
    directEventFactory->post (ActionEvent (eventId));
}

void AudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The flag is set only around this call, so the block counts as bypassed whatever the bypass
    // parameter holds.
    hostBypass.store (true, std::memory_order_relaxed);
    processBlock (buffer, midi);
    hostBypass.store (false, std::memory_order_relaxed);
}

void AudioProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    // Read by timerCallback, which takes a long gap as the host having stopped processing.
    lastBlockTime.store (juce::Time::getMillisecondCounter(), std::memory_order_release);
    const int numSamples = std::max (0, buffer.getNumSamples());

    bool bypassed = hostBypass.load (std::memory_order_relaxed);
    // A parameter value above 0.5 counts as bypass on.
    if (auto* bypassParameter = getBypassParameter())
        bypassed = bypassed || bypassParameter->getValue() > 0.5f;
    bypassProcessor->setBypassed (bypassed);

    std::optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* head = getPlayHead())
        if (const auto info = head->getPosition())
            position = *info;
    const auto change = transport->update (position, numSamples);
    // A start or stop of playback goes out as an event.
    if (change != TransportTracker::Change::none)
        postEvent (change == TransportTracker::Change::started ? EventId::PlaybackStarted : EventId::PlaybackStopped);

    preProcess (midi, numSamples);
    // Drained after preProcess and before the sub-blocks, so queued changes hold for the whole
    // block.
    audioQueue->drain();
    updateLatency();
    // From here on, updateLatency applies requests.
    firstBlock = false;

    beforeSubBlocks (buffer);
    processSubBlocks (buffer, midi, bypassed);
    afterProcess (buffer, midi);

    masterVolume->apply (buffer);

    if (outputDelay != nullptr && buffer.getNumChannels() > 0)
    {
        outputDelay->setDelay (outputDelayPad);
        float* left = buffer.getWritePointer (0);
        // A mono buffer passes null for right, so the delay works on the first channel alone.
        float* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
        outputDelay->process (left, right, numSamples);
    }
}

void AudioProcessorBase::processSubBlocks (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed)
{
    const int numSamples = buffer.getNumSamples();
    const int chunk = transport->getHistoryChunk();
    for (int offset = 0; offset < numSamples; offset += maxSubBlockSize)
    {
        const int length = std::min (maxSubBlockSize, numSamples - offset);
        // A block longer than the host announced is predicted in chunks, so
        // the position history never grows here.
        if (offset > 0 && offset % chunk == 0)
            transport->continueBlock (numSamples - offset);

        beforeSubBlock (buffer, midi, offset, length);
        // Dry input is captured whenever the bypass is on or its gain is below 1; it is written
        // back only while bypassed.
        if (bypassed || bypassProcessor->getGain() < 1.0f)
            bypassProcessor->captureDry (buffer, offset, length);
        processSubBlock (buffer, midi, offset, length);
        if (bypassed)
            bypassProcessor->restoreDry (buffer, offset, length);
        // Moves the shared transport on by this sub-block, so the next one reads later positions.
        audioMath->advance (length);
    }
}

void AudioProcessorBase::updateLatency()
{
    if (firstBlock)
        return;
    // With no new request, the call only clears firstLatency.
    if (requestedLatency == appliedLatencyRequest)
    {
        firstLatency = false;
        return;
    }
    int total = requestedLatency;
    if (outputDelay != nullptr)
    {
        outputDelayPad = 0;
        const double rate = audioMath->getSampleRate();
        // Takes the smallest pad k from 0 to 7 for which the latency plus k, turned into seconds
        // and back at the current rate, comes out as the same whole number of samples; if none
        // does, the pad stays 0.
        if (requestedLatency > 0)
            for (int k = 0; k < outputDelayPadLimit; ++k)
                if ((int) (((double) (requestedLatency + k) / rate) * rate) == requestedLatency + k)
                {
                    outputDelayPad = k;
                    break;
                }
        total = requestedLatency + outputDelayPad;
    }
    if (getLatencySamples() != total)
        setLatencySamples (total);
    appliedLatencyRequest = requestedLatency;
    // The first latency applied is not reported through onLatencyChanged; later ones are.
    if (! firstLatency)
        onLatencyChanged();
    firstLatency = false;
}

//==============================================================================
bool AudioProcessorBase::drainAudioQueueIfIdle()
{
    // If a block holds the callback lock, the queue is left to the audio thread, which drains it
    // itself.
    const juce::ScopedTryLock lock (getCallbackLock());
    if (! lock.isLocked())
        return false;
    timerDraining = true;
    audioQueue->drain();
    timerDraining = false;
    return true;
}

void AudioProcessorBase::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounter();
    // Subtracting before the signed cast keeps the gap right across a wrap of the millisecond
    // counter.
    const auto sinceLastBlock = (std::int32_t) (now - lastBlockTime.load (std::memory_order_acquire));
    if (sinceLastBlock > (std::int32_t) idleAfterMs || released.load (std::memory_order_acquire))
    {
        // Cleared, so one release causes one drain.
        released.store (false, std::memory_order_release);
        // Non-realtime rendering is not drained from here.
        if (! isNonRealtime())
            drainAudioQueueIfIdle();
    }
    if (uiQueue != nullptr)
        uiQueue->drain();
    // A save from a host thread while this thread is busy is then at most
    // one tick behind.
    transmitter->refreshWriteFallback();
    // The active editor is set and cleared on this thread only.
    if (auto* editor = dynamic_cast<ProcessorTimerClient*> (getActiveEditor()))
        editor->processorTimerTick();
}

//==============================================================================
bool AudioProcessorBase::runOnMessageThread (std::function<void()> job)
{
    if (runsAsMessageThread())
    {
        job();
        return true;
    }
    // The job may outlive this call when the message thread is slow, and
    // this processor when it is destroyed before the job runs.
    auto done = std::make_shared<juce::WaitableEvent>();
    // self shares the alive pointer that beginDestruction clears, so a job arriving after
    // destruction began is skipped but still signals done.
    const bool posted = juce::MessageManager::callAsync ([task = std::move (job), done, self = alive]
                                                         {
                                                             if (*self != nullptr)
                                                                 task();
                                                             done->signal();
                                                         });
    // False when the post fails or the job does not end within messageThreadWaitMs.
    return posted && done->wait (messageThreadWaitMs);
}

void AudioProcessorBase::flushPendingChanges()
{
    // Host values and changes of the audio copy reach the message copy
    // through the "audio" and then the "ui" queue. The audio thread drains
    // its queue at every block; when it is between blocks (or the host is
    // not processing) it is drained here, waiting a little for the block
    // in progress to end.
    for (int attempt = 0; attempt < flushLockAttempts; ++attempt)
    {
        if (drainAudioQueueIfIdle())
            break;
        // Up to flushLockAttempts tries, 1 ms apart, while a block holds the lock.
        juce::Thread::sleep (1);
    }
    if (uiQueue != nullptr)
        uiQueue->drain();
}

juce::MemoryBlock AudioProcessorBase::writeState()
{
    juce::MemoryBlock block;
    PluginStateTransmitter::WriteRequest request (block, std::shared_ptr<PluginStateBase> (productFactory->createState()));
    request.saveTime = juce::Time::currentTimeMillis();
    transmitter->write (request);
    return block;
}

juce::MemoryBlock AudioProcessorBase::saveState()
{
    if (runsAsMessageThread())
    {
        flushPendingChanges();
        return writeState();
    }

    // Another thread: the message thread flushes and writes while this one
    // waits. When it does not answer in time, the transmitter writes from
    // this thread with the most recent consistent copy it has.
    auto written = std::make_shared<juce::MemoryBlock>();
    // written is shared, so a job that ends after the wait timed out still writes into live
    // memory.
    auto job = [this, written]
    {
        flushPendingChanges();
        *written = writeState();
    };
    if (runOnMessageThread (job))
        return *written;
    return writeState();
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& destination)
{
    const auto document = saveState();
    // Appends, so anything already in destination stays in front of the document.
    destination.append (document.getData(), document.getSize());
}

void AudioProcessorBase::getCurrentProgramStateInformation (juce::MemoryBlock& destination)
{
    getStateInformation (destination);
}

bool AudioProcessorBase::loadState (const void* data, int sizeInBytes)
{
    PluginStateLoader::Request request;
    // A size of zero or less becomes an empty load with null data.
    request.data = sizeInBytes > 0 ? data : nullptr;
    request.size = sizeInBytes > 0 ? sizeInBytes : 0;
    // A load tagged Daw does not update the host's program display through programNameChanged.
    request.requester = LoadingRequester::Daw;
    auto result = transmitter->load (request);
    const bool ok = transmitter->reportResult (result);
    // The audio copy takes the loaded state at its next drain; while the
    // host is not processing, now.
    drainAudioQueueIfIdle();
    return ok;
}

void AudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    // The host may free its chunk when this returns; the load may run later.
    auto chunk = std::make_shared<juce::MemoryBlock>();
    if (data != nullptr && sizeInBytes > 0)
        chunk->append (data, (size_t) sizeInBytes);
    runOnMessageThread ([this, chunk] { loadState (chunk->getData(), (int) chunk->getSize()); });
}

void AudioProcessorBase::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    setStateInformation (data, sizeInBytes);
}
} // namespace lullspan
