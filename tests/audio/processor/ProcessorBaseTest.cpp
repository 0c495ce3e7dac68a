/*
 * Tests AudioProcessorBase through a subclass whose sub-block routine halves the signal and
 * records each call. It covers how host blocks are split, how the transport follows the host,
 * bypass and master volume. It also covers how editor changes reach the audio copy through the
 * queue and timer, what the processor reports to the host, program-name notifications, and saving
 * and loading state. The fixture prepares at 48 kHz and 512 samples with a TestPlayHead that it
 * moves on after each block. An EventLog observes the shared dispatcher.
 */
#include "ProcessorHarness.h"

#include "audio/math/AudioMath.h"
#include "audio/product/ProductFactory.h"
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/events/EventResponder.h"
#include "core/tasks/TaskQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::ProcessorBaseTest
{
namespace
{
using test::TestPlayHead;

// The processor base around a sub-block routine that halves the signal
// and records what it was asked to do.
class RecordingProcessor final : public AudioProcessorBase
{
public:
    // What one call of the routine saw: its start and length within the host block, and the
    // transport position at that moment.
    struct SubBlock
    {
        int offset;
        int length;
        double quarterNotes;
    };

    RecordingProcessor() : AudioProcessorBase (std::make_unique<ProductFactory>()) { postInit(); }

    // The fixed 0.5 gain lets tests tell processed output from the input: bypass expects the input
    // back, and master volume expects 0.5 × volume.
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length) override
    {
        subBlocks.push_back ({ offset, length, getAudioMath().getQuarterNotePosition() });
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch, offset), 0.5f, length);
    }

    std::vector<SubBlock> subBlocks;
};

// Counts the events that reach the shared dispatcher, where the editor
// listens.
struct EventLog : EventResponder
{
    EventLog (AudioProcessorBase& processor)
        : EventResponder (processor.getProductFactory().getService<AbstractEventDispatcher> (ServiceDomain::Shared))
    {
        // Only these four ids are recorded; count tallies how often one arrived.
        for (int id : { EventId::Released, EventId::Prepared, EventId::PlaybackStarted, EventId::PlaybackStopped })
            getDispatcher()->addResponder (this, id);
    }

    void handleEvent (const Event& event) override { ids.push_back (event.id); }

    int count (int id) const { return (int) std::count (ids.begin(), ids.end(), id); }

    std::vector<int> ids;
};

struct ProcessorBaseFixture : ::testing::Test
{
    ProcessorBaseFixture()
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    // Detaches the play head in the destructor body, before the members are destroyed. The play
    // head is declared after the processor and so is destroyed first.
    ~ProcessorBaseFixture() override { processor.setPlayHead (nullptr); }

    // Fills the block with fresh noise and keeps an unprocessed copy in input, then runs the block
    // bypassed or not. Finally it moves the play head on by the block's length, so the next host
    // position matches the extrapolated one.
    void process (int numSamples, bool bypassed = false)
    {
        buffer.setSize (2, numSamples, false, false, true);
        test::fillNoise (buffer, random);
        input.makeCopyOf (buffer);
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        playHead.advance (numSamples, 48000.0);
    }

    void drainUi() { processor.getUiQueue()->drain(); }

    RecordingProcessor processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> buffer, input;
    juce::MidiBuffer midi;
    juce::Random random { 7 };
};

