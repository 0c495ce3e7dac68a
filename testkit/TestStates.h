/*
 * Holds thirteen parameter states, each initialised to a fixed value. graphStates passes ten of
 * them to a GraphStates, in the order it lists them; mix, splitLow and splitHigh are held but not
 * passed on.
 */
#pragma once

#include "audio/routine/ProductGraph.h"
#include "audio/state/StateTypes.h"

namespace lullspan::test
{
// The parameter states the graph reads, at the product's construction
// defaults; stands in for the audio-domain plug-in state.
struct TestStates
{
    BoolState powerOn { true };
    EnumState<Defs::LfoLength> loopLength { Defs::LfoLength::sixteenth };
    EnumState<Defs::Mode> mode { Defs::Mode::oneAndAHalf };
    EnumState<Defs::FadeTime> fadeIn { Defs::FadeTime::fast };
    EnumState<Defs::FadeTime> fadeOut { Defs::FadeTime::fast };
    FloatState smoothLength { 0.643f };
    FloatState splitLow { 0.0f };
    EnumState<CrossoverFilterSlope> splitLowSlope { CrossoverFilterSlope::dB6 };
    FloatState splitHigh { 1.0f };
    EnumState<CrossoverFilterSlope> splitHighSlope { CrossoverFilterSlope::dB6 };
    EnumState<Defs::Band> selectedBand { Defs::Band::middle };
    BoolState soloBand { false };
    FloatState mix { 1.0f };

    GraphStates graphStates() const
    {
        // The braces fill GraphStates positionally, so this order has to follow what GraphStates
        // takes. A swap between two states of the same type would compile without error.
        return { powerOn, loopLength, mode, fadeIn, fadeOut, smoothLength, splitLowSlope, splitHighSlope, selectedBand, soloBand };
    }
};
} // namespace lullspan::test
