#include "audio/routine/ProductGraph.h"
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/HostTransport.h"
#include "testkit/TestStates.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lullspan::test::ProductGraphTest
{
namespace
{
constexpr double pi = 3.141592653589793;

struct GraphRig
{
    explicit GraphRig (double sampleRate = 48000.0)
        : context (sampleRate),
          ports (std::make_unique<AllPorts> (states.mix, states.splitLow, states.splitHigh)),
          smoothers (context.provider),
          graph (context.provider, *ports, states.graphStates(), &smoothers, &shared, 1 << 16)
    {
        addSmoothedPorts (smoothers, *ports);
    }

    // One host block of a sine through the graph, in sub-blocks of 512.
    void block (juce::AudioBuffer<float>& buffer, bool playing, double tempo = 120.0, int inputs = 2, int outputs = 2)
    {
        const int n = buffer.getNumSamples();
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, (float) ((c == 0 ? 0.5 : -0.25) * std::sin (2.0 * pi * 220.0 * (double) (sample + i) / 48000.0)));
        transport.beginBlock (n, playing, tempo);
        for (int offset = 0; offset < n; offset += 512)
        {
            const int length = std::min (512, n - offset);
            graph.processSubBlock (buffer, offset, length, inputs, outputs);
            transport.endSubBlock (length);
        }
        sample += n;
    }

    AudioTestContext context;
    HostTransport transport { context.audioMath };
    TestStates states;
    SharedObjects shared;
    std::unique_ptr<AllPorts> ports;
    ValueSmootherProcessor smoothers;
    ProductGraph graph;
    long long sample = 0;
};

TEST (ProductGraph, PortsStartAsTheRoutineExpects)
{
    GraphRig rig;
    EXPECT_TRUE (rig.ports->main.perSample);
    EXPECT_TRUE (rig.ports->sideChain.isConstant());
    EXPECT_EQ (rig.ports->sideChain.left[0], 0.0f);
    EXPECT_TRUE (rig.ports->fade.isConstant());
    EXPECT_EQ (rig.ports->fade.first(), 1.0f);
    EXPECT_EQ (rig.ports->mix.state, &rig.states.mix);
}

TEST (ProductGraph, StoppedHostPassesTheInputAndTheFadeStandsStill)
{
    GraphRig rig;
    juce::AudioBuffer<float> buffer (2, 1500);
    rig.block (buffer, true); // first playing block: fade starts at power on
    rig.states.powerOn.setValue (false);

    juce::AudioBuffer<float> reference (2, 1500);
    // The first stopped samples blend from the mix to the input.
    const int ramp = (int) (TransportGate::rampSeconds * 48000.0);
    for (int b = 0; b < 3; ++b)
    {
        rig.block (buffer, false);
        GraphRig fresh;
        fresh.sample = rig.sample - 1500;
        fresh.block (reference, false);
        for (int i = b == 0 ? ramp : 0; i < 1500; ++i)
            ASSERT_EQ (buffer.getSample (0, i), reference.getSample (0, i)) << i;
        EXPECT_EQ (rig.ports->fade.first(), 1.0f);
        EXPECT_TRUE (rig.ports->fade.isConstant());
    }
    // Unity mix while stopped: the output is the input itself.
    const float expected = (float) (0.5 * std::sin (2.0 * pi * 220.0 * (double) (rig.sample - 1) / 48000.0));
    EXPECT_EQ (buffer.getSample (0, 1499), expected);

    // The ramp starts with the first playing sub-block.
    rig.block (buffer, true);
    EXPECT_FALSE (rig.ports->fade.isConstant() && rig.ports->fade.first() == 1.0f);
    EXPECT_LT (rig.shared.activeAmount, 1.0f);
}

// Dry and wet are the same signal while stopped; their equal-power mix
// would lift it (by 3 dB at 0.5). The output is the input itself instead,
// also with the band split and solo set.
TEST (ProductGraph, StoppedHostPassesTheInputExactlyAtEveryMix)
{
    for (float mix : { 0.0f, 0.25f, 0.5f, 1.0f })
    {
        for (bool split : { false, true })
        {
            GraphRig rig;
            rig.states.mix.setValue (mix);
            if (split)
            {
                rig.states.splitLow.setValue (0.3f);
                rig.states.splitHigh.setValue (0.7f);
                rig.states.soloBand.setValue (true);
            }
            rig.smoothers.reset();
            juce::AudioBuffer<float> buffer (2, 1300);
            for (int b = 0; b < 3; ++b)
            {
                const long long first = rig.sample;
                rig.block (buffer, false);
                for (int i = 0; i < 1300; ++i)
                {
                    const double t = 2.0 * pi * 220.0 * (double) (first + i) / 48000.0;
                    ASSERT_EQ (buffer.getSample (0, i), (float) (0.5 * std::sin (t))) << mix << " " << split << " " << i;
                    ASSERT_EQ (buffer.getSample (1, i), (float) (-0.25 * std::sin (t))) << mix << " " << split << " " << i;
                }
            }
        }
    }
}

// Starting and stopping move between the input and the playing mix along a
// short linear ramp. A steady input shows it: the playing mix at 0.5 lifts
// it by 3 dB (dry and replay are the same), stopped it is the input, and in
// between no sample jumps. Switching at once would jump by 40 % of the input.
TEST (ProductGraph, StartAndStopRampBetweenTheInputAndTheMix)
{
    GraphRig rig;
    rig.states.mix.setValue (0.5f);
    rig.states.smoothLength.setValue (0.5f); // hard restarts: a steady replay stays steady
    rig.smoothers.reset();

    constexpr float level = 0.5f;
    const float lifted = level * (std::cos (0.78539816f) + std::sin (0.78539816f));
    const int ramp = (int) (TransportGate::rampSeconds * 48000.0);
    std::vector<float> out;
    // Each start is on a cycle boundary, where the replay begins with the
    // input itself; elsewhere it would begin with silence, a change of the
    // effect's own that the mix only passes on.
    const auto play = [&] (bool playing, int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 480);
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), level, 480);
            if (playing && b == 0)
                rig.transport.beginBlock (480, playing, 120.0, std::ceil (rig.context.audioMath.getQuarterNotePosition()));
            else
                rig.transport.beginBlock (480, playing, 120.0);
            rig.graph.processSubBlock (buffer, 0, 480, 2, 2);
            rig.transport.endSubBlock (480);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 480);
        }
    };

    play (false, 2);
    play (true, 20);
    play (false, 3);
    play (true, 3);
    ASSERT_EQ (out.size(), 28u * 480u);

    float largestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i)
        largestStep = std::max (largestStep, std::abs (out[i] - out[i - 1]));
    EXPECT_LT (largestStep, 0.01f);

    for (size_t i = 0; i < 960; ++i)
        ASSERT_EQ (out[i], level) << i;
    // Halfway through the ramp in, then the lifted level.
    EXPECT_GT (out[960 + (size_t) ramp / 2], level + 0.02f);
    EXPECT_LT (out[960 + (size_t) ramp / 2], lifted - 0.02f);
    for (size_t i = 960 + 960; i < 22 * 480; ++i)
        ASSERT_NEAR (out[i], lifted, 2e-3f) << i;
    // Stopped again: the input exactly, once the ramp out is over.
    for (size_t i = 22 * 480 + (size_t) ramp; i < 25 * 480; ++i)
        ASSERT_EQ (out[i], level) << i;
}

