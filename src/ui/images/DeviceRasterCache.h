#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lullspan
{
// Draws a component that seldom changes (a background drawing) from an image
// rasterised once and blitted after that, so that the small repaints around
// it no longer rasterise its paths again. The image is rasterised with the
// device transform the component is painted with (its scale and the part of
// its offset below one pixel) and blitted at whole device pixels, so the
// pixels stay those of a direct paint. It is made again when that transform
// or the component's size changes, or when the component asks to be
// repainted. Where the transform rotates or shears, or the renderer is not
// the software one, the component is painted directly.
class DeviceRasterCache final : public juce::CachedComponentImage
{
public:
    explicit DeviceRasterCache (juce::Component& owner) noexcept : component (owner) {}

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // How many times the image was rasterised (for tests).
    int getRasterisationCount() const noexcept { return rasterisations; }

    // The transform from the context's coordinates to device pixels, when
    // the context is a software renderer.
    static std::optional<juce::AffineTransform> deviceTransform (juce::LowLevelGraphicsContext& context);

private:
    juce::Component& component;
    juce::Image image;
    juce::AffineTransform rasterTransform; // device transform less its whole-pixel offset
    juce::Rectangle<int> rasterBounds;
    bool valid = false;
    int rasterisations = 0;
};
} // namespace lullspan
