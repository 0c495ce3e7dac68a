#pragma once

#include "ui/attributes/SvgPalette.h"
#include "ui/svg/SvgReference.h"

#include <vector>

namespace lullspan
{
class BwComponent;

// The images of one component, of which it shows at most one at a time. The
// images are hidden children of the component, which owns them.
class SvgsHandler
{
public:
    // Loads every reference, in order, as a hidden child of the parent.
    SvgsHandler (BwComponent& parent, const std::vector<SvgReference>& references);

    // Loads one more image as a hidden child on top; returns it.
    Svg& add (const SvgReference& reference);

    // Makes the image at the index the one visible (the previous one is
    // hidden); an index outside the images hides nothing and shows nothing.
    void show (int index);

    // Every (slot, colour) pair, in order, on every image.
    void setPaletteForAll (const SvgPalette& palette) const;

    const std::vector<Svg*>& getSvgs() const noexcept { return svgs; }
    int getShownIndex() const noexcept { return shownIndex; }
    Svg* getShown() const noexcept { return shown; }

private:
    BwComponent& parent;
    std::vector<Svg*> svgs;
    int shownIndex = -1;
    Svg* shown = nullptr;
};
} // namespace lullspan
