/*
 * Fills the element with its single BACK colour through a cached RoundedOutline; size and style
 * changes drop the cache through invalidateOutline.
 */
#include "ui/elements/Box.h"

namespace lullspan
{
Box::Box (const ServiceProvider& p, const StyleWrapper& style) : ConfigurableElement (p)
{
    setStyle (style);
}

void Box::paint (juce::Graphics& g)
{
    const auto colour = getAttribute (BACK);
    if (colour.getAlpha() == 0)
        return;
    g.setColour (colour);
    outline.fill (g, getAttribute (CORNERS), getWidth(), getHeight());
}

void Box::resized()
{
    invalidateOutline();
}

void Box::stylesChanged()
{
    invalidateOutline();
}

const AttributeRegistry& Box::getAttributeRegistry() const
{
    return registryWithBaseEntries();
}

void Box::invalidateOutline()
{
    outline.clear();
    repaint();
}
} // namespace lullspan
