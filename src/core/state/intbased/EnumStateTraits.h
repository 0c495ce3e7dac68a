#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace lullspan
{
// One value name of an enumeration: its index and its text.
struct EnumName
{
    int index;
    juce::String name;
};

// What an enumerated state needs to know about its enumeration E: the number
// of values and, optionally, the names its texts show. Every enumeration that
// is held in an EnumState specialises this next to its declaration, e.g.
//
//     template <> struct EnumStateTraits<Colour> : EnumCountTraits<3> {};
template <typename E>
struct EnumStateTraits;

// Traits of an enumeration with N values whose texts are plain indices.
template <int N>
struct EnumCountTraits
{
    static_assert (N >= 1, "an enumeration has at least one value");
    static constexpr int numValues = N;

    // The value names, or null when the state shows decimal indices.
    static const std::vector<EnumName>* names() { return nullptr; }
};
} // namespace lullspan
