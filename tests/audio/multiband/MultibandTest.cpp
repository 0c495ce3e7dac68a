/*
 * Tests Multiband, which splits the main block into low, middle and high bands at two split ports,
 * runs one client per band and sums the bands back into main. RouterRig gives the low and high
 * bands bypass clients and the middle band either a bypass or a negating client. It smooths the
 * split ports with no glide and feeds each sub-block seeded noise. Tests cover the middle client
 * handling everything when nothing is split, bands summing to the input, a tone passing at unity
 * with steeper slopes, solo, which crossover sections run, and sections restarting cleared.
 */
#include "audio/mix/Bypass.h"
#include "audio/multiband/Multiband.h"
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "audio/support/AudioTestContext.h"
#include "testkit/TestStates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lullspan::test::MultibandTest
{
namespace
{
// A band client that marks its band by negating it, and counts resets; when
// told, it also works on a block handed to it instead of its own.
struct Negate : AudioClient
{
    Negate (const ServiceProvider& serviceProvider, StereoBlock& target) : AudioClient (serviceProvider), block (target) {}
    static void negate (StereoBlock& target, int numSamples)
    {
        target.expand (numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            target.left[i] = -target.left[i];
            target.right[i] = -target.right[i];
        }
    }
    void process (int numSamples) override
    {
        ++runs;
        negate (block, numSamples);
    }
    // Returning false makes the router fall back to process on the client's own block; the run
    // counts in the first test show which path was taken.
    bool processInstead (StereoBlock& other, int numSamples) override
    {
        if (! worksInstead)
            return false;
        ++runsInstead;
        negate (other, numSamples);
        return true;
    }
    void reset() override { ++resets; }

    StereoBlock& block;
    bool worksInstead = false;
    int runs = 0;
    int runsInstead = 0;
    int resets = 0;
};

struct RouterRig
{
    explicit RouterRig (bool negateMiddle = false)
        : middleClient (context.provider, middle), middleBypass (context.provider, middle), negate (negateMiddle)
    {
        // Both split ports go through the smoother, so each sub-block must process the smoothers
        // before the router.
        smoothers.addValue (ports.low, {});
        smoothers.addValue (ports.high, {});
    }

    // One sub-block of noise through the router; returns nothing, keeps the input.
    void run (unsigned seed, int n = 512)
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
        for (int i = 0; i < n; ++i)
        {
            input.left[i] = dist (rng);
            input.right[i] = dist (rng);
        }
        input.perSample = true;
        // Main gets a copy, and input stays untouched as the reference the tests compare with.
        main.copyFrom (input, n);
        smoothers.reset(); // ports jump to their values: no glide in these tests
        smoothers.process (n);
        router.process (n);
    }

    AudioTestContext context { 48000.0 };
    TestStates states;
    StereoBlock input, main, low, middle, high;
    BandSplitPorts ports { states.splitLow, states.splitHigh };
    ValueSmootherProcessor smoothers { context.provider };
    Bypass lowClient { context.provider, low };
    Bypass highClient { context.provider, high };
    Negate middleClient;
    Bypass middleBypass;
    bool negate;
    // The callback maps each Defs::Band to its client: low and high to bypasses, and the middle
    // band to the negator or a third bypass.
    Multiband router { context.provider,
                       ports,
                       { states.splitLowSlope, states.splitHighSlope, states.selectedBand, states.soloBand },
                       { main, low, middle, high },
                       [this] (Defs::Band band) -> AudioClient&
                       {
                           if (band == Defs::Band::low)
                               return lowClient;
                           if (band == Defs::Band::high)
                               return highClient;
                           // The cast gives both branches of the conditional the same type,
                           // AudioClient&.
                           return negate ? static_cast<AudioClient&> (middleClient) : middleBypass;
                       } };
};

// Whether or not the effect's client can work on the main block itself, the
// result is the same; it is handed the main block only when nothing is split.
TEST (Multiband, WithoutSplitsEverythingGoesThroughTheEffectAndSoloChangesNothing)
{
    for (bool worksInstead : { false, true })
        for (bool solo : { false, true })
        {
            RouterRig rig (true);
            rig.middleClient.worksInstead = worksInstead;
            rig.states.soloBand.setValue (solo);
            rig.states.selectedBand.setValue (Defs::Band::low);
            rig.states.splitLow.setValue (0.4f);
            rig.run (1); // split: the client works on its own block
            EXPECT_EQ (rig.middleClient.runs, 1);
            EXPECT_EQ (rig.middleClient.runsInstead, 0);
            // With the low split active, crossover section 0 ran.
            ASSERT_TRUE (rig.router.getBandsplit().ranLastBlock (0));

            rig.states.splitLow.setValue (0.0f);
            rig.run (2);
            // Once the split is gone, a client that accepts processInstead gets the main block
            // directly and process is not called again. Otherwise process runs a second time.
            EXPECT_EQ (rig.middleClient.runs, worksInstead ? 1 : 2);
            EXPECT_EQ (rig.middleClient.runsInstead, worksInstead ? 1 : 0);
            for (int i = 0; i < 512; ++i)
            {
                // The result is the negated input whether solo is on or off, because with no split
                // there is no band to solo.
                ASSERT_EQ (rig.main.left[i], -rig.input.left[i]) << solo << worksInstead;
                ASSERT_EQ (rig.main.right[i], -rig.input.right[i]) << solo << worksInstead;
            }
            for (int s = 0; s < Bandsplit::numSections; ++s)
                EXPECT_FALSE (rig.router.getBandsplit().ranLastBlock (s));
        }
}

TEST (Multiband, SixDecibelBandsSumToTheInput)
{
    RouterRig rig;
    rig.states.splitLow.setValue (0.3f);
    rig.states.splitHigh.setValue (0.7f);
    for (unsigned b = 0; b < 4; ++b)
    {
        rig.run (b);
        for (int i = 0; i < 512; ++i)
        {
            // With a bypass on the middle band, low + middle + high must give the input back
            // within 1e-6.
            ASSERT_NEAR (rig.main.left[i], rig.input.left[i], 1e-6f);
            ASSERT_NEAR (rig.main.right[i], rig.input.right[i], 1e-6f);
        }
    }
    // Both outer bands carry signal, so the match does not come from empty splits.
    EXPECT_GT (std::abs (rig.low.left[200]), 0.0f);
    EXPECT_GT (std::abs (rig.high.left[200]), 0.0f);
}

TEST (Multiband, SteeperSlopesSplitIntoPhaseMatchedBands)
{
    // Low band through both halves of the high crossover: with Butterworth
    // pairs the low and middle parts add up to an all-pass of the input,
    // so a tone well inside one band passes at unity.
    for (auto slope : { CrossoverFilterSlope::dB12, CrossoverFilterSlope::dB24 })
    {
        RouterRig rig;
        rig.states.splitLowSlope.setValue (slope);
        rig.states.splitHighSlope.setValue (slope);
        rig.states.splitLow.setValue (0.3f);
        rig.states.splitHigh.setValue (0.7f);

        float peak = 0.0f;
        for (int b = 0; b < 96; ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                // A 30 Hz sine, continuous across sub-blocks through the index b·512 + i.
                const auto v = (float) std::sin (2.0 * 3.141592653589793 * 30.0 * (b * 512 + i) / 48000.0);
                rig.main.left[i] = rig.main.right[i] = v;
            }
            rig.main.perSample = true;
            rig.smoothers.process (512);
            rig.router.process (512);
            // The first 64 sub-blocks (about 0.68 s) let the filters settle before the peak is
            // taken.
            if (b >= 64)
                for (int i = 0; i < 512; ++i)
                    peak = std::max (peak, std::abs (rig.main.left[i]));
        }
        EXPECT_NEAR (peak, 1.0f, 0.02f) << (int) slope;
        // With these slopes and both splits set, every section except 1 runs.
        for (int s : { 0, 2, 3, 4, 5, 6 })
            EXPECT_TRUE (rig.router.getBandsplit().ranLastBlock (s)) << s;
        EXPECT_FALSE (rig.router.getBandsplit().ranLastBlock (1));
    }
}