TEST_F (ProcessorBaseFixture, HostBlocksAreCutIntoSubBlocksOfAtMost512)
{
    playHead.playing = true;
    // 1500 samples split as 512 + 512 + 476. Each sub-block starts 512 × 2 / 48000 quarter notes
    // after the last, and the position after the block covers all 1500 samples.
    process (1500);
    ASSERT_EQ (processor.subBlocks.size(), 3u);
    const int expected[][2] = { { 0, 512 }, { 512, 512 }, { 1024, 476 } };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (processor.subBlocks[i].offset, expected[i][0]);
        EXPECT_EQ (processor.subBlocks[i].length, expected[i][1]);
    }
    // The transport moves on after each sub-block.
    EXPECT_NEAR (processor.subBlocks[1].quarterNotes - processor.subBlocks[0].quarterNotes, 512.0 * 2.0 / 48000.0, 1e-12);
    EXPECT_NEAR (processor.subBlocks[2].quarterNotes - processor.subBlocks[1].quarterNotes, 512.0 * 2.0 / 48000.0, 1e-12);
    EXPECT_NEAR (processor.getAudioMath().getQuarterNotePosition(), 1500.0 * 2.0 / 48000.0, 1e-12);

    processor.subBlocks.clear();
    // A block of zero samples does not call the routine at all.
    process (0);
    EXPECT_TRUE (processor.subBlocks.empty());
}

TEST_F (ProcessorBaseFixture, TransportFollowsTheHostAndReportsStartAndStopOnce)
{
    drainUi(); // the fixture's preparation
    // Created after the drain, so the fixture's Prepared event does not reach it.
    EventLog log (processor);
    auto& math = processor.getAudioMath();

    // With no position the defaults stay (tempo 1, stopped); a position without a tempo falls back
    // to 120.
    playHead.hasPosition = false;
    process (512);
    EXPECT_DOUBLE_EQ (math.getTempo(), 1.0);
    EXPECT_FALSE (math.isPlaying());

    playHead.hasPosition = true;
    playHead.hasTempo = false;
    process (512);
    EXPECT_DOUBLE_EQ (math.getTempo(), 120.0);

    playHead.hasTempo = true;
    playHead.bpm = 90.0;
    playHead.playing = true;
    playHead.ppq = 8.0;
    // Four playing blocks at 90 bpm from quarter note 8; the start must be reported once, not once
    // per block.
    for (int i = 0; i < 4; ++i)
        process (512);
    EXPECT_DOUBLE_EQ (math.getTempo(), 90.0);
    EXPECT_TRUE (math.isPlaying());

    // A small disagreement is the host's rounding, a larger one a jump.
    const double extrapolated = math.getQuarterNotePosition();
    // 0.0005 quarter notes is kept as extrapolation, while 0.002 is taken as a jump.
    playHead.ppq = extrapolated + 0.0005;
    process (512);
    EXPECT_DOUBLE_EQ (math.getPositionJump(), 0.0);
    playHead.ppq = math.getQuarterNotePosition() + 0.002;
    process (512);
    EXPECT_NEAR (math.getPositionJump(), 0.002, 1e-9);

    playHead.playing = false;
    for (int i = 0; i < 3; ++i)
        process (512);
    // Events arrive through the UI queue, so they count only after it is drained.
    drainUi();
    EXPECT_EQ (log.count (EventId::PlaybackStarted), 1);
    EXPECT_EQ (log.count (EventId::PlaybackStopped), 1);

    // Releasing and preparing again each send exactly one event.
    processor.releaseResources();
    processor.prepareToPlay (48000.0, 512);
    drainUi();
    EXPECT_EQ (log.count (EventId::Released), 1);
    EXPECT_EQ (log.count (EventId::Prepared), 1);
}

TEST_F (ProcessorBaseFixture, HostBypassPassesTheInputBitExactAndSwitchesBackAtOnce)
{
    playHead.playing = true;
    // The output must equal the input bit for bit.
    process (1500, true);
    EXPECT_TRUE (test::buffersEqual (buffer, input));
    // The routine kept running underneath.
    EXPECT_EQ (processor.subBlocks.size(), 3u);

    // The next block is processed at once: every sample from the first has the routine's 0.5 gain,
    // with no crossfade from the bypassed signal.
    process (700);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), 0.5f * input.getSample (ch, i));
}

