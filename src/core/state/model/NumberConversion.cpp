/*
 * Converts doubles and text to float and int without undefined behaviour: each function tests the
 * out-of-range cases first and casts only a value the target type can hold.
 */
#include "core/state/model/NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lullspan
{
float narrowToFloat (double value) noexcept
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float> (value);
}

int truncateToInt (double value) noexcept
{
    if (std::isnan (value))
        return 0;
    // The int maximum converts to double exactly, so this test catches every value whose cast
    // would overflow; 3e9 gives 2147483647.
    if (value >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int> (value);
}

int readLeadingInt (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();
    const auto isSpace = [] (juce::juce_wchar c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };

    while (isSpace (*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = (*p == '-');
        ++p;
    }

    // Accumulated as a negative number, which reaches the smallest int.
    constexpr long long lowest = std::numeric_limits<int>::min();
    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        // Subtracting keeps the sum negative, so "-2147483648" reaches exactly int min; clamping
        // at each digit keeps a long digit string from overflowing the long long.
        value = value * 10 - static_cast<long long> (*p - '0');
        if (value < lowest)
            value = lowest;
        ++p;
    }

    if (negative)
        return static_cast<int> (value);
    // A positive number is the negated sum held to int max: "2147483648" sums to -2147483648 and
    // returns 2147483647.
    return static_cast<int> (std::min (-value, static_cast<long long> (std::numeric_limits<int>::max())));
}
} // namespace lullspan
