#pragma once

#include "ui/svg/IndexedColourSpace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace lullspan
{
// A recolourable vector image: the drawing of an embedded SVG resource whose
// colours are replaced by palette. Which loaded colour belongs to which
// palette slot is decided by the image's colour space. Recolouring always
// starts from the colours as loaded, so palettes can be swapped freely.
class Svg : public juce::DrawableComposite
{
public:
    // One recolourable colour of the drawing: a shape's plain fill or plain
    // stroke (stop -1), or one colour stop of a shape's gradient fill.
    struct ColourSlot
    {
        juce::uint32 loaded = 0;
        int stop = -1;
        juce::DrawableShape* shape = nullptr;
        bool stroke = false;
    };

    // A copy of the drawing, with no palette, the one-colour joined-alpha
    // space and its colour slots collected.
    Svg (const juce::DrawableComposite& drawing, juce::Rectangle<int> bounds, bool opaque);
    ~Svg() override;

    // Stores the colour for the slot and recolours the parts of that slot.
    // A slot outside the colour space's slots is ignored in eight-colour
    // spaces (one-colour spaces recolour everything, whatever the slot).
    void setPaletteColour (int slot, juce::Colour colour);

    // Appends the colour slots of a drawing tree, depth first.
    void collectColourSlots (juce::Drawable* drawable);

    // A copy that recolours from the loaded colours, not the current ones.
    std::unique_ptr<juce::Drawable> createCopy() const override;

    void resized() override {}

    // Drops the palette and the slot lists when the space differs.
    void setColourSpace (const IndexedColourSpace& space);
    const IndexedColourSpace& getColourSpace() const noexcept { return *colourSpace; }

    // The image's area as declared by its resource.
    juce::Rectangle<int> getImageBounds() const noexcept { return bounds; }
    // Where the drawing's point (0, 0) lies within this component.
    juce::Point<int> getOrigin() const noexcept { return originRelativeToComponent; }
    bool isOpaqueImage() const noexcept { return opaque; }
    const std::unordered_map<int, juce::Colour>& getPalette() const noexcept { return palette; }
    const std::vector<ColourSlot>& getColourSlots() const noexcept { return colourSlots; }

private:
    Svg (const Svg& other);
    void write (const ColourSlot& slot, juce::Colour colour);

    juce::Rectangle<int> bounds;
    std::unordered_map<int, juce::Colour> palette;
    const IndexedColourSpace* colourSpace = &IndexedColourSpace::SINGLE_JOIN_ALPHA();
    std::vector<ColourSlot> colourSlots;
    std::unique_ptr<std::vector<std::vector<const ColourSlot*>>> slotsByIndex;
    bool opaque = false;
};
} // namespace lullspan
