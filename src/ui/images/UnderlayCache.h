#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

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

    // Whether the component's own pixels go through an image of their own
    // (as JUCE's buffering of a component does) before they are drawn over
    // the layers beneath. A component that was buffered when the cache was
    // attached starts buffered.
    void setContentBuffered (bool shouldBeBuffered);
    bool isContentBuffered() const noexcept { return contentBuffered; }

    // Forgets the image, so that the next paint composes it again.
    void invalidateUnderlay() noexcept
    {
        for (auto& u : underlays)
            u.valid = false;
    }

    // How many times the layers beneath were composed into the image.
    int getCompositionCount() const noexcept { return compositions; }

    // Paints what lies beneath the component into g, whose origin is at the
    // component's top-left, as a direct paint of its ancestors would, within
    // the component's bounds or within all its parent shows; false when a
    // component on the way is transformed (nothing is painted).
    static bool paintBeneath (juce::Graphics& g, juce::Component& component, bool clipToComponent);

private:
    class ParentWatch;

    // A composition of what lies beneath. The renderer gives a shape's last
    // pixel before the right edge of the clip's bounds a level different
    // from the one it gives where the clip goes on, so the layers in the
    // parent are composed within the bounds of the parent's clip where
    // these end inside the component (a repaint of its own), and within all
    // the parent shows where they go past it (a larger repaint); each case
    // keeps its own image. Above the parent only drawings blitted from
    // a raster of their own are expected beneath (a background behind a
    // DeviceRasterCache), whose pixels do not depend on the clip.
    struct Underlay
    {
        juce::Image image;
        juce::AffineTransform rasterTransform;
        juce::Rectangle<int> rasterBounds;
        juce::Point<int> position;
        juce::Rectangle<int> area; // what the image holds, in device pixels
        bool valid = false;
        bool opaque = true;
    };

    explicit UnderlayCache (juce::Component& owner);
    void parentAsksForRepaint (const juce::Rectangle<int>& area);
    void parentIsPainted (juce::Graphics& g);
    void paintContent (juce::Graphics& g);
    void compose (Underlay& underlay, const juce::AffineTransform& transform, juce::Rectangle<int> pixels,
                  juce::Rectangle<int> targetPixels);

    juce::Component& component;
    juce::Component::SafePointer<juce::Component> watchedParent;
    ParentWatch* watch = nullptr;
    juce::Rectangle<int> ownRequest; // the component's own repaint, in its parent's space
    Underlay underlays[2];           // ending at the component's right edge, going past it
    std::optional<juce::Rectangle<int>> parentClip; // in device pixels, from the parent's paint
    int compositions = 0;
    bool contentBuffered = false;
    juce::Image content;
    juce::RectangleList<int> validContent;
};
} // namespace lullspan
