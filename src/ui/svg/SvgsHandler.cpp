/*
 * Loads images as hidden children of one component and keeps raw pointers to them in load order.
 * show switches visibility so at most one is visible. setPaletteForAll writes a palette to each
 * image.
 */
#include "ui/svg/SvgsHandler.h"

#include "ui/components/BwComponent.h"

namespace lullspan
{
SvgsHandler::SvgsHandler (BwComponent& p, const std::vector<SvgReference>& references) : parent (p)
{
    for (const auto& reference : references)
        add (reference);
}

Svg& SvgsHandler::add (const SvgReference& reference)
{
    auto* svg = reference.load (parent.getServiceProvider()).release();
    svg->setVisible (false);
    // The z-order -1 adds the image in front of the existing children.
    parent.addChildComponent (svg, -1);
    svgs.push_back (svg);
    return *svg;
}

void SvgsHandler::show (int index)
{
    if (index < 0 || index >= static_cast<int> (svgs.size()))
        return;
    auto* next = svgs[static_cast<std::size_t> (index)];
    // Showing an image that is already shown changes no visibility, but the index is still
    // recorded.
    if (next != shown)
    {
        next->setVisible (true);
        if (shown != nullptr)
            shown->setVisible (false);
        shown = next;
    }
    shownIndex = index;
}

void SvgsHandler::setPaletteForAll (const SvgPalette& palette) const
{
    for (auto* svg : svgs)
        for (const auto& pair : palette.pairs)
            svg->setPaletteColour (pair.slot, pair.colour);
}
} // namespace lullspan