TEST (ProductGraph, MonoOutputReceivesOnlyTheLeftHalf)
{
    GraphRig rig;
    juce::AudioBuffer<float> buffer (2, 512);
    rig.block (buffer, true, 120.0, 1, 1);
    // Channel 1 keeps what was there: the caller's own input.
    const float untouched = (float) (-0.25 * std::sin (2.0 * pi * 220.0 * 300.0 / 48000.0));
    EXPECT_EQ (buffer.getSample (1, 300), untouched);
}

TEST (ProductGraph, ActiveAmountFollowsTheFadePort)
{
    GraphRig rig;
    rig.states.fadeOut.setValue (Defs::FadeTime::oneBar);
    juce::AudioBuffer<float> buffer (2, 512);
    rig.block (buffer, true);
    EXPECT_EQ (rig.shared.activeAmount, 1.0f);
    rig.states.powerOn.setValue (false);
    for (int b = 0; b < 10; ++b)
    {
        rig.block (buffer, true);
        EXPECT_EQ (rig.shared.activeAmount, rig.ports->fade.first());
    }
    // The first value of the last sub-block: 9 * 512 + 1 steps of 1/96000 down.
    EXPECT_NEAR (rig.shared.activeAmount, 1.0f - 4609.0f / 96000.0f, 1e-4f);
}

