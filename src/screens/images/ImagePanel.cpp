/*
 * Shows a resource in one of two ways. It holds an SVG child built through the editor's `UiCache`,
 * or a raster image that `paint` draws itself. `setImage` first removes any previous drawing, then
 * takes one of the two ways and sizes the panel to the result. Only one of the two is held at a
 * time.
 */
#include "screens/images/ImagePanel.h"

#include "ui/images/DeviceRasterCache.h"
#include "ui/svg/Svg.h"
#include "ui/svg/UiCache.h"

#include <cstring>

namespace lullspan
{
ImagePanel::ImagePanel (const ServiceProvider& p) : BwComponent (p)
{
}

ImagePanel::~ImagePanel() = default;

bool ImagePanel::isSvgResource (const EmbeddedResource& resource)
{
    const auto startsWith = [&resource] (const char* prefix)
    {
        const auto length = static_cast<int> (std::strlen (prefix));
        // Requires the data to exist and be at least as long as the prefix before comparing, so a
        // short or empty resource is never read past its end.
        return resource.data != nullptr && resource.size >= length && std::memcmp (resource.data, prefix, (size_t) length) == 0;
    };
    return startsWith ("<?") || startsWith ("<svg");
}

void ImagePanel::setImage (const EmbeddedResource& resource, bool isHighResolution)
{
    if (svg != nullptr)
    {
        removeChildComponent (svg);
        // The panel owns the drawing through this raw pointer: it is detached and deleted, and the
        // pointer cleared so that a raster image leaves no drawing behind.
        delete std::exchange (svg, nullptr);
    }

    auto& cache = *getServiceProvider().getService<UiCache> (ServiceDomain::Editor);
    // A resource the cache already holds is shown as SVG even when its bytes lack the prefix.
    if (cache.hasEntry (resource) || isSvgResource (resource))
    {
        // The raster is cleared so that `paint` draws nothing beneath the drawing.
        image = {};
        svg = cache.loadSvg (resource).release();
        const auto bounds = svg->getImageBounds();
        // The image's declared area starts at the panel's top-left corner.
        svg->setTopLeftPosition (-svg->getOrigin().x - bounds.getX(), -svg->getOrigin().y - bounds.getY());
        svg->setVisible (true);
        // Its paths are rasterised once per scale, not in every repaint of
        // what lies over it.
        svg->setCachedComponentImage (new DeviceRasterCache (*svg));
        addChildComponent (svg, 0);
        setSize (bounds.getWidth(), bounds.getHeight());
        repaint();
        return;
    }

    // Null or empty data gives an invalid image, which sizes the panel to (0, 0).
    image = resource.data != nullptr && resource.size > 0
                ? juce::ImageCache::getFromMemory (resource.data, resource.size)
                : juce::Image();
    highResolution = isHighResolution;
    const int divisor = highResolution ? 2 : 1;
    // High-resolution images take half their pixel size: 200 x 100 pixels give a 100 x 50 panel.
    setSize (image.isValid() ? image.getWidth() / divisor : 0, image.isValid() ? image.getHeight() / divisor : 0);
    repaint();
}

void ImagePanel::paint (juce::Graphics& g)
{
    if (! image.isValid())
        return;
    if (highResolution)
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Scaling by 0.5 draws the image at the halved size the panel took in `setImage`.
        g.drawImageTransformed (image, juce::AffineTransform::scale (0.5f));
    }
    else
    {
        g.drawImageTransformed (image, {});
    }
}
} // namespace lullspan
