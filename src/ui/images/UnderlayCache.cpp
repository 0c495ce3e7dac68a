#include "ui/images/UnderlayCache.h"

#include "ui/images/DeviceRasterCache.h"

#include <cmath>
#include <limits>
#include <vector>

namespace lullspan
{
namespace
{
    // From the nearest opaque ancestor (or the root) down to the component:
    // JUCE leaves out what an opaque component covers on every level up to
    // there, buffered ancestors included.
    std::vector<juce::Component*> pathDownTo (juce::Component& component)
    {
        std::vector<juce::Component*> path { &component };
        for (auto* c = component.getParentComponent(); c != nullptr; c = c->getParentComponent())
        {
            path.insert (path.begin(), c);
            if (c->isOpaque())
                break;
        }
        return path;
    }

    // The component's top-left in the coordinates of the path's first one.
    juce::Point<int> offsetAlong (const std::vector<juce::Component*>& path)
    {
        juce::Point<int> offset;
        for (std::size_t i = 1; i < path.size(); ++i)
            offset += path[i]->getPosition();
        return offset;
    }

    bool isAllOpaque (const juce::Image& image)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 0xff)
                    return false;
        return true;
    }
} // namespace

// Passes the parent's paints through unchanged and tells the cache of every
// repaint the parent is asked for, its children's included.
class UnderlayCache::ParentWatch final : public juce::CachedComponentImage
{
public:
    ParentWatch (juce::Component& parentToWatch, UnderlayCache& cacheToTell) : parent (parentToWatch), cache (&cacheToTell) {}

    // The parent may drop its watch (another cached image replaces it).
    ~ParentWatch() override
    {
        if (cache != nullptr)
            cache->watch = nullptr;
    }

