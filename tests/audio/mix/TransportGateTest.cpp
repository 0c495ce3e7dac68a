/*
 * Tests TransportGate, which follows the host's playing state through a gain port. The first step
 * jumps straight to 1 or 0, and later changes ramp over rampSeconds, checked at three sample rates
 * in both directions.
 */
#include "audio/mix/TransportGate.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullspan::test::TransportGateTest
{
namespace
{
// Samples until the port reaches target, stepping in sub-blocks of 100;
// -1 when it does not within limit.
int samplesUntil (TransportGate& gate, float target, int limit)
{
    for (int done = 0; done < limit; done += 100)
    {
        gate.step (100);
        const auto& port = gate.getPort();
        if (port.isConstant())
        {
            if (port.first() == target)
                return done;
            continue;
        }
        // A per-sample match counts the matching sample itself.
        for (int i = 0; i < 100; ++i)
            if (port.values[0][i] == target)
                return done + i + 1;
    }
    return -1;
}

TEST (TransportGate, FirstStepTakesTheTransportStateWithoutARamp)
{
    for (bool playing : { false, true })
    {
        AudioTestContext context;
        context.audioMath.setPlaying (playing);
        TransportGate gate (context.provider);
        gate.step (64);
        EXPECT_TRUE (gate.getPort().isConstant());
        EXPECT_EQ (gate.getPort().first(), playing ? 1.0f : 0.0f);
    }
}

TEST (TransportGate, TransportChangesRampOverFourMilliseconds)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        AudioTestContext context (rate);
        TransportGate gate (context.provider);
        gate.step (10); // stopped

        context.audioMath.setPlaying (true);
        // With a rampSeconds of 0.004 at 48 kHz this is ceil(192.0) = 192 samples. The test allows
        // one sample either way.
        const int expected = (int) std::ceil (TransportGate::rampSeconds * rate);
        EXPECT_NEAR (samplesUntil (gate, 1.0f, 10000), expected, 1) << rate;
        gate.step (10);
        EXPECT_TRUE (gate.getPort().isConstant());

        context.audioMath.setPlaying (false);
        // Three samples into the fall, the port is already per-sample and below 1 but still above
        // 0.9. Those 3 samples are added back to the count below.
        gate.step (3);
        EXPECT_TRUE (gate.getPort().perSample);
        EXPECT_LT (gate.getPort().values[0][2], 1.0f);
        EXPECT_GT (gate.getPort().values[0][2], 0.9f);
        EXPECT_NEAR (samplesUntil (gate, 0.0f, 10000) + 3, expected, 1) << rate;
    }
}
} // namespace
} // namespace lullspan::test::TransportGateTest
