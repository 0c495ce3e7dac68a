#pragma once

#include "core/state/intbased/EnumStateTraits.h"
#include "product/state/values/FadeTimeNames.h"

namespace lullspan
{
// The product's enumerations. Every value is stored as its index; the
// states that hold them keep the index within 0 to N - 1.
namespace Defs
{
    // A cycle length as a note value: 1/16, the triplet eighth (1/12), 1/8,
    // 1/4, 1/2 bar, and 1, 2, 4 or 8 bars.
    enum class LfoLength : int
    {
        sixteenth,
        eighthTriplet,
        eighth,
        quarter,
        half,
        oneBar,
        twoBars,
        fourBars,
        eightBars
    };

    // The slow-down factor: 1.5x, 2x or 4x.
    enum class Mode : int
    {
        oneAndAHalf,
        two,
        four
    };

    // A fade length.
    enum class FadeTime : int
    {
        instant,
        fast,
        sixteenth,
        eighth,
        quarter,
        half,
        oneBar,
        twoBars,
        fourBars,
        eightBars,
        sixteenBars
    };

    // A band of the three-band split; the middle band is the one slowed down.
    enum class Band : int
    {
        low,
        middle,
        high
    };
} // namespace Defs

// The slope of a crossover filter section: 6, 12 or 24 dB per octave.
enum class CrossoverFilterSlope : int
{
    dB6,
    dB12,
    dB24
};

template <>
struct EnumStateTraits<Defs::LfoLength> : EnumCountTraits<9>
{
};

template <>
struct EnumStateTraits<Defs::Mode> : EnumCountTraits<3>
{
};

// Fade times are the only enumeration whose state shows its value names.
template <>
struct EnumStateTraits<Defs::FadeTime> : EnumCountTraits<11>
{
    static const std::vector<EnumName>* names() { return &fadeTimeNames(); }
};

template <>
struct EnumStateTraits<Defs::Band> : EnumCountTraits<3>
{
};

template <>
struct EnumStateTraits<CrossoverFilterSlope> : EnumCountTraits<3>
{
};
} // namespace lullspan
