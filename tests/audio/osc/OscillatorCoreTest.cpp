/*
 * Tests the loop-length table, the phaseFraction helper, and how DummyOsc accumulates and wraps
 * its phase.
 */
#include "audio/osc/DummyOsc.h"
#include "audio/osc/LoopLengths.h"
#include "audio/osc/PhaseFraction.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

namespace lullspan::test::OscillatorCoreTest
{
namespace
{
TEST (LoopLengths, BeatsOfEveryIndexWithTheTripletReduced)
{
    const double expected[] = { 0.25, 1.0 / 3.0, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0 };
    for (int i = 0; i < loopLengths::count; ++i)
        EXPECT_DOUBLE_EQ (loopLengths::beats (i), expected[i]) << i;

    // The eighth triplet is stored as 1/12 of a whole note, which beats() turns into 4 / 12 = 1/3
    // beat.
    EXPECT_EQ (loopLengths::noteLength (1).numerator, 1);
    EXPECT_EQ (loopLengths::noteLength (1).denominator, 12);
}

TEST (LoopLengths, AnIndexOutsideTheTableIsHeldToIt)
{
    // Indices are clamped to the table's first and last entries, even far beyond it.
    EXPECT_EQ (loopLengths::beats (-1), 0.25);
    EXPECT_EQ (loopLengths::beats (9), 32.0);
    EXPECT_EQ (loopLengths::beats (1 << 30), 32.0);
}

TEST (PhaseFraction, LiesInZeroToOneAlsoForNegativePhases)
{
    // The fraction is phase minus its floor, so −2.75 gives 0.25 and whole numbers give 0.
    const double cases[][2] = { { 1.5, 0.5 }, { 0.0, 0.0 }, { 3.0, 0.0 }, { -0.25, 0.75 }, { -2.75, 0.25 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (phaseFraction (c[0]), c[1]) << c[0];
}

TEST (DummyOsc, AdvanceAccumulatesFrequencyOverSampleRate)
{
    AudioTestContext context (48000.0);
    DummyOsc osc (context.provider);
    EXPECT_EQ (osc.getFrequency(), 1.0);

    osc.setFrequency (0.5);
    osc.setPhase (2.75);
    // advance first wraps 2.75 to 0.75 and keeps that as the previous phase. It then adds 0.5 ×
    // 24000 / 48000 = 0.25, reaching 1.0, which wraps to 0.
    osc.advance (24000); // a quarter cycle
    EXPECT_DOUBLE_EQ (osc.getPreviousPhase(), 0.75);
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.0);

    osc.advance (12000);
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.125);
    EXPECT_FLOAT_EQ (osc.getPhaseFraction(), 0.125f);

    // setPhase keeps −1.25 as it is; only the fraction is mapped until wrapPhase stores it.
    osc.setPhase (-1.25);
    EXPECT_FLOAT_EQ (osc.getPhaseFraction(), 0.75f);
    osc.wrapPhase();
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.75);

    osc.reset();
    EXPECT_EQ (osc.getPhase(), 0.0);
}
} // namespace
} // namespace lullspan::test::OscillatorCoreTest
