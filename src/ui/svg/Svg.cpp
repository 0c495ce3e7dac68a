/*
 * Recolours a copied SVG drawing through a palette. Construction walks the drawing's own tree and
 * records every plain fill, plain stroke and gradient stop as a slot holding its loaded ARGB.
 * setPaletteColour passes that loaded value, never the current one, through the colour space's
 * apply and writes the result back. In multi-slot spaces the slots are grouped by index lazily, on
 * the first colour set, and setColourSpace drops that grouping.
 */
#include "ui/svg/Svg.h"

namespace lullspan
{
Svg::Svg (const juce::DrawableComposite& drawing, juce::Rectangle<int> b, bool isOpaque)
    : juce::DrawableComposite (drawing), bounds (b), opaque (isOpaque)
{
    palette.max_load_factor (1.0f);
    // Collects from this object's copied tree, so every slot's shape pointer points into this Svg
    // and not into the source drawing.
    collectColourSlots (this);
}

Svg::Svg (const Svg& other)
    : juce::DrawableComposite (other),
      bounds (other.bounds),
      palette (other.palette),
      colourSpace (other.colourSpace),
      opaque (other.opaque)
{
    // The copied shapes carry the other image's current, possibly recoloured, colours. The loaded
    // values are therefore taken from the other's slots instead.
    collectColourSlots (this);
    // Pair by position: the copied tree has the same shapes in the same
    // order, but never read past the shorter list.
    const auto common = std::min (colourSlots.size(), other.colourSlots.size());
    for (std::size_t i = 0; i < common; ++i)
        colourSlots[i].loaded = other.colourSlots[i].loaded;
}

Svg::~Svg() = default;

std::unique_ptr<juce::Drawable> Svg::createCopy() const
{
    return std::unique_ptr<juce::Drawable> (new Svg (*this));
}

void Svg::collectColourSlots (juce::Drawable* drawable)
{
    if (drawable == nullptr)
        return;

    if (auto* shape = dynamic_cast<juce::DrawableShape*> (drawable))
    {
        const auto& fill = shape->getFill();
        if (fill.isGradient())
        {
            // One slot per gradient stop, with the stop's index recorded so write can find it
            // again.
            for (int i = 0; i < fill.gradient->getNumColours(); ++i)
                colourSlots.push_back ({ fill.gradient->getColour (i).getARGB(), i, shape, false });
        }
        else if (! fill.isTiledImage())
        {
            // A plain colour fill gets stop -1. Tiled image fills are never recoloured.
            colourSlots.push_back ({ fill.colour.getARGB(), -1, shape, false });
        }

        const auto& stroke = shape->getStrokeFill();
        // Only a plain stroke colour becomes a slot; gradient and image strokes are skipped.
        if (! stroke.isGradient() && ! stroke.isTiledImage())
            colourSlots.push_back ({ stroke.colour.getARGB(), -1, shape, true });
    }

    for (auto* child : drawable->getChildren())
        collectColourSlots (dynamic_cast<juce::Drawable*> (child));
}

void Svg::setColourSpace (const IndexedColourSpace& space)
{
    // The same singleton keeps its palette and grouping.
    if (colourSpace == &space)
        return;
    colourSpace = &space;
    slotsByIndex.reset();
    // Clearing the palette does not restore the shapes, which keep whatever colours were last
    // written.
    palette.clear();
}

void Svg::setPaletteColour (int slot, juce::Colour colour)
{
    const int size = colourSpace->getPaletteSize();
    // In a space with two or more slots, a slot outside 0..size-1 is neither stored nor written.
    // For example, slot 9 in an eight-colour space does nothing.
    if (size > 1 && (slot < 0 || slot >= size))
        return; // no part of the image can belong to it

    palette.insert_or_assign (slot, colour);

    // With size 0 or 1, every slot is written whatever the slot number. In the empty space, apply
    // returns the loaded colour, so this restores the original colours.
    if (size <= 1)
    {
        for (const auto& s : colourSlots)
            write (s, colourSpace->apply (juce::Colour (s.loaded), colour));
        return;
    }

    if (slotsByIndex == nullptr)
    {
        // The grouping indexes each slot by its loaded colour. It stays valid until setColourSpace
        // resets it.
        slotsByIndex = std::make_unique<std::vector<std::vector<const ColourSlot*>>> (static_cast<std::size_t> (size));
        for (const auto& s : colourSlots)
        {
            const int index = colourSpace->indexOf (juce::Colour (s.loaded));
            if (index >= 0 && index < size)
                (*slotsByIndex)[static_cast<std::size_t> (index)].push_back (&s);
        }
    }

    for (const auto* s : (*slotsByIndex)[static_cast<std::size_t> (slot)])
        write (*s, colourSpace->apply (juce::Colour (s->loaded), colour));
}

void Svg::write (const ColourSlot& slot, juce::Colour colour)
{
    // A copy of the fill, so the changed fill must be set back on the shape below to take effect.
    auto fill = slot.stroke ? slot.shape->getStrokeFill() : slot.shape->getFill();
    if (slot.stop < 0)
    {
        // The fill may have changed kind since collection. A slot whose kind or stop no longer
        // matches is left alone.
        if (fill.isGradient() || fill.isTiledImage())
            return;
        fill.setColour (colour);
    }
    else
    {
        if (! fill.isGradient() || slot.stop >= fill.gradient->getNumColours())
            return;
        fill.gradient->setColour (slot.stop, colour);
    }

    if (slot.stroke)
        slot.shape->setStrokeFill (fill);
    else
        slot.shape->setFill (fill);
}
} // namespace lullspan
