/*
 * Maps a loop-length index, clamped to the table, to a note length from a nine-entry table built
 * once on first use, and to its number of quarter notes.
 */
#include "audio/osc/LoopLengths.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace lullspan::loopLengths
{
namespace
{
NoteLength triplet (NoteLength straight)
{
    // Two thirds of the straight length, reduced: 1/8 gives 2/24, and dividing by 2 gives 1/12.
    const int numerator = straight.numerator * 2;
    const int denominator = straight.denominator * 3;
    const int divisor = std::gcd (numerator, denominator);
    return { numerator / divisor, denominator / divisor };
}

const std::array<NoteLength, count>& table()
{
    static const std::array<NoteLength, count> lengths {
        NoteLength { 1, 16 }, triplet ({ 1, 8 }), NoteLength { 1, 8 }, NoteLength { 1, 4 }, NoteLength { 1, 2 },
        NoteLength { 1, 1 },  NoteLength { 2, 1 }, NoteLength { 4, 1 }, NoteLength { 8, 1 },
    };
    return lengths;
}
} // namespace

NoteLength noteLength (int index) noexcept
{
    return table()[(std::size_t) std::clamp (index, 0, count - 1)];
}

double beats (int index) noexcept
{
    const auto length = noteLength (index);
    // Example: 1/12 of a bar gives 4 × 1/12 ≈ 0.333 quarter notes, and 2/1 gives 8.
    return 4.0 * (double) length.numerator / (double) length.denominator;
}
} // namespace lullspan::loopLengths
