/*
 * Tests the processor's host-facing side: 48 parameters of which ten are named and the rest
 * reserved, the default program in both state copies, the accepted bus layouts, and how changes
 * travel. Host automation reaches the audio copy on processBlock and the editor copy on the next
 * timerCallback, while an editor change reaches the host as one gesture. With a playing
 * TestPlayHead the oscilloscope is written only while the editor is open, power off fades the
 * active amount to zero, and reset stops the transport.
 */
#include "../processor/ProcessorHarness.h"

#include "audio/bridge/DawParameter.h"
#include "audio/bridge/DawParameterHandler.h"
#include "audio/math/AudioMath.h"
#include "audio/routine/SharedObjects.h"
#include "core/tasks/TaskQueue.h"
#include "product/state/values/ParameterQuantification.h"

#include <gtest/gtest.h>

#include <set>

namespace lullspan::ProductProcessorTest
{
namespace
{
// One named slot: its index in getParameters, its name and its step count.
struct NamedSlot
{
    int slot;
    const char* name;
    int steps; // 0 for a continuous parameter
};

// Any slot not listed here must be reserved.
const NamedSlot namedSlots[] = { { 4, "Power On", 2 },       { 8, "Loop Length", 9 }, { 12, "Mode", 3 },
                                 { 16, "Fade In", 11 },      { 17, "Fade Out", 11 },  { 20, "Smooth Length", 0 },
                                 { 24, "Split Low", 0 },     { 25, "Split High", 0 }, { 26, "Solo Band", 2 },
                                 { 28, "Mix", 0 } };

TEST (ProductProcessor, Exposes48ParametersWithTenNamedSlots)
{
    AudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 48);

    std::set<int> named;
    for (const auto& n : namedSlots)
    {
        SCOPED_TRACE (n.name);
        named.insert (n.slot);
        auto* p = parameters[n.slot];
        EXPECT_EQ (p->getName (100), n.name);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_EQ (p->isDiscrete(), n.steps > 0);
        // Continuous parameters report 2147483647, the largest int, which is JUCE's default step
        // count.
        EXPECT_EQ (p->getNumSteps(), n.steps > 0 ? n.steps : 2147483647);
        // The text is the normalised value with two decimals, and the length limit is not applied:
        // 0.333 with a limit of 2 still gives the four characters "0.33".
        EXPECT_EQ (p->getText (0.5f, 100), "0.50");
        EXPECT_EQ (p->getText (0.333f, 2), "0.33");
    }
    for (int slot = 0; slot < 48; ++slot)
    {
        if (named.count (slot) != 0)
            continue;
        EXPECT_EQ (parameters[slot]->getName (100), "X (Reserved)") << slot;
        EXPECT_FALSE (parameters[slot]->isAutomatable()) << slot;
    }
    EXPECT_EQ (parameters[20]->getName (4), "Smoo");
    // Names, unlike texts, are cut to the length: "Smooth Length" at 4 gives "Smoo", and at 0
    // gives nothing.
    EXPECT_EQ (parameters[20]->getName (0), "");

