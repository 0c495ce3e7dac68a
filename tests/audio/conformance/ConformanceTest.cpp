// What plug-in validators check, run against the product's processor:
// every common sample rate and block size with a moving transport, fast
// automation, parameter texts, and state round trips.

#include "ConformanceHarness.h"

#include "audio/bridge/DawParameter.h"

#include <gtest/gtest.h>

namespace lullspan::ConformanceTest
{
namespace
{
using test::HostSession;

// The same ten slots that HostSession::randomiseParameters sets.
const int namedSlots[] = { 4, 8, 12, 16, 17, 20, 24, 25, 26, 28 };

struct RateAndBlock
{
    double rate;
    int block;
};

// Four rates times eight block sizes gives 32 cases. The sizes include 1, the odd 441, sizes
// either side of 512, and 4096.
std::vector<RateAndBlock> rateAndBlockMatrix()
{
    std::vector<RateAndBlock> cases;
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int block : { 1, 64, 441, 511, 512, 513, 1024, 4096 })
            cases.push_back ({ rate, block });
    return cases;
}

class ConformanceRatesAndBlocks : public ::testing::TestWithParam<RateAndBlock>
{
};

// Noise with a transport that starts, jumps, changes tempo and stops: the
// output stays finite and free of denormals, and it is not silent.
TEST_P (ConformanceRatesAndBlocks, OutputStaysFiniteWithAMovingTransport)
{
    const auto [rate, block] = GetParam();
    // The session is prepared with the case's block size as its maximum block.
    HostSession session (rate, block);
    session.processor->getParameters()[8]->setValue (5.0f / 9.0f); // 1 Bar
    session.processor->getParameters()[12]->setValue (0.5f);       // 2x
    session.processor->getParameters()[24]->setValue (0.25f);
    session.processor->getParameters()[25]->setValue (0.75f);

    // A second of audio (a quarter at one sample per block).
    const int total = (int) rate / (block == 1 ? 4 : 1);
    int bad = 0;
    double energy = 0.0;
    for (int done = 0; done < total; done += block)
    {
        const double seconds = done / rate;
        auto& head = session.playHead;
        // The transport plays from 0.05 s to 0.85 s. The jump and the tempo change each fire in
        // exactly one block, the one starting within a block length after 0.4 s or 0.6 s. At 48
        // kHz with 512-sample blocks, the jump lands in the block starting at sample 19456.
        head.playing = seconds >= 0.05 && seconds < 0.85;
        if (seconds >= 0.4 && seconds < 0.4 + block / rate)
            head.ppq += 7.25; // a jump
        if (seconds >= 0.6 && seconds < 0.6 + block / rate)
            head.bpm = 173.0;
        // The last block is cut to fit: 48000 samples in blocks of 441 give 108 full blocks and a
        // final block of 372.
        bad += session.process (std::min (block, total - done));
        for (int ch = 0; ch < 2; ++ch)
            energy += session.buffer.getRMSLevel (ch, 0, session.buffer.getNumSamples());
    }
    EXPECT_EQ (bad, 0);
    EXPECT_GT (energy, 0.0);
}

INSTANTIATE_TEST_SUITE_P (Conformance, ConformanceRatesAndBlocks, ::testing::ValuesIn (rateAndBlockMatrix()),
                          [] (const auto& paramInfo)
                          {
                              // Names each case by rate and block, for example "44100Hz_441".
                              return std::to_string ((int) paramInfo.param.rate) + "Hz_" + std::to_string (paramInfo.param.block);
                          });

TEST (Conformance, AutomationEvery32SamplesKeepsTheOutputFiniteAndLandsOnTheLastValue)
{
    HostSession session (48000.0, 512);
    session.playHead.playing = true;
    int bad = 0;
    // 3000 blocks of 32 samples make 96000 samples. A drain every 75 blocks happens once per 2400
    // samples, which is 50 ms.
    for (int block = 0; block < 3000; ++block) // two seconds
    {
        session.randomiseParameters();
        bad += session.process (32);
        if (block % 75 == 0)
            session.runMessageThread();
    }
    EXPECT_EQ (bad, 0);

    const float last = 0.37f;
    // One more block and one drain must carry the last value into both the audio state and the
    // message state.
    session.processor->getParameters()[28]->setValue (last);
    session.process (32);
    session.runMessageThread();
    EXPECT_FLOAT_EQ (session.processor->getState().mix.getValue(), last);
    EXPECT_FLOAT_EQ (static_cast<PluginState&> (session.processor->getMessageState()).mix.getValue(), last);
}

TEST (Conformance, ParameterValuesStayInRangeAndTheirTextsMapBack)
{
    // A processor that has never been prepared still reads back each value exactly, and its text
    // maps back to within 0.005.
    AudioProcessor processor;
    juce::Random random (11);
    for (auto* parameter : processor.getParameters())
    {
        SCOPED_TRACE (parameter->getName (100).toStdString());
        EXPECT_GE (parameter->getDefaultValue(), 0.0f);
        EXPECT_LE (parameter->getDefaultValue(), 1.0f);
        EXPECT_FALSE (parameter->getName (100).isEmpty());
        for (int i = 0; i < 50; ++i)
        {
            const float v = random.nextFloat();
            parameter->setValue (v);
            EXPECT_FLOAT_EQ (parameter->getValue(), v);
            const auto text = parameter->getText (v, 1024);
            EXPECT_NEAR (parameter->getValueForText (text), v, 0.005f) << text;
        }
        // Values outside the range, NaN and infinity must all leave the value within 0 to 1.
        for (float hostile : { -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            parameter->setValue (hostile);
            EXPECT_GE (parameter->getValue(), 0.0f);
            EXPECT_LE (parameter->getValue(), 1.0f);
        }
    }
}

TEST (Conformance, StateRestoredIntoAFreshInstanceSavesTheSameDocument)
{
    HostSession session;
    session.playHead.playing = true;
    session.randomiseParameters();
    for (int i = 0; i < 20; ++i)
        session.process (512);
    session.processor->changeProgramName (0, "Round trip");

    juce::MemoryBlock first;
    session.processor->getStateInformation (first);
    ASSERT_GT (first.getSize(), 6u);

    AudioProcessor fresh;
    fresh.setStateInformation (first.getData(), (int) first.getSize());
    juce::MemoryBlock second;
    fresh.getStateInformation (second);

    // The save time is removed before comparing, since it is the only part expected to differ
    // between the two documents.
    const auto a = test::withoutSaveTime (first);
    const auto b = test::withoutSaveTime (second);
    EXPECT_GT (a.getSize(), 0u);
    EXPECT_TRUE (a == b);
    EXPECT_TRUE (test::decodeChunk (first).hasProperty ("timestamp"));
    EXPECT_EQ (fresh.getProgramName (0), "Round trip");
    // Each parameter reports its state's value: stepped ones the value of
    // the step the host's value fell in.
    for (int slot : namedSlots)
        EXPECT_FLOAT_EQ (fresh.getParameters()[slot]->getValue(),
                         static_cast<DawParameter*> (session.processor->getParameters()[slot])->getStateValue())
            << slot;
}

TEST (Conformance, PrepareReleaseCyclesAndOddCallsAreHarmless)
{
    HostSession session (44100.0, 256);
    auto& processor = *session.processor;
    juce::AudioBuffer<float> empty (2, 0);
    // Rates and block size change between cycles, and one rate repeats. A zero-sample block and a
    // reset must also leave the output clean.
    for (double rate : { 22050.0, 192000.0, 48000.0, 48000.0 })
    {
        processor.releaseResources();
        processor.prepareToPlay (rate, 333);
        session.sampleRate = rate;
        EXPECT_EQ (session.process (333), 0);
        processor.processBlock (empty, session.midi);
        processor.reset();
        EXPECT_EQ (session.process (17), 0);
    }
    // Without a play head.
    processor.setPlayHead (nullptr);
    EXPECT_EQ (session.process (100), 0);
    processor.setPlayHead (&session.playHead);

    processor.setCurrentProgram (0);
    // Program 5 is out of range, and the current program stays 0.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.createEditor(), nullptr);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST (Conformance, MonoBusesProcessToo)
{
    // A single channel in the session's buffer.
    HostSession session (48000.0, 512, 1);
    session.playHead.playing = true;
    session.randomiseParameters();
    int bad = 0;
    for (int i = 0; i < 100; ++i)
        bad += session.process (512);
    EXPECT_EQ (bad, 0);
    EXPECT_EQ (session.buffer.getNumChannels(), 1);
}
} // namespace
} // namespace lullspan::ConformanceTest
