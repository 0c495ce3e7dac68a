#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// Conversions between number types that stay defined for every input:
// values from documents and hosts can be anything.

// The double as a float; out-of-range values become infinities, NaN stays NaN.
float narrowToFloat (double value) noexcept;

// The double truncated toward zero, held to the int range; NaN gives 0.
int truncateToInt (double value) noexcept;

// Reads a decimal int the way atoi does (leading white space, an optional
// sign, digits up to the first other character; 0 without digits), held to
// the int range instead of overflowing.
int readLeadingInt (const juce::String& text) noexcept;
} // namespace lullspan