TEST_F (ProcessorBaseFixture, MasterVolumeClearsAtZeroAndLeavesTheOutputAtOne)
{
    auto& volume = processor.getAudioState().getMainVolumeState();
    struct Case
    {
        float volume;
        float gain;
    };
    // Output is input × 0.5 from the routine × volume: volume 1 leaves the routine's output as it
    // is, 0 clears it, and 0.5 gives 0.25.
    for (const auto& c : { Case { 1.0f, 0.5f }, Case { 0.0f, 0.0f }, Case { 0.5f, 0.25f } })
    {
        volume.setNormalised (c.volume, StateUpdateContext (StateUpdateContext::audioKind));
        process (600);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 600; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i) * c.gain) << c.volume;
    }
}

TEST_F (ProcessorBaseFixture, EditorChangeReachesTheAudioCopyWithinOneTimerTickAfterRelease)
{
    auto& audioMix = static_cast<PluginState&> (processor.getAudioState()).mix;
    auto& uiMix = static_cast<PluginState&> (processor.getMessageState()).mix;
    process (512);

    // A message-side change does not touch the audio copy by itself; once the processor is
    // released, a timer tick applies it.
    uiMix.setNormalised (0.25f, StateUpdateContext (StateUpdateContext::messageKind));
    EXPECT_FLOAT_EQ (audioMix.getValue(), 1.0f);
    processor.releaseResources();
    processor.timerCallback();
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.25f);

    // While blocks arrive, the timer leaves the queue to the audio thread.
    processor.prepareToPlay (48000.0, 512);
    process (512);
    uiMix.setNormalised (0.5f, StateUpdateContext (StateUpdateContext::messageKind));
    processor.timerCallback();
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.25f);
    // The next block drains the queue and applies 0.5.
    process (512);
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.5f);
}

TEST_F (ProcessorBaseFixture, TimerNeverWaitsForTheAudioThread)
{
    auto& audioMix = static_cast<PluginState&> (processor.getAudioState()).mix;
    auto& uiMix = static_cast<PluginState&> (processor.getMessageState()).mix;
    processor.releaseResources();
    uiMix.setNormalised (0.3f, StateUpdateContext (StateUpdateContext::messageKind));

    // A wrapper holds the callback lock around every block.
    juce::WaitableEvent locked, release;
    // A second thread holds the callback lock until release is signalled. locked.wait makes sure
    // it holds the lock before the timer runs.
    juce::Thread::launch ([&]
                          {
                              const juce::ScopedLock lock (processor.getCallbackLock());
                              locked.signal();
                              release.wait (5000);
                          });
    locked.wait (5000);
    const auto start = juce::Time::getMillisecondCounter();
    // The timer must return within 100 ms without applying the change, rather than wait for the
    // lock.
    processor.timerCallback();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 100u);
    EXPECT_FLOAT_EQ (audioMix.getValue(), 1.0f);
    release.signal();
    // Gives the thread time to drop the lock before the timer tries again.
    juce::Thread::sleep (20);
    processor.releaseResources();
    processor.timerCallback();
    EXPECT_FLOAT_EQ (audioMix.getValue(), 0.3f);
}

TEST_F (ProcessorBaseFixture, DescribesItselfToTheHost)
{
    // An infinite tail, one program, no MIDI, no bypass parameter, no latency and no editor.
    EXPECT_EQ (processor.getName(), "Lullspan");
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.hasEditor());
}

// Counts the host's program-display updates.
struct ProgramChangeCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    // Counts only changes flagged as program changes; parameter changes are ignored.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        programChanges += details.programChanged ? 1 : 0;
    }

    int programChanges = 0;
};

