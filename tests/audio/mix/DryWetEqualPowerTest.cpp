/*
 * Drives DryWetEqualPower through a rig whose wet path overwrites the main block with fixed
 * values. The output is checked against dry·cos(m·π/2) + wet·sin(m·π/2), where the effective mix m
 * is mix times fade. Cases cover constant and per-sample mix, fade and transport gate, and a
 * constant wet block left as it is while the gate is open. They also cover the gate blending
 * linearly between that mix and the dry block, stale dry contents never reaching the output, and
 * reset reaching the wet path. The mixer writes the effective mix back into the mix port, and
 * several tests read it there.
 */
#include "audio/mix/DryWetEqualPower.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lullspan::test::DryWetEqualPowerTest
{
namespace
{
// A wet path that replaces the signal by a known one.
struct FixedWet : AudioClient
{
    // Holds the rig's main block, so process replaces the dry signal in place; the mixer has to
    // copy dry out before running this client.
    FixedWet (const ServiceProvider& serviceProvider, StereoBlock& target) : AudioClient (serviceProvider), block (target) {}

    void process (int numSamples) override
    {
        if (makeConstant)
        {
            // Constant mode fills the block with one value through setConstant instead of
            // per-sample data.
            block.setConstant (0.25f);
            return;
        }
        for (int i = 0; i < numSamples; ++i)
        {
            block.left[i] = -0.5f;
            block.right[i] = 0.75f;
        }
        block.perSample = true;
    }
    // Counts resets so that ResetReachesTheWetPath can see the mixer forward reset.
    void reset() override { ++resets; }

    StereoBlock& block;
    bool makeConstant = false;
    int resets = 0;
};

// The dry values differ in sign and size from the wet ones (-0.5, 0.75), so swapping the dry and
// wet weights changes every checked result.
constexpr float dryLeft = 0.8f;
constexpr float dryRight = -0.4f;

struct MixRig
{
    MixRig()
    {
        for (int i = 0; i < 512; ++i)
        {
            main.left[i] = dryLeft;
            main.right[i] = dryRight;
        }
        main.perSample = true;
        gate.setConstant (1.0f); // the host plays
    }

    AudioTestContext context;
    StereoBlock main, dry;
    ValuePort mix, fade, gate;
    FixedWet wet { context.provider, main };
    // Declared last, so every block, port and the wet client it is built from already exist when
    // it is constructed.
    DryWetEqualPower mixer { context.provider, main, dry, mix, fade, gate, wet };
};

float equalPower (float m, float dryValue, float wetValue)
{
    // 1.5707964f is π/2 in float. At m = 0.5 both weights are cos(π/4) ≈ 0.7071, so the left
    // output is 0.8·0.7071 + (-0.5)·0.7071 ≈ 0.2121.
    return dryValue * std::cos (m * 1.5707964f) + wetValue * std::sin (m * 1.5707964f);
}

TEST (DryWetEqualPower, ConstantMixAndFadeGains)
{
    struct Case
    {
        float mix, fade, effective;
    };
    // The effective mix is mix times fade. For example, 0.5 and 0.5 give 0.25, and any fade of 0
    // gives 0, which is the pure dry signal.
    const Case cases[] = {
        { 1.0f, 1.0f, 1.0f }, { 0.0f, 1.0f, 0.0f }, { 0.5f, 1.0f, 0.5f },
        { 1.0f, 0.0f, 0.0f }, { 0.5f, 0.5f, 0.25f }, { 0.3f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        MixRig rig;
        rig.mix.setConstant (c.mix);
        rig.fade.setConstant (c.fade);
        rig.mixer.process (512);
        for (int i : { 0, 511 })
        {
            EXPECT_NEAR (rig.main.left[i], equalPower (c.effective, dryLeft, -0.5f), 1e-6f) << c.mix << " " << c.fade;
            EXPECT_NEAR (rig.main.right[i], equalPower (c.effective, dryRight, 0.75f), 1e-6f) << c.mix << " " << c.fade;
        }
        // A constant mix times a constant fade stays a single constant in the port.
        EXPECT_TRUE (rig.mix.isConstant());
        // The dry copy is only checked where dry contributes, that is, where the effective mix is
        // below 1.
        if (c.effective < 1.0f)
        {
            EXPECT_EQ (rig.dry.left[7], dryLeft);
        }
    }
}

TEST (DryWetEqualPower, FullMixLeavesTheWetSignalExactly)
{
    MixRig rig;
    rig.mix.setConstant (1.0f);
    rig.fade.setConstant (1.0f);
    rig.mixer.process (512);
    // At full mix the output must be the wet values unchanged, not merely close to them.
    EXPECT_EQ (rig.main.left[100], -0.5f);
    EXPECT_EQ (rig.main.right[100], 0.75f);
}

TEST (DryWetEqualPower, HalfMixWeighsBothPathsByCosQuarterPi)
{
    MixRig rig;
    rig.mix.setConstant (0.5f);
    rig.fade.setConstant (1.0f);
    rig.mixer.process (512);
    // This is 0.7071·(0.8 − 0.5) ≈ 0.2121, because both weights equal cos(π/4) and the wet left
    // value is -0.5.
    EXPECT_NEAR (rig.main.left[3], 0.70710678f * (dryLeft - 0.5f), 1e-6f);
}

TEST (DryWetEqualPower, PerSampleFadeScalesTheMixSampleBySample)
{
    struct Case
    {
        bool mixMoves;
        float mixValue;
    };
    for (const auto& c : { Case { false, 1.0f }, Case { false, 0.6f }, Case { true, 0.6f } })
    {
        MixRig rig;
        rig.fade.perSample = true;
        // The third case makes the mix per-sample but holds it at 0.6, so the per-sample mix path
        // must agree with the constant one.
        rig.mix.perSample = c.mixMoves;
        for (int i = 0; i < 512; ++i)
        {
            rig.fade.values[0][i] = 1.0f - (float) i / 511.0f;
            rig.mix.values[0][i] = c.mixValue;
        }
        rig.mixer.process (512);
        // A per-sample fade turns the mix port per-sample whatever shape the mix had.
        EXPECT_TRUE (rig.mix.perSample);
        for (int i : { 0, 100, 300, 511 })
        {
            // For example, at i = 300 this is 0.6·(1 − 300/511) ≈ 0.2477. At i = 511 the fade is
            // 0, so the output is dry.
            const float effective = c.mixValue * (1.0f - (float) i / 511.0f);
            EXPECT_NEAR (rig.mix.values[0][i], effective, 1e-6f);
            EXPECT_NEAR (rig.main.left[i], equalPower (effective, dryLeft, -0.5f), 1e-5f) << i;
        }
        EXPECT_NEAR (rig.main.left[511], dryLeft, 1e-6f);
    }
}

TEST (DryWetEqualPower, ConstantFadeOnAMovingMix)
{
    for (float fade : { 0.0f, 1.0f, 0.5f })
    {
        MixRig rig;
        rig.mix.perSample = true;
        for (int i = 0; i < 512; ++i)
            rig.mix.values[0][i] = 0.5f + 0.5f * (float) i / 511.0f;
        rig.fade.setConstant (fade);
        rig.mixer.process (512);
        // A constant fade of 0 collapses even a moving mix to a constant 0, so the output is the
        // dry block.
        if (fade == 0.0f)
        {
            EXPECT_TRUE (rig.mix.isConstant());
            EXPECT_NEAR (rig.main.left[400], dryLeft, 1e-6f);
            continue;
        }
        // At i = 400 the mix is 0.5 + 0.5·400/511 ≈ 0.8914, then scaled by the constant fade.
        const float effective = (0.5f + 0.5f * 400.0f / 511.0f) * fade;
        EXPECT_NEAR (rig.main.left[400], equalPower (effective, dryLeft, -0.5f), 1e-5f) << fade;
    }
}

TEST (DryWetEqualPower, AConstantWetBlockIsNotMixed)
{
    MixRig rig;
    rig.wet.makeConstant = true;
    rig.mix.setConstant (0.5f);
    rig.fade.setConstant (1.0f);
    rig.mixer.process (512);
    // With the gate open, a constant wet block stays constant and is not blended with dry. The mix
    // port still holds 0.5 because the fade is 1.
    EXPECT_TRUE (rig.main.isConstant());
    EXPECT_EQ (rig.main.left[0], 0.25f);
    EXPECT_EQ (rig.mix.first(), 0.5f);
}

// Closed, the transport gate leaves the dry block itself, whatever the mix
// and even where the wet path left a constant block; ramping, it blends the
// equal-power mix linearly with the dry block.
TEST (DryWetEqualPower, TransportGateBlendsTheMixWithTheDryBlock)
{
    for (float mixValue : { 0.0f, 0.25f, 0.5f, 1.0f })
    {
        for (bool constantWet : { false, true })
        {
            MixRig rig;
            rig.wet.makeConstant = constantWet;
            rig.mix.setConstant (mixValue);
            rig.fade.setConstant (1.0f);
            rig.gate.setConstant (0.0f);
            rig.mixer.process (512);
            // Even when the wet path left a constant block, a closed gate leaves main per-sample,
            // holding the dry copy.
            ASSERT_TRUE (rig.main.perSample) << mixValue;
            for (int i : { 0, 200, 511 })
            {
                EXPECT_EQ (rig.main.left[i], dryLeft) << mixValue << " " << i;
                EXPECT_EQ (rig.main.right[i], dryRight) << mixValue << " " << i;
            }
        }
    }

    // Ramping, on top of a fade that is ramping too.
    MixRig rig;
    rig.mix.setConstant (0.5f);
    rig.fade.perSample = true;
    rig.gate.perSample = true;
    for (int i = 0; i < 512; ++i)
    {
        rig.fade.values[0][i] = 0.5f + 0.5f * (float) i / 511.0f;
        // The gate rises from 0 to 1 across the block, so sample 0 is all dry and sample 511 is
        // all mix.
        rig.gate.values[0][i] = (float) i / 511.0f;
    }
    rig.mixer.process (512);
    for (int i : { 0, 100, 300, 511 })
    {
        const float share = (float) i / 511.0f;
        const float mixed = equalPower (0.5f * (0.5f + 0.5f * share), dryLeft, -0.5f);
        // The expected value is a linear blend: the equal-power mix weighted by the gate share,
        // plus dry weighted by the rest.
        EXPECT_NEAR (rig.main.left[i], mixed * share + dryLeft * (1.0f - share), 1e-5f) << i;
    }
    EXPECT_EQ (rig.main.left[0], dryLeft);
    EXPECT_FLOAT_EQ (rig.main.left[511], equalPower (0.5f, dryLeft, -0.5f));

    // With the effect off the mix is the dry block, and a ramp keeps it so
    // exactly (a host starting or stopping with the effect off).
    MixRig off;
    off.mix.setConstant (0.7f);
    off.fade.setConstant (0.0f);
    off.gate.perSample = true;
    for (int i = 0; i < 512; ++i)
        off.gate.values[0][i] = (float) i / 511.0f;
    off.mixer.process (512);
    for (int i = 0; i < 512; ++i)
    {
        // Exact equality at every sample is required here, not just agreement within a tolerance.
        ASSERT_EQ (off.main.left[i], dryLeft) << i;
        ASSERT_EQ (off.main.right[i], dryRight) << i;
    }
}

// The dry copy is skipped where nothing takes it. Whatever the dry block held
// before (poison here) must never reach the output: every setting that uses
// dry gives the formula with this block's dry signal.
TEST (DryWetEqualPower, EverySettingThatTakesDryMixesThisBlocksDry)
{
    enum Shape
    {
        one,
        half,
        zero,
        ramp
    };
    const auto fill = [] (ValuePort& port, Shape shape)
    {
        if (shape != ramp)
        {
            // one, half and zero are constants 1, 0.5 and 0; ramp is the per-sample fall built
            // below.
            port.setConstant (shape == one ? 1.0f : shape == half ? 0.5f : 0.0f);
            return;
        }
        // Falling from 1: its first value alone would say "full".
        port.perSample = true;
        for (int i = 0; i < 512; ++i)
            port.values[0][i] = 1.0f - (float) i / 511.0f;
    };
    // Reads a port at sample i, whether it is constant or per-sample.
    const auto at = [] (const ValuePort& port, int i) { return port.perSample ? port.values[0][i] : port.first(); };

    // There are 4·3·4 = 48 combinations. The fade is never a constant 0 here, so every combination
    // goes through the mixing path.
    for (Shape mixShape : { one, half, zero, ramp })
        for (Shape fadeShape : { one, half, ramp })
            for (Shape gateShape : { one, half, zero, ramp })
            {
                MixRig rig;
                fill (rig.mix, mixShape);
                fill (rig.fade, fadeShape);
                fill (rig.gate, gateShape);
                std::vector<float> m (512), g (512);
                for (int i = 0; i < 512; ++i)
                {
                    m[(size_t) i] = at (rig.mix, i) * at (rig.fade, i);
                    g[(size_t) i] = at (rig.gate, i);
                }
                // The dry block is poisoned with NaN both as a constant and per-sample. Any NaN
                // that reaches main makes EXPECT_NEAR fail.
                rig.dry.setConstant (std::numeric_limits<float>::quiet_NaN());
                rig.dry.perSample = true;
                std::fill (rig.dry.left, rig.dry.left + 512, std::numeric_limits<float>::quiet_NaN());
                std::fill (rig.dry.right, rig.dry.right + 512, std::numeric_limits<float>::quiet_NaN());
                rig.mixer.process (512);
                for (int i : { 0, 1, 255, 510, 511 })
                {
                    const auto k = (size_t) i;
                    // Dry plus the gate's share of the step from dry to the equal-power mix. This
                    // is the same blend as in the gate test, written from the dry side.
                    const float left = dryLeft + (equalPower (m[k], dryLeft, -0.5f) - dryLeft) * g[k];
                    const float right = dryRight + (equalPower (m[k], dryRight, 0.75f) - dryRight) * g[k];
                    EXPECT_NEAR (rig.main.left[i], left, 1e-5f) << mixShape << fadeShape << gateShape << " " << i;
                    EXPECT_NEAR (rig.main.right[i], right, 1e-5f) << mixShape << fadeShape << gateShape << " " << i;
                }
            }
}

TEST (DryWetEqualPower, ResetReachesTheWetPath)
{
    MixRig rig;
    rig.mixer.reset();
    // One call to mixer.reset must reach the wet client exactly once.
    EXPECT_EQ (rig.wet.resets, 1);
}
} // namespace
} // namespace lullspan::test::DryWetEqualPowerTest
