/*
 * Checks that the beat-synced controller sets a DummyOsc's frequency and phase from the host
 * transport's tempo and song position, for the loop length its EnumState holds. Each test builds a
 * 48 kHz AudioTestContext, a HostTransport on its audio math and the controller on its provider.
 * It then calls beginBlock before update, because update reads the position the transport recorded
 * for the block.
 */
#include "audio/osc/DummyOsc.h"
#include "audio/osc/OscControllerBeat.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/HostTransport.h"

#include <gtest/gtest.h>

namespace lullspan::test::OscControllerBeatTest
{
namespace
{
TEST (OscControllerBeat, LocksFrequencyAndPhaseToTheTransport)
{
    struct Case
    {
        Defs::LfoLength length;
        double tempo;
        double position;
        double frequency;
        double phase;
    };
    // Frequency is tempo / 60 / beats per cycle, and phase is position / beats per cycle, left
    // unwrapped. One bar is 4 beats, so 120 / 60 / 4 = 0.5 Hz and 6 / 4 = 1.5. The eighth triplet
    // is 1/3 beat, so 90 / 60 × 3 = 4.5 Hz and 1 × 3 = 3.
    const Case cases[] = {
        { Defs::LfoLength::oneBar, 120.0, 6.0, 0.5, 1.5 },
        { Defs::LfoLength::eighthTriplet, 90.0, 1.0, 4.5, 3.0 },
        { Defs::LfoLength::sixteenth, 60.0, 0.3, 4.0, 1.2 },
        { Defs::LfoLength::eightBars, 150.0, 48.0, 150.0 / (32.0 * 60.0), 1.5 },
    };
    for (const auto& c : cases)
    {
        AudioTestContext context (48000.0);
        HostTransport transport (context.audioMath);
        EnumState<Defs::LfoLength> loopLength (c.length);
        DummyOsc osc (context.provider);
        OscControllerBeat controller (context.provider, loopLength);

        transport.beginBlock (512, true, c.tempo, c.position);
        controller.update (osc, 0, 0);
        EXPECT_NEAR (osc.getFrequency(), c.frequency, 1e-12) << (int) c.length;
        EXPECT_NEAR (osc.getPhase(), c.phase, 1e-12) << (int) c.length;
    }
}

TEST (OscControllerBeat, OneBarIsFourQuarterNotesAndPreRollWrapsIntoTheCycle)
{
    AudioTestContext context (48000.0);
    HostTransport transport (context.audioMath);
    EnumState<Defs::LfoLength> loopLength (Defs::LfoLength::oneBar);
    DummyOsc osc (context.provider);
    OscControllerBeat controller (context.provider, loopLength);

    transport.beginBlock (512, true, 120.0, 6.0);
    controller.update (osc, 0, 0);
    // Six quarter notes are one and a half bars, and wrapping leaves 0.5.
    osc.wrapPhase();
    EXPECT_FLOAT_EQ (osc.getPhaseFraction(), 0.5f);

    // Pre-roll: −1 / 4 = −0.25, which the fraction maps to 0.75 without a wrap.
    transport.beginBlock (512, true, 120.0, -1.0);
    controller.update (osc, 0, 0);
    EXPECT_FLOAT_EQ (osc.getPhaseFraction(), 0.75f);
}

TEST (OscControllerBeat, ReadsThePositionHistoryWithADelay)
{
    AudioTestContext context (48000.0);
    HostTransport transport (context.audioMath);
    EnumState<Defs::LfoLength> loopLength (Defs::LfoLength::quarter);
    DummyOsc osc (context.provider);
    OscControllerBeat controller (context.provider, loopLength);

    transport.beginBlock (1024, true, 120.0, 10.0);
    transport.endSubBlock (512);
    controller.update (osc, 0, 240); // 240 samples = 0.01 quarter notes at 120 bpm / 48 kHz
    // Half of the 1024-sample block is done, and the read lies 240 samples before the sub-block
    // start, at sample 272. With one beat per cycle the phase is 10 + 272 × 2 / 48000.
    EXPECT_NEAR (osc.getPhase(), 10.0 + 272.0 * 2.0 / 48000.0, 1e-9);

    // With zero delay the controller relocks to 10 + 512 × 2 / 48000 and then advances 24000
    // samples, one quarter note and so one cycle. The previous phase is the wrapped start, and the
    // phase returns to the same fraction.
    controller.updateAndAdvance (osc, 24000, 0);
    EXPECT_NEAR (osc.getPreviousPhase(), 0.0 + 512.0 * 2.0 / 48000.0, 1e-6);
    EXPECT_NEAR (osc.getPhase(), 512.0 * 2.0 / 48000.0, 1e-6); // a whole cycle later
}
} // namespace
} // namespace lullspan::test::OscControllerBeatTest
