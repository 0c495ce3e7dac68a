#pragma once

#include "ui/attributes/kinds/FlatRingElementAttributes.h"
#include "ui/controls/ControlElement.h"

#include <array>
#include <utility>

namespace lullspan
{
// A knob drawn as two concentric arcs: a thin background arc open at the
// bottom and a thick arc showing the control's value, which grows from the
// lower left end or, bipolar, from the top.
class FlatRingElement : public ControlElement, public FlatRingElementAttributes
{
public:
    FlatRingElement (const ServiceProvider& provider, bool bipolar, const StyleWrapper& style);

    void paint (juce::Graphics& g) override;
    const AttributeRegistry& getAttributeRegistry() const override;

    // Where the background arc starts and ends, in radians clockwise from
    // twelve o'clock.
    static constexpr float arcStart = 1.26f * juce::MathConstants<float>::pi;
    static constexpr float arcEnd = 2.74f * juce::MathConstants<float>::pi;

    // The value arc (from, to) for a normalised value.
    static std::pair<float, float> valueArc (float value, bool bipolar) noexcept;

    // The colour the value arc uses in a state.
    juce::Colour getValueColour (ControlState state) const noexcept;

    // Written by the editor when its look changes.
    juce::Colour valueColour;
    juce::Colour valueColourHighlighted;

private:
    std::array<bool, controlStateCount> highlightedByState;
    bool bipolar;
};
} // namespace lullspan
