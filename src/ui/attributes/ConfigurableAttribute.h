#pragma once

#include "ui/attributes/AttributeKind.h"
#include "ui/attributes/AttributeRegistry.h"
#include "ui/attributes/AttributeType.h"

#include <juce_core/juce_core.h>

namespace lullspan
{
// A named, typed style slot of one element kind. Every attribute is a static
// object of its kind with program lifetime; its id is the kind's name, "#"
// and its upper-case name, interned, so attributes compare by id identity.
class ConfigurableAttributeBase
{
public:
    virtual const juce::Identifier& getId() const noexcept = 0;
    virtual AttributeType getType() const noexcept = 0;
    virtual int isOptional() const noexcept = 0;
    virtual ~ConfigurableAttributeBase() = default;
};

// Lets typed reads and writes know the value kind at compile time.
template <AttributeType N>
struct TypedAttributeId
{
};

// The registry of the oscilloscope layers ("Layer"), where every
// LAYER_COLOUR attribute registers.
AttributeRegistry& layerAttributeRegistry();

juce::Identifier makeAttributeId (const AttributeRegistry& registry, const char* name);

// An attribute of kind N. Kinds differ in whether the optional flag is given:
// BOOL, JUSTIFICATION and CORNERS are always optional, FONT never, and a
// LAYER_COLOUR attribute always belongs to the "Layer" registry.
template <AttributeType N>
class ConfigurableAttribute final : public ConfigurableAttributeBase, public TypedAttributeId<N>
{
public:
    using ValueType = AttributeKindType<N>;

    // For kinds whose optional flag is given.
    ConfigurableAttribute (AttributeRegistry& registry, const char* name, int optionalFlag)
        : id (makeAttributeId (registry, name)), optional (optionalFlag)
    {
        static_assert (N != AttributeType::BOOL && N != AttributeType::FONT && N != AttributeType::JUSTIFICATION
                           && N != AttributeType::CORNERS && N != AttributeType::LAYER_COLOUR,
                       "this kind's optional flag is fixed, or its registry is");
        registry.add (*this);
    }

    // For kinds whose optional flag is fixed.
    ConfigurableAttribute (AttributeRegistry& registry, const char* name)
        : id (makeAttributeId (registry, name)), optional (N == AttributeType::FONT ? 0 : 1)
    {
        static_assert (N == AttributeType::BOOL || N == AttributeType::FONT || N == AttributeType::JUSTIFICATION
                           || N == AttributeType::CORNERS,
                       "this kind takes an optional flag");
        registry.add (*this);
    }

    // LAYER_COLOUR: always in the "Layer" registry.
    ConfigurableAttribute (const char* name, int optionalFlag)
        : id (makeAttributeId (layerAttributeRegistry(), name)), optional (optionalFlag)
    {
        static_assert (N == AttributeType::LAYER_COLOUR, "only layer colours have an implied registry");
        layerAttributeRegistry().add (*this);
    }

    ConfigurableAttribute (const ConfigurableAttribute&) = delete;
    ConfigurableAttribute& operator= (const ConfigurableAttribute&) = delete;

    const juce::Identifier& getId() const noexcept override { return id; }
    AttributeType getType() const noexcept override { return N; }
    int isOptional() const noexcept override { return optional; }

private:
    const juce::Identifier id;
    const int optional;
};

using BoolAttribute = ConfigurableAttribute<AttributeType::BOOL>;
using IntAttribute = ConfigurableAttribute<AttributeType::INT>;
using FloatAttribute = ConfigurableAttribute<AttributeType::FLOAT>;
using ColourAttribute = ConfigurableAttribute<AttributeType::COLOUR>;
using PaletteAttribute = ConfigurableAttribute<AttributeType::PALETTE>;
using FontAttribute = ConfigurableAttribute<AttributeType::FONT>;
using JustificationAttribute = ConfigurableAttribute<AttributeType::JUSTIFICATION>;
using BordersAttribute = ConfigurableAttribute<AttributeType::BORDERS>;
using CornersAttribute = ConfigurableAttribute<AttributeType::CORNERS>;
using LayerColourAttribute = ConfigurableAttribute<AttributeType::LAYER_COLOUR>;
} // namespace lullspan