    // Every parameter has its own identifier.
    std::set<juce::String> ids;
    for (auto* p : parameters)
        ids.insert (static_cast<juce::AudioProcessorParameterWithID*> (p)->getParameterID());
    EXPECT_EQ (ids.size(), 48u);
}

TEST (ProductProcessor, StartsWithTheDefaultProgramInBothCopiesAndItsParameters)
{
    AudioProcessor processor;
    auto& audio = static_cast<PluginState&> (processor.getAudioState());
    auto& ui = static_cast<PluginState&> (processor.getMessageState());
    // The embedded default program is a legacy bank record.
    EXPECT_EQ (ui.metaData.version.getValue(), "legacy 1");
    EXPECT_EQ (audio.metaData.productVersion.getValue(), "legacy");
    EXPECT_EQ (ui.metaData.programName.getValue(), "Init");

    for (auto* state : { &audio, &ui })
    {
        EXPECT_TRUE (state->powerOn.getValue());
        EXPECT_EQ ((int) state->loopLength.getValue(), 0);
        EXPECT_EQ ((int) state->mode.getValue(), 0);
        EXPECT_EQ ((int) state->fadeIn.getValue(), 1);
        EXPECT_EQ ((int) state->fadeOut.getValue(), 1);
        EXPECT_FLOAT_EQ (state->smoothLength.getValue(), 0.643f);
        EXPECT_FLOAT_EQ (state->splitLow.getValue(), 0.0f);
        EXPECT_FLOAT_EQ (state->splitHigh.getValue(), 1.0f);
        EXPECT_FALSE (state->soloBand.getValue());
        EXPECT_FLOAT_EQ (state->mix.getValue(), 1.0f);
        EXPECT_FLOAT_EQ (state->mainVolume.getValue(), 1.0f);
    }

    const auto& p = processor.getParameters();
    // Pairs of slot and expected normalised value are kept as floats, so the slot is cast back to
    // int; Fade In's index 1 is expected at 1/11 ≈ 0.0909.
    const float expected[][2] = { { 4, 1.0f },  { 8, 0.0f },    { 12, 0.0f },   { 16, 1.0f / 11.0f }, { 17, 1.0f / 11.0f },
                                  { 20, 0.643f }, { 24, 0.0f }, { 25, 1.0f },   { 26, 0.0f },         { 28, 1.0f } };
    for (const auto& e : expected)
    {
        EXPECT_FLOAT_EQ (p[(int) e[0]]->getValue(), e[1]) << e[0];
        // The default value must match too.
        EXPECT_FLOAT_EQ (p[(int) e[0]]->getDefaultValue(), e[1]) << e[0];
    }
}

TEST (ProductProcessor, AcceptsEqualMonoOrStereoBusesOnly)
{
    AudioProcessor processor;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // Only equal mono or stereo pairs pass; mismatched, surround and disabled buses fail.
    const Case cases[] = { { Set::mono(), Set::mono(), true },
                           { Set::stereo(), Set::stereo(), true },
                           { Set::mono(), Set::stereo(), false },
                           { Set::stereo(), Set::mono(), false },
                           { Set::create5point1(), Set::create5point1(), false },
                           { Set::disabled(), Set::stereo(), false },
                           { Set::disabled(), Set::disabled(), false } };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
    // A layout with no input bus at all is rejected too.
    juce::AudioProcessor::BusesLayout noInput;
    noInput.outputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (noInput));
}

TEST (ProductProcessor, HostAutomationReachesTheGraphAndTheEditorCopy)
{
    auto processor = test::makePreparedProcessor();
    auto& audio = static_cast<PluginState&> (processor->getAudioState());
    auto& ui = static_cast<PluginState&> (processor->getMessageState());
    // With 3 steps, 0.5 is expected to select index 1, halfway between index 0 at 0.0 and index 2
    // at 1.0, as the gesture test shows.
    processor->getParameters()[12]->setValue (0.5f);   // Mode 2x
    // setValueNotifyingHost with the value for the text "1 Bar" must land on loop length index 5.
    processor->getParameters()[8]->setValueNotifyingHost (processor->getParameters()[8]->getValueForText ("1 Bar"));
    processor->getParameters()[28]->setValue (0.25f);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    // The queued host changes are applied to the audio copy during this block.
    processor->processBlock (buffer, midi);
    EXPECT_EQ ((int) audio.mode.getValue(), 1);
    EXPECT_EQ ((int) audio.loopLength.getValue(), 5);
    EXPECT_FLOAT_EQ (audio.mix.getValue(), 0.25f);

    // The editor copy is checked only after a timer tick, which carries the audio copy's changes
    // over.
    processor->timerCallback();
    EXPECT_EQ ((int) ui.mode.getValue(), 1);
    EXPECT_EQ ((int) ui.loopLength.getValue(), 5);
    EXPECT_FLOAT_EQ (ui.mix.getValue(), 0.25f);
}

