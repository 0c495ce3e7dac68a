#include "ui/images/DeviceRasterCache.h"

#include <cmath>

namespace lullspan
{
namespace
{
    // The software renderer keeps its transform in its state stack, which it
    // does not show; a derived class may name the member, and a pointer to
    // it reads any renderer's.
    struct RendererAccess : juce::LowLevelGraphicsSoftwareRenderer
    {
        static juce::AffineTransform transformOf (juce::LowLevelGraphicsSoftwareRenderer& renderer)
        {
            constexpr auto stackMember = &RendererAccess::stack;
            return (renderer.*stackMember)->transform.getTransform();
        }
    };
} // namespace

std::optional<juce::AffineTransform> DeviceRasterCache::deviceTransform (juce::LowLevelGraphicsContext& context)
{
    if (auto* software = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context))
        return RendererAccess::transformOf (*software);
    return std::nullopt;
}

void DeviceRasterCache::paint (juce::Graphics& g)
{
    const auto transform = deviceTransform (g.getInternalContext());
    if (! transform.has_value() || transform->mat01 != 0.0f || transform->mat10 != 0.0f || transform->isSingularity())
    {
        component.paintEntireComponent (g, false);
        return;
    }

    const auto bounds = component.getLocalBounds();
    if (bounds.isEmpty())
        return;

    // Whole device pixels go to the blit; the rest stays in the raster.
    const auto wholeX = std::floor (transform->mat02);
    const auto wholeY = std::floor (transform->mat12);
    const juce::AffineTransform raster (transform->mat00, 0.0f, transform->mat02 - wholeX,
                                        0.0f, transform->mat11, transform->mat12 - wholeY);
    const auto pixels = bounds.toFloat().transformedBy (raster).getSmallestIntegerContainer();

    if (! valid || raster != rasterTransform || pixels != rasterBounds)
    {
        const auto size = pixels.getUnion ({}).withZeroOrigin();
        if (image.getBounds() != size)
            image = juce::Image (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()),
                                 true, juce::SoftwareImageType());
        else
            image.clear (image.getBounds());
        juce::Graphics rasterGraphics (image);
        rasterGraphics.addTransform (raster);
        // Only what its parent shows: the renderer limits every shape to the
        // clip's bounds, so the raster must end where a direct paint does.
        if (auto* parent = component.getParentComponent())
            rasterGraphics.reduceClipRegion (parent->getLocalBounds() - component.getPosition());
        component.paintEntireComponent (rasterGraphics, true);
        rasterTransform = raster;
        rasterBounds = pixels;
        valid = true;
        ++rasterisations;
    }

    // Image pixel (0, 0) lands on device pixel (wholeX, wholeY), unresampled;
    // only the part within the clip is handed over, so that the renderer
    // does not clip the whole image to a few small dirty areas.
    const juce::Point<int> whole (static_cast<int> (wholeX), static_cast<int> (wholeY));
    const auto deviceClip = g.getClipBounds().toFloat().transformedBy (*transform).getSmallestIntegerContainer();
    const auto area = (deviceClip - whole).getIntersection (image.getBounds());
    if (area.isEmpty())
        return;
    const auto origin = whole + area.getPosition();
    juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setColour (juce::Colours::black.withAlpha (component.getAlpha()));
    g.drawImageTransformed (image.getClippedImage (area),
                            juce::AffineTransform::translation ((float) origin.x, (float) origin.y)
                                .followedBy (transform->inverted()),
                            false);
}

bool DeviceRasterCache::invalidateAll()
{
    valid = false;
    return true;
}

bool DeviceRasterCache::invalidate (const juce::Rectangle<int>&)
{
    valid = false;
    return true;
}

void DeviceRasterCache::releaseResources()
{
    image = {};
    valid = false;
}
} // namespace lullspan
