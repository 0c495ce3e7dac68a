/*
 * Tests a session run, which restores a state file, applies parameter assignments, renders, then
 * saves state, in that order. The probe's calls log shows the order. A hook that logs each time
 * the message thread is let run is part of that order. A failure loading state or applying a
 * parameter must end the run before any block is rendered and before state is saved. A last test
 * checks that an empty state chunk is written as an empty file and loads back as a zero-size
 * chunk.
 */
#include "ProbeProcessor.h"
#include "host/core/Session.h"
#include "host/core/SignalGenerator.h"
#include "host/core/StateFile.h"

#include <gtest/gtest.h>

namespace lullspan::host::SessionTestCases
{
namespace
{
using testing::ProbeProcessor;

class SessionTest : public ::testing::Test
{
protected:
    // The temporary file is removed with the fixture. The input is 0.1 s of a 1 kHz stereo sine.
    juce::TemporaryFile stateFile{ ".state" };
    const juce::AudioBuffer<float> input =
        generateSignal({ SignalSpec::Kind::sine, 1000.0 }, 2, 4800, 48000.0);
    juce::AudioBuffer<float> output;
};

TEST_F(SessionTest, RestoresStateThenAppliesParametersThenSavesAfterRendering)
{
    {
        // The saved file holds Gain 0.2 and Mode 2. The assignment then changes Gain only.
        ProbeProcessor saved;
        *saved.gain = 0.2f;
        *saved.mode = 2;
        ASSERT_TRUE(saveStateChunk(saved, stateFile.getFile()).wasOk());
    }

    ProbeProcessor probe;
    SessionRequest request;
    request.loadStateFrom = stateFile.getFile();
    request.parameters = { { "Gain", "0.5" } };
    const auto savedAfter = stateFile.getFile().getSiblingFile(stateFile.getFile().getFileName() + ".after");
    request.saveStateTo = savedAfter;
    request.letMessageThreadRun = [&probe] { probe.calls.push_back("message thread"); };
    ASSERT_TRUE(runSession(probe, input, request, output).wasOk());

    // The message thread is let run after restoring state and again after rendering, before state
    // is saved.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{ "setState", "message thread", "prepare", "release",
                                                       "message thread", "getState" }));
    // The restored Mode stays; the Gain given on the command line wins.
    EXPECT_EQ(probe.mode->getIndex(), 2);
    // At 48 kHz, sample 12 is a quarter cycle of 1 kHz, a sine peak, so the check cannot pass on
    // silence.
    EXPECT_FLOAT_EQ(output.getSample(0, 12), input.getSample(0, 12) * 0.5f);

    ProbeProcessor reloaded;
    ASSERT_TRUE(loadStateChunk(reloaded, savedAfter).wasOk());
    EXPECT_FLOAT_EQ(reloaded.gain->get(), 0.5f);
    EXPECT_EQ(reloaded.mode->getIndex(), 2);
    // The ".after" file is not a TemporaryFile, so it has to be deleted here.
    savedAfter.deleteFile();
}

TEST_F(SessionTest, StopsBeforeRenderingWhenTheStateOrAParameterCannotBeSet)
{
    struct Case
    {
        const char* name;
        SessionRequest request;
        const char* messagePart;
    };
    SessionRequest missingState, unknownParameter;
    missingState.loadStateFrom = stateFile.getFile().getSiblingFile("no-such-state");
    // Gain is valid and Volume is not. saveStateTo is set so the case shows that saving is skipped
    // after the failure.
    unknownParameter.parameters = { { "Gain", "0.5" }, { "Volume", "0.5" } };
    unknownParameter.saveStateTo = stateFile.getFile();
    const Case cases[] = {
        { "missing state file", missingState, "no such file" },
        { "unknown parameter", unknownParameter, "unknown parameter \"Volume\"" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeProcessor probe;
        const auto result = runSession(probe, input, c.request, output);
        ASSERT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains(c.messagePart)) << result.getErrorMessage();
        EXPECT_TRUE(probe.blocks.empty());
        // No getState call means no state was saved.
        EXPECT_TRUE(std::find(probe.calls.begin(), probe.calls.end(), "getState") == probe.calls.end());
    }
}

TEST(StateFile, AnEmptyChunkIsSavedAsAnEmptyFileAndLoadsBack)
{
    ProbeProcessor stateless;
    stateless.writesNoState = true;
    juce::TemporaryFile file;
    // Filling the file first shows that saving an empty chunk replaces and truncates what was
    // there.
    ASSERT_TRUE(file.getFile().replaceWithText("an older, longer state"));

    ASSERT_TRUE(saveStateChunk(stateless, file.getFile()).wasOk());
    EXPECT_TRUE(file.getFile().existsAsFile());
    EXPECT_EQ(file.getFile().getSize(), 0);

    ProbeProcessor reloaded;
    ASSERT_TRUE(loadStateChunk(reloaded, file.getFile()).wasOk());
    // Loading an empty file still calls setStateInformation, with a size of 0.
    EXPECT_EQ(reloaded.calls, (std::vector<std::string>{ "setState" }));
    EXPECT_EQ(reloaded.lastStateSize, 0);
}

} // namespace
} // namespace lullspan::host::SessionTestCases
