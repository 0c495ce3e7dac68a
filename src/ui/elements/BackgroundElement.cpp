/*
 * Fills the control's area in its control-state colour, through a RoundedOutline cache that is
 * cleared whenever size, appearance or styles change.
 */
#include "ui/elements/BackgroundElement.h"

namespace lullspan
{
BackgroundElement::BackgroundElement (const ServiceProvider& p, const StyleWrapper& style) : ControlElement (p)
{
    setStyle (style);
}

const ControlStateValuesProvider<const ColourAttribute&>& BackgroundElement::stateColours()
{
    // Built once on first use and shared by every instance, with one colour attribute for each of
    // the seven control states.
    static const ControlStateValuesProvider<const ColourAttribute&> colours (NORMAL, OVER, DOWN, ON, ON_OVER,
                                                                            ON_DOWN, DISABLED);
    return colours;
}

void BackgroundElement::paint (juce::Graphics& g)
{
    g.setColour (getStateColour (getControlState(), stateColours()));
    outline.fill (g, getAttribute (CORNERS), getWidth(), getHeight());
}

void BackgroundElement::resized()
{
    outline.clear();
}

void BackgroundElement::updateAppearance()
{
    outline.clear();
    repaint();
}

void BackgroundElement::stylesChanged()
{
    outline.clear();
    repaint();
}

const AttributeRegistry& BackgroundElement::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}
} // namespace lullspan
