#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// Texts the editor shows for parameter values.

// The value with about `digits` significant digits (3 or 4): rounded to that
// many digits, written in fixed-point notation and cut to digits + 1
// characters (one more for a minus sign), without a trailing point.
// 25 gives "25.0", 123.456 gives "123", 0.5 with 4 digits gives "0.500".
juce::String formatSignificant (float value, int digits);

// Three significant digits (four below 1); from 1000 on in thousands with a
// "k" suffix: 1234.5 gives "1.23k".
juce::String formatValueShort (float value);

// The value as a whole percentage, truncated: 0.5 gives "50%".
juce::String formatPercent (float value);
} // namespace lullspan