    void paint (juce::Graphics& g) override
    {
        if (cache != nullptr)
            cache->parentIsPainted (g);
        parent.paintEntireComponent (g, false);
    }
    bool invalidateAll() override
    {
        if (cache != nullptr)
            cache->parentAsksForRepaint (parent.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        if (cache != nullptr)
            cache->parentAsksForRepaint (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& parent;
    UnderlayCache* cache;
};

UnderlayCache& UnderlayCache::attach (juce::Component& component)
{
    auto* cache = new UnderlayCache (component);
    // A component buffered to an image stays so, over the layers beneath.
    cache->contentBuffered = component.getCachedComponentImage() != nullptr;
    component.setOpaque (true);
    component.setCachedComponentImage (cache);
    return *cache;
}

UnderlayCache::UnderlayCache (juce::Component& owner) : component (owner)
{
    auto* parent = component.getParentComponent();
    jassert (parent != nullptr && parent->getCachedComponentImage() == nullptr);
    if (parent != nullptr && parent->getCachedComponentImage() == nullptr)
    {
        watch = new ParentWatch (*parent, *this);
        parent->setCachedComponentImage (watch);
        watchedParent = parent;
    }
}

UnderlayCache::~UnderlayCache()
{
    if (watch == nullptr)
        return;
    watch->cache = nullptr;
    if (watchedParent != nullptr && watchedParent->getCachedComponentImage() == watch)
        watchedParent->setCachedComponentImage (nullptr);
}

bool UnderlayCache::paintBeneath (juce::Graphics& g, juce::Component& target, bool clipToTarget)
{
    const auto path = pathDownTo (target);
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i]->isTransformed())
            return false;

    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (-offsetAlong (path));
    if (! g.reduceClipRegion (path.front()->getLocalBounds()))
        return true;

    for (std::size_t level = 0; level + 1 < path.size(); ++level)
    {
        auto& parent = *path[level];
        auto& next = *path[level + 1];
        {
            juce::Graphics::ScopedSaveState own (g);
            parent.paint (g);
        }

        // The earlier children, each as its parent paints it; the component
        // itself is taken as see-through here, so it hides nothing.
        const int end = parent.getIndexOfChildComponent (&next);
        for (int i = 0; i < end; ++i)
        {
            auto& child = *parent.getChildComponent (i);
            if (! child.isVisible())
                continue;
            juce::Graphics::ScopedSaveState each (g);
            if (child.isTransformed())
                g.addTransform (child.getTransform());
            if (! g.reduceClipRegion (child.getBounds()))
                continue;
            bool nothingClipped = true;
            for (int j = i + 1; j < parent.getNumChildComponents(); ++j)
            {
                auto& sibling = *parent.getChildComponent (j);
                if (&sibling != &next && sibling.isOpaque() && sibling.isVisible() && ! sibling.isTransformed())
                {
                    nothingClipped = false;
                    g.excludeClipRegion (sibling.getBounds());
                }
            }
            if (! nothingClipped && g.isClipEmpty())
                continue;
            g.setOrigin (child.getPosition());
            if (auto* cached = child.getCachedComponentImage())
                cached->paint (g);
            else
                child.paintEntireComponent (g, false);
        }

        g.setOrigin (next.getPosition());
        if ((clipToTarget || &next != &target) && ! g.reduceClipRegion (next.getLocalBounds()))
            return true;
    }
    return true;
}

void UnderlayCache::compose (Underlay& underlay, const juce::AffineTransform& transform, juce::Rectangle<int> pixels,
                             juce::Rectangle<int> targetPixels)
{
    // The image's pixels are the device's from its top-left on: the
    // renderer rounds gradients and edges from absolute device coordinates,
    // so only there do they come out as in a direct paint.
    auto& image = underlay.image;
    if (image.getWidth() != pixels.getRight() || image.getHeight() != pixels.getBottom())
        image = juce::Image (juce::Image::ARGB, pixels.getRight(), pixels.getBottom(), true, juce::SoftwareImageType());
    else
        image.clear (pixels);
    juce::LowLevelGraphicsSoftwareRenderer renderer (image, {}, juce::RectangleList<int> (pixels));
    juce::Graphics rasterGraphics (renderer);
    rasterGraphics.addTransform (transform);
    const bool painted = paintBeneath (rasterGraphics, component, false);
    ++compositions;
    underlay.opaque = painted && isAllOpaque (image.getClippedImage (targetPixels.getIntersection (pixels)));
}

void UnderlayCache::parentIsPainted (juce::Graphics& g)
{
    // The bounds the layers beneath are limited to in this paint.
    parentClip = DeviceRasterCache::deviceClipBounds (g.getInternalContext());
}

void UnderlayCache::paint (juce::Graphics& g)
{
    const auto bounds = component.getLocalBounds();
    const auto transform = DeviceRasterCache::deviceTransform (g.getInternalContext());
    // Unwatched (moved elsewhere, or the parent's watch replaced), changes
    // beneath would go unseen: the layers are then painted every time.
    const bool watched = watch != nullptr && watchedParent != nullptr
                         && component.getParentComponent() == watchedParent.getComponent();
    if (bounds.isEmpty() || ! watched || ! transform.has_value() || transform->mat01 != 0.0f || transform->mat10 != 0.0f
        || transform->isSingularity())
    {
        paintBeneath (g, component, true);
        paintContent (g);
        return;
    }

    const auto& raster = *transform;
    const auto path = pathDownTo (component);
    const auto position = offsetAlong (path);
    const auto targetPixels = bounds.toFloat().transformedBy (raster).getSmallestIntegerContainer();

    // All the ancestors show of the layers beneath, in the raster's pixels.
    juce::Point<int> below;
    juce::Rectangle<int> shown;
    for (std::size_t i = path.size() - 1; i-- > 0;)
    {
        below += path[i + 1]->getPosition();
        const auto inTarget = path[i]->getLocalBounds() - below;
        shown = i + 2 == path.size() ? inTarget : shown.getIntersection (inTarget);
    }
    const auto device = juce::Rectangle<int> (0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2);
    const auto shownPixels = shown.toFloat()
                                 .transformedBy (raster)
                                 .getSmallestIntegerContainer()
                                 .getUnion (targetPixels)
                                 .getIntersection (device);

    // Within the bounds of this paint's clip where they end inside the
    // component, within all that is shown where they go past it.
    const auto clip = parentClip.has_value() ? *parentClip : shownPixels;
    parentClip.reset(); // until the parent's next paint
    const bool goesPast = clip.getRight() > targetPixels.getRight();
    auto& underlay = underlays[goesPast ? 1 : 0];
    const auto pixels = goesPast ? shownPixels : clip.getIntersection (shownPixels);
    if (pixels.isEmpty())
    {
        paintBeneath (g, component, true);
        paintContent (g);
        return;
    }

    if (! underlay.valid || raster != underlay.rasterTransform || targetPixels != underlay.rasterBounds
        || position != underlay.position || pixels != underlay.area)
    {
        compose (underlay, raster, pixels, targetPixels);
        underlay.rasterTransform = raster;
        underlay.rasterBounds = targetPixels;
        underlay.position = position;
        underlay.area = pixels;
        underlay.valid = true;
    }

    if (! underlay.opaque)
    {
        paintBeneath (g, component, true);
    }
    else
    {
        // Image pixel (x, y) lands on device pixel (x, y), unresampled; only
        // the component's part within the clip is handed over.
        const auto deviceClip = g.getClipBounds().toFloat().transformedBy (*transform).getSmallestIntegerContainer();
        const auto area = deviceClip.getIntersection (targetPixels).getIntersection (pixels);
        if (! area.isEmpty())
        {
            const auto origin = area.getPosition();
            juce::Graphics::ScopedSaveState saved (g);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.setOpacity (1.0f);
            g.drawImageTransformed (underlay.image.getClippedImage (area),
                                    juce::AffineTransform::translation ((float) origin.x, (float) origin.y)
                                        .followedBy (transform->inverted()),
                                    false);
        }
    }
    paintContent (g);
}

void UnderlayCache::setContentBuffered (bool shouldBeBuffered)
{
    if (contentBuffered == shouldBeBuffered)
        return;
    contentBuffered = shouldBeBuffered;
    content = {};
    validContent.clear();
    component.repaint();
}

void UnderlayCache::paintContent (juce::Graphics& g)
{
    if (! contentBuffered)
    {
        component.paintEntireComponent (g, false);
        return;
    }

    // As JUCE's own buffer of a component that is not opaque paints it:
    // into a transparent image at the device's pixel scale, again only where
    // it asked for a repaint, then drawn over what lies beneath.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto bounds = component.getLocalBounds();
    const auto imageBounds = bounds * scale;
    if (content.isNull() || content.getBounds() != imageBounds)
    {
        content = juce::Image (juce::Image::ARGB, juce::jmax (1, imageBounds.getWidth()),
                               juce::jmax (1, imageBounds.getHeight()), true);
        validContent.clear();
    }
    if (! validContent.containsRectangle (bounds))
    {
        juce::Graphics imageGraphics (content);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& valid : validContent)
            context.excludeClipRectangle (valid);
        context.setFill (juce::Colours::transparentBlack);
        context.fillRect (bounds, true);
        context.setFill (juce::Colours::black);
        component.paintEntireComponent (imageGraphics, true);
    }
    validContent = bounds;
    juce::Graphics::ScopedSaveState saved (g);
    g.setColour (juce::Colours::black.withAlpha (component.getAlpha()));
    g.drawImageTransformed (content,
                            juce::AffineTransform::scale ((float) bounds.getWidth() / (float) imageBounds.getWidth(),
                                                          (float) bounds.getHeight() / (float) imageBounds.getHeight()),
                            false);
}

void UnderlayCache::parentAsksForRepaint (const juce::Rectangle<int>& area)
{
    // The component's own repaint passes through its parent too; anything
    // else may change what lies beneath it.
    if (! ownRequest.isEmpty() && area == ownRequest)
    {
        ownRequest = {};
        return;
    }
    ownRequest = {};
    invalidateUnderlay();
}

bool UnderlayCache::invalidateAll()
{
    validContent.clear();
    return invalidate (component.getLocalBounds());
}

bool UnderlayCache::invalidate (const juce::Rectangle<int>& area)
{
    validContent.subtract (area);
    if (auto* parent = component.getParentComponent())
        ownRequest = (area + component.getPosition()).getIntersection (parent->getLocalBounds());
    return true;
}

void UnderlayCache::releaseResources()
{
    for (auto& u : underlays)
        u = {};
    content = {};
    validContent.clear();
}
} // namespace lullspan