TEST (ProductGraph, EffectRunsOnTheMiddleBandOnly)
{
    // With both splits set and solo on the low band, the output is the low
    // band untouched by the effect: a steady tone comes through unchanged in
    // level while the effect band would be delayed.
    GraphRig rig;
    rig.states.splitLow.setValue (0.6f);
    rig.states.splitHigh.setValue (0.8f);
    rig.states.soloBand.setValue (true);
    rig.states.selectedBand.setValue (Defs::Band::low);
    rig.smoothers.reset();
    juce::AudioBuffer<float> buffer (2, 512);
    float peak = 0.0f;
    for (int b = 0; b < 40; ++b)
    {
        rig.block (buffer, true);
        if (b > 30)
            for (int i = 0; i < 512; ++i)
                peak = std::max (peak, std::abs (buffer.getSample (0, i)));
    }
    EXPECT_NEAR (peak, 0.5f, 0.01f);
    EXPECT_EQ (rig.graph.getSlowDown().getHistory().filled(), 40 * 512);
}

TEST (ProductGraph, ResetRestartsTheEffectButNotTheFade)
{
    GraphRig rig;
    juce::AudioBuffer<float> buffer (2, 1024);
    rig.block (buffer, true);
    rig.states.powerOn.setValue (false);
    rig.block (buffer, true);
    const float gain = rig.graph.getFade().getGain();
    rig.graph.reset();
    EXPECT_FALSE (rig.graph.getSlowDown().isStarted());
    EXPECT_EQ (rig.graph.getFade().getGain(), gain);
}

TEST (ProductGraph, SubBlocksAllocateNothing)
{
    struct Case
    {
        float smoothLength;
        Defs::Mode mode;
        Defs::LfoLength loopLength;
    };
    // Fade to live, fade from the previous cycle over nearly the whole
    // cycle, the default smoothing, hard restarts.
    const Case cases[] = {
        { 0.2f, Defs::Mode::oneAndAHalf, Defs::LfoLength::sixteenth },
        { 1.0f, Defs::Mode::four, Defs::LfoLength::sixteenth },
        { 0.643f, Defs::Mode::two, Defs::LfoLength::oneBar },
        { 0.5f, Defs::Mode::two, Defs::LfoLength::eighthTriplet },
    };
    for (const auto& c : cases)
    {
        GraphRig rig;
        rig.states.splitLow.setValue (0.3f);
        rig.states.splitHigh.setValue (0.7f);
        rig.states.smoothLength.setValue (c.smoothLength);
        rig.states.mode.setValue (c.mode);
        rig.states.loopLength.setValue (c.loopLength);
        juce::AudioBuffer<float> buffer (2, 2048);
        rig.block (buffer, true);

        AllocationCounter counter;
        for (int b = 0; b < 40; ++b)
        {
            // Parameter changes arrive on the audio thread between blocks.
            if (b == 5)
                rig.states.mix.setValue (0.3f);
            if (b == 10)
                rig.states.splitLow.setValue (0.5f);
            if (b == 15)
                rig.states.powerOn.setValue (false);
            if (b == 20)
                rig.states.splitHighSlope.setValue (CrossoverFilterSlope::dB24);
            if (b == 25)
                rig.states.powerOn.setValue (true);
            rig.block (buffer, b < 30);
        }
        EXPECT_EQ (counter.count(), 0u) << c.smoothLength;
        EXPECT_GT (rig.graph.getSlowDown().kernelsComputed(), 0u);
    }
}
} // namespace
} // namespace lullspan::test::ProductGraphTest
