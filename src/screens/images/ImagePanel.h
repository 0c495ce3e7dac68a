#pragma once

#include "core/product/EmbeddedResource.h"
#include "ui/components/BwComponent.h"

namespace lullspan
{
class Svg;

// Shows one image resource at its natural size: an SVG drawing (from the
// editor's "UiCache") as its back-most child, or a raster image that it
// paints itself, at half size when the image holds two pixels per screen
// pixel.
class ImagePanel : public BwComponent
{
public:
    explicit ImagePanel (const ServiceProvider& provider);
    ~ImagePanel() override;

    void paint (juce::Graphics& g) override;

    // Shows the resource and takes its size, keeping the position. Bytes
    // that begin with "<?" or "<svg" are an SVG drawing (the flag is then
    // ignored); anything else is decoded as PNG, JPEG or GIF, and what cannot
    // be decoded shows nothing at size (0, 0). The resource replaces what
    // the panel showed before.
    virtual void setImage (const EmbeddedResource& resource, bool isHighResolution);

    Svg* getSvg() const noexcept { return svg; }
    const juce::Image& getImage() const noexcept { return image; }
    bool isHighResolution() const noexcept { return highResolution; }

    static bool isSvgResource (const EmbeddedResource& resource);

private:
    Svg* svg = nullptr;
    juce::Image image;
    bool highResolution = true;
};
} // namespace lullspan
