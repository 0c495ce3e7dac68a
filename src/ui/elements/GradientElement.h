#pragma once

#include "ui/attributes/kinds/GradientElementAttributes.h"
#include "ui/controls/ControlElement.h"

#include <functional>
#include <utility>

namespace lullspan
{
// Fills its area, or a rounded rectangle inside its borders, with a
// two-colour gradient whose line comes from a direction function. The area
// and the fill are cached until a resize, a restyle, a state or a value
// change.
class GradientElement : public ControlElement, public GradientElementAttributes
{
public:
    // The gradient line (first colour at its start) and whether it is radial.
    using Direction = std::function<std::pair<juce::Line<float>, bool> (float value, const juce::Rectangle<float>& area)>;

    GradientElement (const ServiceProvider& provider, Direction direction, const StyleWrapper& style);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void controlStateChanged() override;
    void updateAppearance() override;
    void valueChanged (ValueAdapter& adapter, StateUpdateContext context) override;
    const AttributeRegistry& getAttributeRegistry() const override;
    void stylesChanged() override;

    // First colour at the right edge, second at the left.
    static Direction toLeft();
    // First colour at the left edge, second at the right.
    static Direction toRight();

    static const ControlStateValuesProvider<const ColourAttribute&>& firstColours();
    static const ControlStateValuesProvider<const ColourAttribute&>& secondColours();

    // Brings the cached area and fill up to date (paint does this first).
    void prepare();

    bool isAreaValid() const noexcept { return areaValid; }
    bool isFillValid() const noexcept { return fillValid; }
    const juce::Rectangle<float>& getArea() const noexcept { return area; }
    bool isRounded() const noexcept { return rounded; }
    bool hasBorderInset() const noexcept { return hasBorders; }
    const juce::FillType& getFill() const noexcept { return fill; }
    const juce::Path& getRoundedShape() const noexcept { return roundedShape; }

private:
    void invalidate (bool areaToo);

    Direction direction;
    bool hasBorders = false;
    bool rounded = false;
    juce::Rectangle<float> area;
    bool areaValid = false;
    juce::FillType fill;
    bool fillValid = false;
    juce::Path roundedShape;
};
} // namespace lullspan
