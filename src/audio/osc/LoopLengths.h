#pragma once

namespace lullspan::loopLengths
{
inline constexpr int count = 9;

// A loop length as a fraction of a four-quarter-note bar.
struct NoteLength
{
    int numerator;
    int denominator;
};

// The note length of a loop-length index; an index outside 0..8 is taken
// as the nearest valid one.
NoteLength noteLength (int index) noexcept;

// Quarter notes per cycle of a loop-length index (a bar is always four
// quarter notes, whatever the host's time signature).
double beats (int index) noexcept;
} // namespace lullspan::loopLengths
