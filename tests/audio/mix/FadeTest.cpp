/*
 * Tests Fade, which turns the power-on state into a gain on a value port, ramping over a length
 * chosen by the fade-in or fade-out time. FadeRig fixes 48 kHz and 120 BPM and steps the fade in
 * sub-blocks of 512. The checks cover the per-sample step for each fade-time index, the first step
 * jumping to the power state without a ramp, measured ramp lengths in both directions, and a tempo
 * change altering the step from the next sub-block on.
 */
#include "audio/mix/Fade.h"
#include "audio/support/AudioTestContext.h"
#include "testkit/TestStates.h"

#include <gtest/gtest.h>

namespace lullspan::test::FadeTest
{
namespace
{
struct FadeRig
{
    FadeRig()
    {
        // A fixed tempo gives tempo-based fade times a definite length. At 120 BPM and 48 kHz,
        // 60·48000/120 = 24000 samples.
        context.audioMath.setTempo (120.0);
        port.setConstant (1.0f);
    }

    // Samples until the gain reaches target (-1 when it does not within limit).
    int samplesUntil (float target, int limit)
    {
        for (int done = 0; done < limit; done += 512)
        {
            fade.step (512);
            // A constant port counts as reaching the target at the start of this sub-block.
            if (port.isConstant())
            {
                if (port.first() == target)
                    return done;
                continue;
            }
            for (int i = 0; i < 512; ++i)
                if (port.values[0][i] == target)
                    return done + i + 1;
        }
        return -1;
    }

    AudioTestContext context { 48000.0 };
    TestStates states;
    ValuePort port;
    Fade fade { context.provider, states.powerOn, states.fadeIn, states.fadeOut, port };
};

TEST (Fade, StepsOfEveryFadeTime)
{
    const double sr = 48000.0, tempo = 120.0;
    // Index 0 jumps in one step and index 1 ramps over 4 ms. From index 2 on, each step halves:
    // 120/(15·48000) ≈ 1.667e-4 per sample, which is 6000 samples from 0 to 1.
    const double expected[] = { 1.0,
                                1.0 / (0.004 * sr),
                                tempo / (15.0 * sr),
                                tempo / (30.0 * sr),
                                tempo / (60.0 * sr),
                                tempo / (120.0 * sr),
                                tempo / (240.0 * sr),
                                tempo / (480.0 * sr),
                                tempo / (960.0 * sr),
                                tempo / (1920.0 * sr),
                                tempo / (3840.0 * sr) };
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ (Fade::stepFor (i, sr, tempo), expected[i]) << i;
    // Indices above 10 or below 0 fall back to the index-2 step.
    EXPECT_DOUBLE_EQ (Fade::stepFor (11, sr, tempo), expected[2]);
    EXPECT_DOUBLE_EQ (Fade::stepFor (-1, sr, tempo), expected[2]);
}

TEST (Fade, FirstRunStartsAtThePowerStateWithoutARamp)
{
    for (bool on : { true, false })
    {
        FadeRig rig;
        rig.states.powerOn.setValue (on);
        rig.fade.step (512);
        // The first step clears the first-run flag.
        EXPECT_FALSE (rig.fade.isFirstRun());
        EXPECT_TRUE (rig.port.isConstant());
        EXPECT_EQ (rig.port.first(), on ? 1.0f : 0.0f);
    }
}

TEST (Fade, RampLengthsAt120BpmAnd48kHz)
{
    struct Case
    {
        Defs::FadeTime time;
        int samples;
        int tolerance;
    };
    // fast is 0.004·48000 = 192 samples and oneBar is 96000 = 4·24000. Tolerances are about one
    // part in a thousand of the length.
    const Case cases[] = {
        { Defs::FadeTime::instant, 1, 0 },
        { Defs::FadeTime::fast, 192, 1 },
        { Defs::FadeTime::oneBar, 96000, 96 },
        { Defs::FadeTime::sixteenth, 6000, 6 },
    };
    for (const auto& c : cases)
    {
        FadeRig rig;
        rig.states.powerOn.setValue (false);
        rig.fade.step (512); // first run: off, gain 0
        rig.states.fadeIn.setValue (c.time);
        rig.states.fadeOut.setValue (c.time);

        rig.states.powerOn.setValue (true);
        const int up = rig.samplesUntil (1.0f, 200000);
        EXPECT_NEAR (up, c.samples, c.tolerance) << "in " << (int) c.time;
        rig.fade.step (512);
        // One more step after reaching 1 must leave the port constant.
        EXPECT_TRUE (rig.port.isConstant());

        rig.states.powerOn.setValue (false);
        const int down = rig.samplesUntil (0.0f, 200000);
        EXPECT_NEAR (down, c.samples, c.tolerance) << "out " << (int) c.time;
    }
}

TEST (Fade, TempoChangeTakesEffectAtTheNextSubBlock)
{
    FadeRig rig;
    rig.states.powerOn.setValue (false);
    rig.fade.step (512);
    rig.states.fadeIn.setValue (Defs::FadeTime::quarter);
    rig.states.powerOn.setValue (true);
    rig.fade.step (512);
    const float afterFirst = rig.fade.getGain();
    // The quarter step is 120/(60·48000) per sample, so one 512-sample sub-block adds
    // 512·120/2880000 ≈ 0.0213.
    EXPECT_NEAR (afterFirst, 512.0f * 120.0f / (60.0f * 48000.0f), 1e-5f);
    rig.context.audioMath.setTempo (240.0);
    rig.fade.step (512);
    // Doubling the tempo doubles the gain added in the next sub-block.
    EXPECT_NEAR (rig.fade.getGain() - afterFirst, 512.0f * 240.0f / (60.0f * 48000.0f), 1e-5f);
}
} // namespace
} // namespace lullspan::test::FadeTest