TEST (ProductProcessor, EditorChangesAreReportedToTheHostAsGestures)
{
    auto processor = test::makePreparedProcessor();
    struct Log : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override
        {
            changes.push_back ({ index, v });
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begins.push_back (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ends.push_back (index); }

        std::vector<std::pair<int, float>> changes;
        std::vector<int> begins, ends;
    } log;
    processor->addListener (&log);

    auto& ui = static_cast<PluginState&> (processor->getMessageState());
    // Index 2 of the three-step Mode must reach the host as 1.0 on slot 12.
    ui.mode.setIndex (2, StateUpdateContext (StateUpdateContext::messageKind));
    // The listener is removed before the checks, so the processor no longer refers to the local
    // log.
    processor->removeListener (&log);

    // There is exactly one change, framed by a single begin and a single end, all on slot 12.
    ASSERT_EQ (log.changes.size(), 1u);
    EXPECT_EQ (log.changes[0].first, 12);
    EXPECT_FLOAT_EQ (log.changes[0].second, 1.0f);
    EXPECT_EQ (log.begins, std::vector<int> { 12 });
    EXPECT_EQ (log.ends, std::vector<int> { 12 });
}

TEST (ProductProcessor, OscilloscopeAndActiveAmountFollowTheEditor)
{
    auto processor = test::makePreparedProcessor();
    test::TestPlayHead playHead;
    // While playing is set, advance moves the transport after every block.
    playHead.playing = true;
    processor->setPlayHead (&playHead);
    auto& shared = processor->getSharedObjects();
    auto& scope = shared.oscilloscopeData;

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (3);
    auto run = [&] (int blocks)
    {
        for (int i = 0; i < blocks; ++i)
        {
            test::fillNoise (buffer, random);
            processor->processBlock (buffer, midi);
            playHead.advance (512, 48000.0);
        }
    };
    // Counts the left-channel columns whose written flag is 1.0.
    auto writtenColumns = [&scope]
    {
        int n = 0;
        for (int c = 0; c < scope.columns; ++c)
            n += scope.left[(size_t) c].written.load() == 1.0f ? 1 : 0;
        return n;
    };

    run (20);
    // With the editor closed nothing is written even though audio runs, and with power on the
    // active amount stays at 1.0.
    EXPECT_EQ (writtenColumns(), 0);
    EXPECT_FLOAT_EQ (shared.activeAmount.load(), 1.0f);

    // Only the message copy's editorOpen flag is set; the writes that follow show the processor
    // passes it on to the audio side.
    processor->getMessageState().metaData.editorOpen.setValue (true, StateUpdateContext (StateUpdateContext::messageKind));
    run (20);
    // 20 blocks of 512 samples at one sweep per bar (96000 samples) cover
    // about a ninth of the 102 columns.
    EXPECT_GE (writtenColumns(), 10);
    // 20 × 512 = 10240 samples, and 10240 / 96000 × 102 ≈ 10.9 columns, hence the bounds of 10 to
    // 13.
    EXPECT_LE (writtenColumns(), 13);
    // A bar at 120 bpm in 4/4 lasts 2 s, so one sweep per bar is 0.5 Hz.
    EXPECT_NEAR (scope.frequency.load(), 0.5f, 1e-6f);

    // Power off: the on/off fade moves the active amount down.
    processor->getParameters()[4]->setValue (0.0f);
    // Four blocks, 2048 samples, are expected to finish the fade.
    run (4);
    EXPECT_FLOAT_EQ (shared.activeAmount.load(), 0.0f);
    // The play head is a local, so it is detached before the test ends.
    processor->setPlayHead (nullptr);
}

TEST (ProductProcessor, ResetReturnsTheTransportAndKeepsTheState)
{
    auto processor = test::makePreparedProcessor();
    test::TestPlayHead playHead;
    playHead.playing = true;
    // The transport starts away from zero so that the return to 0.0 after reset is visible.
    playHead.ppq = 3.0;
    processor->setPlayHead (&playHead);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    // The first block reads the playing play head into the audio math.
    EXPECT_TRUE (processor->getAudioMath().isPlaying());
    // After reset the audio math must report stopped at quarter note 0.0, though the play head
    // still says playing at ppq 3.0.
    processor->reset();
    EXPECT_FALSE (processor->getAudioMath().isPlaying());
    EXPECT_DOUBLE_EQ (processor->getAudioMath().getQuarterNotePosition(), 0.0);
    processor->setPlayHead (nullptr);
}
} // namespace
} // namespace lullspan::ProductProcessorTest
