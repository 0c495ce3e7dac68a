#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lullspan
{
// How the colours of a loaded SVG image map to palette slots, and what a
// palette colour does to a loaded colour. Five process-wide spaces exist;
// an image's resource name chooses one by its suffix ("icon.8a.svg").
class IndexedColourSpace
{
public:
    virtual ~IndexedColourSpace() = default;

    // The palette slot a loaded colour belongs to (-1: none).
    virtual int indexOf (juce::Colour loaded) const = 0;
    virtual int getPaletteSize() const = 0;
    // The colour that replaces the loaded colour.
    virtual juce::Colour apply (juce::Colour loaded, juce::Colour paletteColour) const = 0;

    // Keeps every loaded colour.
    static const IndexedColourSpace& EMPTY();
    // One slot; the palette colour replaces every colour.
    static const IndexedColourSpace& SINGLE();
    // One slot; the palette colour with the loaded transparency joined in.
    static const IndexedColourSpace& SINGLE_JOIN_ALPHA();
    // Eight slots, marked by the corners of the colour cube (black 0, blue 1,
    // green 2, cyan 3, red 4, magenta 5, yellow 6, white 7).
    static const IndexedColourSpace& EIGHT();
    static const IndexedColourSpace& EIGHT_JOIN_ALPHA();

    // The space a resource name selects: "name.<suffix>.svg" with the suffix
    // "1", "1a", "8" or "8a" (any case); every other name keeps its colours.
    static const IndexedColourSpace& fromResourceName (const juce::String& name);

    // The palette colour's red, green and blue with alpha
    // paletteAlpha * loadedAlpha / 255, rounded to the nearest (ties to even).
    static juce::Colour joinAlpha (juce::Colour loaded, juce::Colour paletteColour) noexcept;
};
} // namespace lullspan