TEST_F (ProcessorBaseFixture, ProgramNameChangesTellTheHostUnlessTheHostOrItsOwnLoadMadeThem)
{
    ProgramChangeCounter counter;
    processor.addListener (&counter);
    auto& name = processor.getMessageState().metaData.programName;

    EXPECT_EQ (processor.getProgramName (0), "Init");
    // A name set on the message copy tells the host once; a name the host sets, even twice, does
    // not.
    name.setValue ("Bright", StateUpdateContext (StateUpdateContext::messageKind));
    EXPECT_EQ (counter.programChanges, 1);
    EXPECT_EQ (processor.getProgramName (0), "Bright");

    processor.changeProgramName (0, "Host name");
    EXPECT_EQ (counter.programChanges, 1);
    EXPECT_EQ (processor.getProgramName (0), "Host name");
    processor.changeProgramName (0, "Host name");
    EXPECT_EQ (counter.programChanges, 1);

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);

    struct Case
    {
        LoadingRequester requester;
        int notifications;
    };
    // Loads of the saved chunk tell the host when the requester is the preset manager or unknown.
    // They do not for the default requester or the host's own load.
    for (const auto& c : { Case { LoadingRequester::Default, 0 }, Case { LoadingRequester::Daw, 0 },
                           Case { LoadingRequester::PresetManager, 1 }, Case { LoadingRequester::Unknown, 1 } })
    {
        counter.programChanges = 0;
        auto& transmitter = *processor.getProductFactory().getService<PluginStateTransmitter> (ServiceDomain::Shared);
        // The load goes through the shared transmitter so the requester can be chosen, and
        // reportResult must accept the result.
        PluginStateLoader::Request request;
        request.data = chunk.getData();
        request.size = (int32_t) chunk.getSize();
        request.requester = c.requester;
        auto result = transmitter.load (request);
        ASSERT_TRUE (transmitter.reportResult (result));
        EXPECT_EQ (counter.programChanges, c.notifications) << (int) c.requester;
    }
    processor.removeListener (&counter);
}

TEST_F (ProcessorBaseFixture, StateRoundTripKeepsChangesStillOnTheirWay)
{
    auto& audioState = static_cast<PluginState&> (processor.getAudioState());
    // Host automation applied on the audio side, not yet in the message copy.
    audioState.mix.setNormalised (0.35f, StateUpdateContext (StateUpdateContext::audioKind));
    auto& uiState = static_cast<PluginState&> (processor.getMessageState());
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 1.0f);

    juce::MemoryBlock chunk;
    // Saving first brings the audio-side change into the message copy, so the chunk holds 0.35.
    processor.getStateInformation (chunk);
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 0.35f);

    RecordingProcessor other;
    // A second processor loads the chunk, and setStateInformation marks the load as made by the
    // host.
    other.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_FLOAT_EQ (static_cast<PluginState&> (other.getMessageState()).mix.getValue(), 0.35f);
    // Not processing: the audio copy follows at once.
    EXPECT_FLOAT_EQ (static_cast<PluginState&> (other.getAudioState()).mix.getValue(), 0.35f);
    EXPECT_EQ (other.getMessageState().metaData.requester.getValue(), LoadingRequester::Daw);
}

TEST_F (ProcessorBaseFixture, DamagedChunksLeaveTheStateAndReportAnError)
{
    auto& uiState = static_cast<PluginState&> (processor.getMessageState());
    uiState.mix.setNormalised (0.6f, StateUpdateContext (StateUpdateContext::messageKind));
    // Errors wait in the shared event factory until an editor shows them.
    auto& errors = *static_cast<CollectingEventFactory*> (
        processor.getProductFactory().getService<EventFactory> (ServiceDomain::Shared));
    const int heldBefore = errors.getHeldCount();

    // Two damaged chunks: each leaves mix at 0.6 and adds one held error.
    const char garbage[] = "#zip#\0this is no zlib stream at all";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 0.6f);
    const char foreign[] = "\x02\x00\x00\x00 not a state of this product";
    processor.setStateInformation (foreign, (int) sizeof (foreign));
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 0.6f);
    EXPECT_EQ (errors.getHeldCount(), heldBefore + 2);

    // An empty chunk is the state with its construction values.
    processor.setStateInformation (nullptr, -5);
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 1.0f);
}

} // namespace
} // namespace lullspan::ProcessorBaseTest
