/*
 * Draws a knob as a thin background arc and a thicker value arc around one centre, both with butt
 * ends. The value arc comes from valueArc applied to the adapter's normalised value (0 without an
 * adapter). Its colour switches to the highlighted one in the states flagged in
 * highlightedByState.
 */
#include "ui/elements/FlatRingElement.h"

#include "core/state/adapters/ValueAdapter.h"

namespace lullspan
{
namespace
{
void strokeArc (juce::Graphics& g, float centre, float radius, float from, float to, float width)
{
    juce::Path arc;
    arc.addCentredArc (centre, centre, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

FlatRingElement::FlatRingElement (const ServiceProvider& p, bool isBipolar, const StyleWrapper& style)
    : ControlElement (p),
      // OVER, DOWN, ON_OVER and ON_DOWN highlight; NORMAL, ON and DISABLED do not.
      highlightedByState { { false, true, true, false, true, true, false } },
      bipolar (isBipolar)
{
    setStyle (style);
}

std::pair<float, float> FlatRingElement::valueArc (float value, bool isBipolar) noexcept
{
    // Maps 0..1 linearly onto the background arc's span, 1.26π to 2.74π; 0.5 gives 2π, the top. A
    // bipolar arc runs between the value angle and the top.
    const float m = (1.48f * value + 1.26f) * juce::MathConstants<float>::pi;
    if (isBipolar)
        return { m, juce::MathConstants<float>::twoPi };
    return { arcStart, m };
}

juce::Colour FlatRingElement::getValueColour (ControlState state) const noexcept
{
    const auto index = static_cast<int> (state);
    // States outside the array fall back to the plain value colour.
    const bool highlighted = index >= 0 && index < controlStateCount && highlightedByState[static_cast<std::size_t> (index)];
    return highlighted ? valueColourHighlighted : valueColour;
}

void FlatRingElement::paint (juce::Graphics& g)
{
    // A 4-pixel margin surrounds the ring: a width of 40 gives a radius of 16.25 and a centre of
    // 20.25. Only the width is used, so the ring assumes a square element.
    const float r = (static_cast<float> (getWidth()) + 0.5f - 8.0f) / 2.0f;
    const float centre = 4.0f + r;
    const auto state = getControlState();

    // OVER, DOWN, ON_OVER and ON_DOWN use BACK_OVER; the other states use BACK.
    static const ControlStateValuesProvider<const ColourAttribute&> backColours (BACK, BACK_OVER, BACK_OVER, BACK,
                                                                                 BACK_OVER, BACK_OVER, BACK);
    g.setColour (getStateColour (state, backColours));
    strokeArc (g, centre, r, arcStart, arcEnd, 2.0f);

    const auto* adapter = getValueAdapter();
    const auto [from, to] = valueArc (adapter != nullptr ? adapter->getNormalised() : 0.0f, bipolar);
    g.setColour (getValueColour (state));
    strokeArc (g, centre, r, from, to, 4.0f);
}

const AttributeRegistry& FlatRingElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}
} // namespace lullspan
