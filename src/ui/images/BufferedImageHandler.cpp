#include "ui/images/BufferedImageHandler.h"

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
    components.forEach ([this] (juce::Component& c) { apply (c); });
}

void BufferedImageHandler::apply (juce::Component& component) const
{
    if (buffered)
    {
        if (component.getCachedComponentImage() == nullptr)
            component.setBufferedToImage (true);
    }
    else
    {
        component.setBufferedToImage (false);
    }
}
} // namespace lullspan
