/*
 * Tests smoothers that glide a port's value toward a target read from a float state, run singly or
 * held by a processor that shares the audio context. A rig wires one state, port entry and
 * processor at 48 kHz. The tests check the pole against its corner frequency at two rates, jumps
 * on tiny changes, on reset and at the end of a glide, and a monotonic glide. They also check that
 * NaN and infinity do not stick, and that smoothers held together give, sample for sample, what
 * each gives alone.
 */
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace lullspan::test::ValueSmootherTest
{
namespace
{
constexpr double pi = 3.141592653589793;

// Members initialise in declaration order, so the context and state exist before the entry points
// at the state and the processor looks up the provider's services.
struct SmootherRig
{
    AudioTestContext context { 48000.0 };
    FloatState state { 0.0f };
    StatePort entry { &state, {} };
    ValueSmootherProcessor processor { context.provider };
    // addValue returns the smoother made for this entry; its speed of -0.25 sets the corner
    // frequency checked in the first test.
    ValueSmoother& smoother = processor.addValue (entry, { -0.25f });
};

TEST (ValueSmoother, PoleKeepsItsCornerFrequencyAcrossRates)
{
    SmootherRig rig;
    // A speed of -0.25 lowers the 50 Hz base by 8.5 × 0.25 = 2.125 octaves, which gives about
    // 11.46 Hz.
    const double corner = 50.0 * std::pow (2.0, 8.5 * -0.25);
    EXPECT_NEAR (corner, 11.46, 0.01);
    // At 48 kHz this pole is about exp(-0.0015), near 0.9985.
    EXPECT_NEAR (rig.smoother.getPole(), std::exp (-2.0 * pi * corner / 48000.0), 1e-12);

    // Changing the shared sample rate must change the pole without any call on the smoother: at 96
    // kHz it rises to about 0.99925, so the glide keeps its length in seconds.
    rig.context.audioMath.setSampleRate (96000.0, 512);
    EXPECT_NEAR (rig.smoother.getPole(), std::exp (-2.0 * pi * corner / 96000.0), 1e-12);
}

TEST (ValueSmoother, StartsAtTheTargetAndJumpsOverTinyChanges)
{
    SmootherRig rig;
    rig.state.setValue (0.3f);
    // The first block starts at the target rather than gliding up from zero, so the port is
    // constant.
    rig.processor.process (512);
    EXPECT_TRUE (rig.entry.port.isConstant());
    EXPECT_EQ (rig.entry.port.first(), 0.3f);

    rig.state.setValue (0.3f + 0.00005f);
    // A change of 0.00005 is too small to glide: process returns false and the port takes the new
    // value at once.
    EXPECT_FALSE (rig.smoother.process (512));
    EXPECT_TRUE (rig.entry.port.isConstant());
    EXPECT_EQ (rig.entry.port.first(), 0.3f + 0.00005f);
}

TEST (ValueSmoother, GlidesMonotonicallyAndSettlesConstant)
{
    SmootherRig rig;
    // Settling at zero first makes the change to 1.0 start a real glide.
    rig.processor.process (512);
    rig.state.setValue (1.0f);

    float previous = 0.0f;
    int blocks = 0;
    // process returns true while the glide runs and per-sample values are written; the loop ends
    // on the first block that reports rest.
    while (rig.smoother.process (512))
    {
        ASSERT_TRUE (rig.entry.port.perSample);
        for (int i = 0; i < 512; ++i)
        {
            const float v = rig.entry.port.values[0][i];
            ASSERT_GE (v, previous);
            ASSERT_LE (v, 1.0f);
            previous = v;
        }
        // Stops the test if the glide never settles.
        ASSERT_LT (++blocks, 1000);
    }
    EXPECT_TRUE (rig.entry.port.isConstant());
    EXPECT_EQ (rig.entry.port.first(), 1.0f);
    // The last per-sample value is already within a small tolerance of the target before the port
    // snaps to exactly 1.0.
    EXPECT_GE (previous, 1.0f - 0.00006103515625f);
    // Three stages at about 11.5 Hz take some tens of milliseconds.
    EXPECT_GT (blocks, 3);
    // Each 512-sample block is about 10.7 ms at 48 kHz, so 3 to 60 blocks bound the glide between
    // roughly 32 and 640 ms.
    EXPECT_LT (blocks, 60);
}

TEST (ValueSmoother, ResetJumpsToTheTarget)
{
    SmootherRig rig;
    rig.processor.process (512);
    rig.state.setValue (0.8f);
    // reset drops any glide in progress, so the next block reads the new target and outputs it as
    // a constant.
    rig.processor.reset();
    rig.processor.process (512);
    EXPECT_TRUE (rig.entry.port.isConstant());
    EXPECT_EQ (rig.entry.port.first(), 0.8f);
}

TEST (ValueSmoother, ValuesThatAreNotFiniteDoNotStick)
{
    AudioTestContext context;
    ValuePort port;
    // With a null source the smoother takes its target from the port itself.
    ValueSmoother smoother (context.provider, port, nullptr, { -0.25f });

    port.setConstant (0.5f);
    smoother.process (512);
    port.setConstant (std::numeric_limits<float>::quiet_NaN());
    smoother.process (512);
    // The NaN target is not adopted; the port keeps the last finite value, 0.5.
    EXPECT_EQ (port.first(), 0.5f);

    port.perSample = true;
    for (int i = 0; i < 512; ++i)
        port.values[0][i] = i % 2 == 0 ? std::numeric_limits<float>::infinity() : 0.5f;
    // Alternating infinity and 0.5 per sample must still give only finite output.
    smoother.process (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE (std::isfinite (port.values[0][i])) << i;

    // Without a source the owner writes the port before every block.
    bool moving = true;
    for (int b = 0; b < 200 && moving; ++b)
    {
        port.setConstant (0.25f);
        moving = smoother.process (512);
    }
    // After the bad inputs the smoother must still settle on 0.25 within 200 blocks.
    EXPECT_FALSE (moving);
    EXPECT_EQ (port.first(), 0.25f);
}

TEST (ValueSmootherProcessor, RunsEverySmootherItHolds)
{
    AudioTestContext context;
    FloatState a { 0.1f }, b { 0.9f };
    ValuePort portA, portB;
    ValueSmootherProcessor processor (context.provider);
    // This overload takes the state and the port separately; the smoother it returns is not used
    // here.
    processor.addValue (a, portA, {});
    processor.addValue (b, portB, {});
    EXPECT_EQ (processor.size(), 2);
    // One process call runs both smoothers, and each starts at its own state's value.
    processor.process (64);
    EXPECT_EQ (portA.first(), 0.1f);
    EXPECT_EQ (portB.first(), 0.9f);
}
} // namespace
} // namespace lullspan::test::ValueSmootherTest

namespace lullspan::test::ValueSmootherTest
{
namespace
{
// Smoothers held together glide side by side, a few at a time; each must
// still give exactly what it gives on its own: groups of every size around
// the batch of four, speeds and targets differing, some resting while others
// glide, targets changing between blocks and one set mid-glide.
TEST (ValueSmootherProcessor, SmoothersGlidingTogetherGiveWhatEachGivesAlone)
{
    // One smoother in its own processor and context gives the reference result; smoother is
    // declared last, so the processor it comes from is built first.
    struct Lone
    {
        explicit Lone (float speed) : smoother (processor.addValue (entry, { speed })) {}
        AudioTestContext context { 48000.0 };
        FloatState state { 0.0f };
        StatePort entry { &state, {} };
        ValueSmootherProcessor processor { context.provider };
        ValueSmoother& smoother;
    };

    // Group sizes below, at and above four, and one past two fours.
    for (const int count : { 1, 3, 4, 5, 9 })
    {
        AudioTestContext context { 48000.0 };
        ValueSmootherProcessor together { context.provider };
        std::vector<std::unique_ptr<FloatState>> states;
        std::vector<std::unique_ptr<StatePort>> entries;
        std::vector<std::unique_ptr<Lone>> alone;
        for (int j = 0; j < count; ++j)
        {
            // Speeds step by 0.1 from -0.25, so every smoother in a group glides at a different
            // rate.
            const float speed = -0.25f + 0.1f * (float) j;
            states.push_back (std::make_unique<FloatState> (0.0f));
            entries.push_back (std::make_unique<StatePort> (StatePort { states.back().get(), {} }));
            together.addValue (*entries.back(), { speed });
            alone.push_back (std::make_unique<Lone> (speed));
        }

        for (int block = 0; block < 6; ++block)
        {
            for (int j = 0; j < count; ++j)
            {
                // Smoother j takes a new target in blocks 1 and 3 if j is
                // even, in block 2 if it is odd; it rests otherwise.
                const bool moves = (j % 2 == 0) ? (block == 1 || block == 3) : block == 2;
                if (moves)
                {
                    // For example, smoother 2 gets 0.3 in block 1 and then 0.45 in block 3, before
                    // its first glide has settled.
                    const float target = 0.1f * (float) (j + 1) + 0.05f * (float) block;
                    states[(size_t) j]->setValue (target);
                    alone[(size_t) j]->state.setValue (target);
                }
            }
            // Block 4 has 37 samples, a length that is neither 512 nor a multiple of four.
            const int n = block == 4 ? 37 : 512;
            together.process (n);
            for (auto& lone : alone)
                lone->processor.process (n);

            for (int j = 0; j < count; ++j)
            {
                const auto& joint = entries[(size_t) j]->port;
                const auto& single = alone[(size_t) j]->entry.port;
                ASSERT_EQ (joint.perSample, single.perSample) << count << " " << block << " " << j;
                // A constant port is compared on its first value only, a per-sample port on all n
                // values, and both exactly.
                for (int i = 0; i < (single.perSample ? n : 1); ++i)
                    ASSERT_EQ (joint.data()[i], single.data()[i]) << count << " " << block << " " << j << " at " << i;
            }
        }
    }
}
} // namespace
} // namespace lullspan::test::ValueSmootherTest
