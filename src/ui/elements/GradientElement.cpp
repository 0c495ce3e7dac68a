/*
 * Fills the element with a two-colour gradient whose colours follow the control state and whose
 * line comes from a Direction function of the adapter's normalised value and the fill area.
 * prepare rebuilds lazily: the area and rounded path when areaValid is false, the gradient when
 * fillValid is false. Size, style and appearance changes invalidate both; state and value changes
 * only the gradient.
 */
#include "ui/elements/GradientElement.h"

#include "core/state/adapters/ValueAdapter.h"

namespace lullspan
{
GradientElement::GradientElement (const ServiceProvider& p, Direction d, const StyleWrapper& style)
    : ControlElement (p), direction (std::move (d))
{
    roundedShape.setUsingNonZeroWinding (true);
    setStyle (style);
}

GradientElement::Direction GradientElement::toLeft()
{
    // Runs along the top edge from right to left, so the first colour sits at the right; the value
    // is ignored and the gradient is linear.
    return [] (float, const juce::Rectangle<float>& a) {
        return std::make_pair (juce::Line<float> (a.getRight(), a.getY(), a.getX(), a.getY()), false);
    };
}

GradientElement::Direction GradientElement::toRight()
{
    return [] (float, const juce::Rectangle<float>& a) {
        return std::make_pair (juce::Line<float> (a.getX(), a.getY(), a.getRight(), a.getY()), false);
    };
}

const ControlStateValuesProvider<const ColourAttribute&>& GradientElement::firstColours()
{
    static const ControlStateValuesProvider<const ColourAttribute&> colours (A, A_OVER, A_DOWN, A_ON, A_ON_OVER,
                                                                            A_ON_DOWN, A_DISABLED);
    return colours;
}

const ControlStateValuesProvider<const ColourAttribute&>& GradientElement::secondColours()
{
    static const ControlStateValuesProvider<const ColourAttribute&> colours (B, B_OVER, B_DOWN, B_ON, B_ON_OVER,
                                                                            B_ON_DOWN, B_DISABLED);
    return colours;
}

void GradientElement::invalidate (bool areaToo)
{
    if (areaToo)
        areaValid = false;
    fillValid = false;
}

void GradientElement::prepare()
{
    if (! areaValid)
    {
        const auto& borders = getAttribute (BORDERS);
        // Any nonzero border means the fill area is smaller than the element and must be filled
        // explicitly.
        hasBorders = borders.getTop() + borders.getLeft() + borders.getBottom() + borders.getRight() != 0.0f;
        area = borders.subtractedFrom (getLocalBounds().toFloat());

        const auto& corners = getAttribute (CORNERS);
        const bool anyCorner = corners.topLeft || corners.topRight || corners.bottomLeft || corners.bottomRight;
        // A shape is rounded only with a nonzero radius and at least one rounded corner.
        rounded = corners.radius != 0.0f && anyCorner;
        roundedShape.clear();
        if (rounded)
        {
            const float radius = corners.resolveRadius (area.getWidth(), area.getHeight());
            roundedShape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius,
                                              radius, corners.topLeft, corners.topRight, corners.bottomLeft,
                                              corners.bottomRight);
        }
        areaValid = true;
    }

    // Without a direction the gradient stays invalid, and paint draws nothing.
    if (! fillValid && direction)
    {
        const auto* adapter = getValueAdapter();
        const auto [line, radial] = direction (adapter != nullptr ? adapter->getNormalised() : 0.0f, area);
        const auto state = getControlState();
        fill = juce::FillType (juce::ColourGradient (getStateColour (state, firstColours()), line.getStart(),
                                                     getStateColour (state, secondColours()), line.getEnd(), radial));
        fillValid = true;
    }
}

void GradientElement::paint (juce::Graphics& g)
{
    prepare();
    if (! fillValid)
        return; // no direction: nothing to draw

    g.setFillType (fill);
    if (rounded)
    {
        if (! g.getClipBounds().isEmpty() && ! roundedShape.isEmpty())
            g.fillPath (roundedShape);
    }
    else if (hasBorders)
    {
        g.fillRect (area);
    }
    else
    {
        // With no borders or corners the area is the whole element, so filling the clip rectangle
        // is enough.
        g.fillRect (g.getClipBounds());
    }
}

void GradientElement::resized()
{
    invalidate (true);
}

void GradientElement::controlStateChanged()
{
    // A state change keeps the area and rebuilds only the gradient before the base handles it.
    invalidate (false);
    ControlElement::controlStateChanged();
}

void GradientElement::updateAppearance()
{
    invalidate (true);
    repaint();
}

void GradientElement::valueChanged (ValueAdapter&, StateUpdateContext)
{
    invalidate (false);
    repaint();
    // Besides the gradient, the control state is updated from the new value.
    updateControlState();
}

const AttributeRegistry& GradientElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void GradientElement::stylesChanged()
{
    invalidate (true);
    repaint();
}
} // namespace lullspan