TEST (Multiband, SoloLetsOnlyTheSelectedBandThrough)
{
    struct Case
    {
        Defs::Band selected;
        bool splitLow, splitHigh;
    };
    const Case cases[] = {
        { Defs::Band::middle, true, true }, { Defs::Band::low, true, true }, { Defs::Band::high, true, true },
        { Defs::Band::middle, true, false }, { Defs::Band::middle, false, true },
    };
    for (const auto& c : cases)
    {
        RouterRig rig;
        rig.states.splitLow.setValue (c.splitLow ? 0.3f : 0.0f);
        rig.states.splitHigh.setValue (c.splitHigh ? 0.7f : 1.0f);
        rig.states.soloBand.setValue (true);
        rig.states.selectedBand.setValue (c.selected);
        rig.run (9);
        // Soloed, main must equal the selected band's own block exactly, including cases where
        // only one split exists.
        const StereoBlock& expected = c.selected == Defs::Band::low ? rig.low
                                      : c.selected == Defs::Band::high ? rig.high
                                                                       : rig.middle;
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (rig.main.left[i], expected.left[i]) << (int) c.selected << " at " << i;
    }
}

TEST (Multiband, OnlyTheLowSplitHighPassesTheEffectBand)
{
    RouterRig rig (true);
    rig.states.splitLow.setValue (1.0f);
    rig.states.splitHigh.setValue (0.0f); // own high becomes 1: no high split
    rig.run (5);
    EXPECT_TRUE (rig.ports.isLowActive());
    EXPECT_FALSE (rig.ports.isHighActive());
    EXPECT_TRUE (rig.router.getBandsplit().ranLastBlock (0));
    // Sections 0 and 2 both ran even though only the low split is active.
    EXPECT_TRUE (rig.router.getBandsplit().ranLastBlock (2));
    // low band plus the negated high-passed band
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (rig.main.left[i], rig.low.left[i] + rig.middle.left[i], 1e-6f);
}

TEST (Multiband, ASplitTurnedOffAndOnStartsFromClearedSections)
{
    RouterRig used;
    RouterRig fresh;
    used.states.splitLow.setValue (0.4f);
    for (unsigned b = 0; b < 5; ++b)
        used.run (b);
    // One run with the split off. Turning it back on must match a fresh router exactly, with no
    // filter state left from the five earlier runs.
    used.states.splitLow.setValue (0.0f);
    used.run (77);
    EXPECT_FALSE (used.router.getBandsplit().ranLastBlock (0));

    used.states.splitLow.setValue (0.4f);
    fresh.states.splitLow.setValue (0.4f);
    used.run (100);
    fresh.run (100);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (used.main.left[i], fresh.main.left[i]) << i;
}

TEST (Multiband, ResetResetsClientsAndClearsSections)
{
    RouterRig rig (true);
    rig.states.splitLow.setValue (0.4f);
    rig.run (1);
    ASSERT_TRUE (rig.router.getBandsplit().ranLastBlock (0));
    // reset must reach the middle client once and clear the ran flag of section 0.
    rig.router.reset();
    EXPECT_EQ (rig.middleClient.resets, 1);
    EXPECT_FALSE (rig.router.getBandsplit().ranLastBlock (0));
}
} // namespace
} // namespace lullspan::test::MultibandTest
