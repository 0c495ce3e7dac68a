/*
 * Maps each attribute kind to its value type and to the fallback that reads return when a list
 * lacks the attribute or holds another kind for it. Each specialisation keeps its default in a
 * function-local static and returns a reference to it. That lets callers return a const reference
 * without a temporary, and builds the object on first use whatever the order of static
 * initialisation. AttributeKindType is the shorthand that AttributeList and AttributeValue use to
 * name a kind's value type.
 */
#pragma once

#include "ui/attributes/AttributeType.h"
#include "ui/attributes/Corners.h"
#include "ui/attributes/LayerColour.h"
#include "ui/attributes/SvgPalette.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace lullspan
{
// The value type of each attribute kind and the value a read gives when a
// list has no usable value for an attribute.
template <AttributeType N>
struct AttributeKind;

// The primary template has no definition, so naming the type or default of any kind without a
// specialisation here fails to compile.
template <>
struct AttributeKind<AttributeType::BOOL>
{
    using Type = bool;
    static const Type& defaultValue() noexcept
    {
        // Each static is built once and lives until exit, so the references handed out stay valid.
        static const Type value = false;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::INT>
{
    using Type = int;
    static const Type& defaultValue() noexcept
    {
        static const Type value = 0;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::FLOAT>
{
    using Type = float;
    static const Type& defaultValue() noexcept
    {
        static const Type value = 0.0f;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::COLOUR>
{
    using Type = juce::Colour;
    static const Type& defaultValue() noexcept
    {
        static const Type value; // transparent black, all bits 0
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::PALETTE>
{
    using Type = SvgPalette;
    static const Type& defaultValue() noexcept
    {
        static const Type value;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::FONT>
{
    using Type = std::optional<juce::Font>;
    static const Type& defaultValue() noexcept
    {
        // An empty optional means no font, which callers can tell apart from any real font.
        static const Type value;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::JUSTIFICATION>
{
    using Type = juce::Justification;
    static const Type& defaultValue() noexcept
    {
        // Centred is the only default in this header that is neither zero nor empty.
        static const Type value (juce::Justification::centred);
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::BORDERS>
{
    using Type = juce::BorderSize<float>;
    static const Type& defaultValue() noexcept
    {
        // A default-constructed BorderSize is zero on all four sides.
        static const Type value;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::CORNERS>
{
    using Type = Corners;
    static const Type& defaultValue() noexcept
    {
        static const Type value;
        return value;
    }
};

template <>
struct AttributeKind<AttributeType::LAYER_COLOUR>
{
    using Type = LayerColour;
    static const Type& defaultValue() noexcept
    {
        static const Type value;
        return value;
    }
};

// AttributeKindType<AttributeType::FONT> is std::optional<juce::Font>.
template <AttributeType N>
using AttributeKindType = typename AttributeKind<N>::Type;
} // namespace lullspan
