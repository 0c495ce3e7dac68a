/*
 * Checks BypassProcessor from outside. A fresh processor is not bypassed, has gain 1 and has no
 * latency. While bypassed, captureDry followed by restoreDry over a sub-block puts the captured
 * input back over whatever the effect wrote there, and samples outside that sub-block are left
 * alone. When not bypassed, the effect's output stays. The bypass flag and its gain of 0 survive a
 * sample rate change and a reset.
 */
#include "audio/mix/BypassProcessor.h"
#include "audio/support/AudioTestContext.h"

#include <gtest/gtest.h>

namespace lullspan::test::BypassProcessorTest
{
namespace
{
juce::AudioBuffer<float> ramp (int channels, int samples, float scale)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, scale * (float) (i + 1000 * c));
    return buffer;
}

TEST (BypassProcessor, StartsSettledAndNotBypassed)
{
    AudioTestContext context (44100.0);
    BypassProcessor bypass (context.provider, context.audioMath);
    EXPECT_FALSE (bypass.isBypassed());
    EXPECT_EQ (bypass.getGain(), 1.0f);
    EXPECT_EQ (bypass.getLatencySamples(), 0);
}

TEST (BypassProcessor, BypassedSubBlocksOutputTheirInputAtOnce)
{
    AudioTestContext context (48000.0);
    BypassProcessor bypass (context.provider, context.audioMath);

    for (int channels : { 1, 2 })
    {
        const auto input = ramp (channels, 1024, 1.0f);
        auto buffer = input;

        bypass.setBypassed (true);
        // getGain already reads 0 right after setBypassed, before any sub-block has run.
        EXPECT_EQ (bypass.getGain(), 0.0f);
        bypass.captureDry (buffer, 512, 512);
        buffer.applyGain (-3.0f); // the effect keeps running
        bypass.restoreDry (buffer, 512, 512);
        for (int c = 0; c < channels; ++c)
        {
            // Both ends of the sub-block, samples 512 and 1023, must hold the input exactly, not
            // the input scaled by -3.
            EXPECT_EQ (buffer.getSample (c, 512), input.getSample (c, 512));
            EXPECT_EQ (buffer.getSample (c, 1023), input.getSample (c, 1023));
            EXPECT_EQ (buffer.getSample (c, 0), -3.0f * input.getSample (c, 0)); // outside the sub-block
        }

        bypass.setBypassed (false);
        EXPECT_EQ (bypass.getGain(), 1.0f);
        buffer = input;
        bypass.captureDry (buffer, 0, 512);
        buffer.applyGain (2.0f);
        bypass.restoreDry (buffer, 0, 512);
        // Not bypassed, restoreDry leaves the effect's doubled output in place.
        EXPECT_EQ (buffer.getSample (0, 10), 2.0f * input.getSample (0, 10));
    }
}

TEST (BypassProcessor, ResetAndRateChangesKeepTheBypassFlag)
{
    AudioTestContext context (48000.0);
    BypassProcessor bypass (context.provider, context.audioMath);
    bypass.setBypassed (true);
    // The rate change goes through the shared audioMath. It must not clear the bypass flag or
    // bring the gain back from 0.
    context.audioMath.setSampleRate (96000.0, 512);
    EXPECT_TRUE (bypass.isBypassed());
    EXPECT_EQ (bypass.getGain(), 0.0f);
    bypass.reset();
    EXPECT_EQ (bypass.getGain(), 0.0f);
    EXPECT_EQ (bypass.getLatencySamples(), 0);
}
} // namespace
} // namespace lullspan::test::BypassProcessorTest
