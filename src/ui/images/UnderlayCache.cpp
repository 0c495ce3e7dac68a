#include "ui/images/UnderlayCache.h"

#include "ui/images/DeviceRasterCache.h"

#include <cmath>
#include <vector>

namespace lullspan
{
namespace
{
    // From the nearest opaque ancestor (or the root) down to the component.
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

    void paint (juce::Graphics& g) override { parent.paintEntireComponent (g, false); }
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
    if (watchedParent != nullptr && watchedParent->getCachedComponentImage() == watch)
        watchedParent->setCachedComponentImage (nullptr);
}

bool UnderlayCache::paintBeneath (juce::Graphics& g, juce::Component& target)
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
        if (! g.reduceClipRegion (next.getLocalBounds()))
            return true;
    }
    return true;
}

bool UnderlayCache::compose (const juce::AffineTransform& raster, juce::Rectangle<int> pixels)
{
    const auto size = pixels.withZeroOrigin();
    if (image.getBounds() != size)
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()), true,
                             juce::SoftwareImageType());
    else
        image.clear (image.getBounds());
    juce::Graphics rasterGraphics (image);
    rasterGraphics.addTransform (raster);
    const bool painted = paintBeneath (rasterGraphics, component);
    ++compositions;
    return painted && isAllOpaque (image);
}

void UnderlayCache::paint (juce::Graphics& g)
{
    const auto bounds = component.getLocalBounds();
    const auto transform = DeviceRasterCache::deviceTransform (g.getInternalContext());
    const bool watched = watchedParent != nullptr && component.getParentComponent() == watchedParent.getComponent();
    if (bounds.isEmpty() || ! watched || ! transform.has_value() || transform->mat01 != 0.0f || transform->mat10 != 0.0f
        || transform->isSingularity())
    {
        paintBeneath (g, component);
        component.paintEntireComponent (g, false);
        return;
    }

    // Whole device pixels go to the blit; the rest stays in the image.
    const auto wholeX = std::floor (transform->mat02);
    const auto wholeY = std::floor (transform->mat12);
    const juce::AffineTransform raster (transform->mat00, 0.0f, transform->mat02 - wholeX,
                                        0.0f, transform->mat11, transform->mat12 - wholeY);
    const auto pixels = bounds.toFloat().transformedBy (raster).getSmallestIntegerContainer();
    const auto position = offsetAlong (pathDownTo (component));

    if (! valid || raster != rasterTransform || pixels != rasterBounds || position != rasterPosition)
    {
        opaqueBeneath = compose (raster, pixels);
        rasterTransform = raster;
        rasterBounds = pixels;
        rasterPosition = position;
        valid = true;
    }

    if (! opaqueBeneath)
    {
        paintBeneath (g, component);
    }
    else
    {
        // Image pixel (0, 0) lands on device pixel (wholeX, wholeY),
        // unresampled; only the part within the clip is handed over.
        const juce::Point<int> whole (static_cast<int> (wholeX), static_cast<int> (wholeY));
        const auto deviceClip = g.getClipBounds().toFloat().transformedBy (*transform).getSmallestIntegerContainer();
        const auto area = (deviceClip - whole).getIntersection (image.getBounds());
        if (! area.isEmpty())
        {
            const auto origin = whole + area.getPosition();
            juce::Graphics::ScopedSaveState saved (g);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.setOpacity (1.0f);
            g.drawImageTransformed (image.getClippedImage (area),
                                    juce::AffineTransform::translation ((float) origin.x, (float) origin.y)
                                        .followedBy (transform->inverted()),
                                    false);
        }
    }
    component.paintEntireComponent (g, false);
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
    valid = false;
}

bool UnderlayCache::invalidateAll()
{
    return invalidate (component.getLocalBounds());
}

bool UnderlayCache::invalidate (const juce::Rectangle<int>& area)
{
    if (auto* parent = component.getParentComponent())
        ownRequest = (area + component.getPosition()).getIntersection (parent->getLocalBounds());
    return true;
}

void UnderlayCache::releaseResources()
{
    image = {};
    valid = false;
}
} // namespace lullspan
