#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lullspan
{
// Lets a component that changes often (an oscilloscope) sit over layers that
// seldom do without painting those layers again in every repaint of its own.
// The component is made opaque, so JUCE skips what lies under it, and paints
// first an image of everything beneath it: the nearest opaque ancestor (or
// the root) and, on the way down, every earlier sibling, composed in the
// order and with the clips of a direct paint at the exact device transform,
// then blitted at whole device pixels. That image is opaque, so the blit
// copies it and the pixels are those of a direct paint.
//
// The image is made again when the device transform, the size or position
// change, or when anything within the component's parent other than the
// component itself asks to be repainted (the parent's repaint requests are
// watched for this, so the parent must have no cached image of its own).
// What lies beneath the parent is taken to change only with one of those
// (a new background calls invalidateUnderlay()). Where the transform rotates
// or shears, the renderer is not the software one, a component on the way
// is transformed or the layers beneath leave a pixel transparent, the layers
// are painted directly every time.
class UnderlayCache final : public juce::CachedComponentImage
{
public:
    // Makes the component opaque and gives it an UnderlayCache, which it owns.
    static UnderlayCache& attach (juce::Component& component);

    ~UnderlayCache() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // Forgets the image, so that the next paint composes it again.
    void invalidateUnderlay() noexcept { valid = false; }

    // How many times the layers beneath were composed into the image.
    int getCompositionCount() const noexcept { return compositions; }

    // Paints what lies beneath the component into g, whose origin is at the
    // component's top-left, as a direct paint of its ancestors would; false
    // when a component on the way is transformed (nothing is painted).
    static bool paintBeneath (juce::Graphics& g, juce::Component& component);

private:
    class ParentWatch;

    explicit UnderlayCache (juce::Component& owner);
    void parentAsksForRepaint (const juce::Rectangle<int>& area);
    bool compose (const juce::AffineTransform& raster, juce::Rectangle<int> pixels);

    juce::Component& component;
    juce::Component::SafePointer<juce::Component> watchedParent;
    ParentWatch* watch = nullptr;
    juce::Rectangle<int> ownRequest; // the component's own repaint, in its parent's space
    juce::Image image;
    juce::AffineTransform rasterTransform;
    juce::Rectangle<int> rasterBounds;
    juce::Point<int> rasterPosition;
    bool valid = false;
    bool opaqueBeneath = true;
    int compositions = 0;
};
} // namespace lullspan
