#pragma once

#include "ui/attributes/AttributeKind.h"

#include <variant>

namespace lullspan
{
// One style value of any kind, or none. The alternative's index is the
// kind's number; a value is always built from a value of its kind, never
// from a separate tag, so kind and content cannot disagree.
class AttributeValue
{
public:
    // The reserved alternative 9, which no attribute produces or reads.
    struct NoKind
    {
        bool operator== (const NoKind&) const noexcept { return true; }
    };

    using Storage = std::variant<std::monostate,
                                 bool,
                                 int,
                                 float,
                                 juce::Colour,
                                 SvgPalette,
                                 std::optional<juce::Font>,
                                 juce::Justification,
                                 juce::BorderSize<float>,
                                 NoKind,
                                 Corners,
                                 LayerColour>;

    AttributeValue() = default;
    AttributeValue (bool v) : storage (std::in_place_index<1>, v) {}
    AttributeValue (int v) : storage (std::in_place_index<2>, v) {}
    AttributeValue (float v) : storage (std::in_place_index<3>, v) {}
    AttributeValue (juce::Colour v) : storage (std::in_place_index<4>, v) {}
    AttributeValue (SvgPalette v) : storage (std::in_place_index<5>, std::move (v)) {}
    AttributeValue (std::optional<juce::Font> v) : storage (std::in_place_index<6>, std::move (v)) {}
    AttributeValue (const juce::Font& v) : storage (std::in_place_index<6>, v) {}
    AttributeValue (juce::Justification v) : storage (std::in_place_index<7>, v) {}
    AttributeValue (juce::Justification::Flags v) : storage (std::in_place_index<7>, juce::Justification (v)) {}
    AttributeValue (juce::BorderSize<float> v) : storage (std::in_place_index<8>, v) {}
    AttributeValue (Corners v) : storage (std::in_place_index<10>, v) {}
    AttributeValue (LayerColour v) : storage (std::in_place_index<11>, v) {}

    // Anything else (a double, an unsigned colour number, a text) would
    // silently pick a kind by conversion; it has to name its kind instead.
    template <typename T>
    AttributeValue (T) = delete;

    // The kind number held, 0 when empty.
    int getTypeIndex() const noexcept { return static_cast<int> (storage.index()); }
    bool isEmpty() const noexcept { return storage.index() == 0; }

    template <AttributeType N>
    bool holds() const noexcept
    {
        return storage.index() == static_cast<std::size_t> (N);
    }

    // The kind-N value, or null when the value holds another kind or none.
    template <AttributeType N>
    const AttributeKindType<N>* getIf() const noexcept
    {
        return std::get_if<static_cast<std::size_t> (N)> (&storage);
    }

    // The kind-N value; the value must hold kind N.
    template <AttributeType N>
    const AttributeKindType<N>& get() const
    {
        jassert (holds<N>());
        return *std::get_if<static_cast<std::size_t> (N)> (&storage);
    }

    // The kind-N value, or the kind's default when it holds anything else.
    template <AttributeType N>
    const AttributeKindType<N>& getOrDefault() const noexcept
    {
        if (const auto* v = getIf<N>())
            return *v;
        return AttributeKind<N>::defaultValue();
    }

    bool operator== (const AttributeValue& other) const;
    bool operator!= (const AttributeValue& other) const { return ! operator== (other); }

private:
    Storage storage;
};

static_assert (std::is_same_v<std::variant_alternative_t<10, AttributeValue::Storage>, Corners>);
static_assert (std::is_same_v<std::variant_alternative_t<11, AttributeValue::Storage>, LayerColour>);
static_assert (std::is_same_v<std::variant_alternative_t<6, AttributeValue::Storage>, AttributeKindType<AttributeType::FONT>>);
} // namespace lullspan
