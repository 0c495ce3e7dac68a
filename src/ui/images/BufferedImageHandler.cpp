/*
 * Registers components and keeps each one's image buffering in line with a single on/off choice.
 * The choice is applied when a component is registered and again to every registered component
 * whenever it changes.
 */
#include "ui/images/BufferedImageHandler.h"

#include "ui/images/UnderlayCache.h"

namespace lullspan
{
void BufferedImageHandler::addComponent (juce::Component& component)
{
    components.add (&component);
    apply (component);
}

void BufferedImageHandler::setBuffered (bool shouldBuffer)
{
    buffered = shouldBuffer;
    // forEach visits only current members, because deleted components have already left the set
    // through componentBeingDeleted.
    components.forEach ([this] (juce::Component& c) { apply (c); });
}

void BufferedImageHandler::apply (juce::Component& component) const
{
    // A cache of what lies beneath keeps itself and buffers the component's
    // own pixels.
    if (auto* underlay = dynamic_cast<UnderlayCache*> (component.getCachedComponentImage()))
    {
        underlay->setContentBuffered (buffered);
        return;
    }
    if (buffered)
    {
        // A component that already has a cached image of another kind keeps it rather than having
        // it replaced.
        if (component.getCachedComponentImage() == nullptr)
            component.setBufferedToImage (true);
    }
    else
    {
        // Turning buffering off removes whatever cached image the component has, except an
        // UnderlayCache, which is handled above.
        component.setBufferedToImage (false);
    }
}
} // namespace lullspan
