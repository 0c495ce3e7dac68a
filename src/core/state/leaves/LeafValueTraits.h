#pragma once

#include "core/state/modifiers/ModificationValueVariant.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>
#include <type_traits>

namespace lullspan
{
// How a leaf value type travels and is stored:
// - Primitive: the document primitive it is written as;
// - travelsAsValue: whether its changes travel in a ModificationValueVariant
//   (bool, int and enumerations as the int alternative, float as the float
//   one) rather than as records (text);
// - toVariant / fromVariant: the variant form; fromVariant gives nothing
//   for a variant that holds another alternative;
// - isStorable: whether a value may be stored at all (never a NaN or an
//   infinity: they would poison everything that reads the value).
template <typename T, typename = void>
struct LeafValueTraits;

template <>
struct LeafValueTraits<bool>
{
    using Primitive = bool;
    static constexpr bool travelsAsValue = true;

    static ModificationValueVariant toVariant (bool value) noexcept { return ModificationValueVariant (value ? 1 : 0); }
    static std::optional<bool> fromVariant (const ModificationValueVariant& v) noexcept
    {
        if (auto i = v.getInt())
            return *i != 0;
        return std::nullopt;
    }
    static Primitive toPrimitive (bool value) noexcept { return value; }
    static bool fromPrimitive (Primitive value) noexcept { return value; }
    static bool isStorable (bool) noexcept { return true; }
};

template <>
struct LeafValueTraits<int>
{
    using Primitive = int;
    static constexpr bool travelsAsValue = true;

    static ModificationValueVariant toVariant (int value) noexcept { return ModificationValueVariant (value); }
    static std::optional<int> fromVariant (const ModificationValueVariant& v) noexcept { return v.getInt(); }
    static Primitive toPrimitive (int value) noexcept { return value; }
    static int fromPrimitive (Primitive value) noexcept { return value; }
    static bool isStorable (int) noexcept { return true; }
};

template <>
struct LeafValueTraits<float>
{
    using Primitive = float;
    static constexpr bool travelsAsValue = true;

    static ModificationValueVariant toVariant (float value) noexcept { return ModificationValueVariant (value); }
    static std::optional<float> fromVariant (const ModificationValueVariant& v) noexcept { return v.getFloat(); }
    static Primitive toPrimitive (float value) noexcept { return value; }
    static float fromPrimitive (Primitive value) noexcept { return value; }
    static bool isStorable (float value) noexcept { return std::isfinite (value); }
};

template <>
struct LeafValueTraits<juce::String>
{
    using Primitive = juce::String;
    static constexpr bool travelsAsValue = false;

    static ModificationValueVariant toVariant (const juce::String&) noexcept { return {}; }
    static std::optional<juce::String> fromVariant (const ModificationValueVariant&) noexcept { return std::nullopt; }
    static Primitive toPrimitive (const juce::String& value) { return value; }
    static juce::String fromPrimitive (const Primitive& value) { return value; }
    static bool isStorable (const juce::String&) noexcept { return true; }
};

// Enumerations are stored and written as their index (an int).
template <typename E>
struct LeafValueTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    using Primitive = int;
    static constexpr bool travelsAsValue = true;

    static ModificationValueVariant toVariant (E value) noexcept { return ModificationValueVariant (static_cast<int> (value)); }
    static std::optional<E> fromVariant (const ModificationValueVariant& v) noexcept
    {
        if (auto i = v.getInt())
            return static_cast<E> (*i);
        return std::nullopt;
    }
    static Primitive toPrimitive (E value) noexcept { return static_cast<int> (value); }
    static E fromPrimitive (Primitive value) noexcept { return static_cast<E> (value); }
    static bool isStorable (E) noexcept { return true; }
};
} // namespace lullspan
