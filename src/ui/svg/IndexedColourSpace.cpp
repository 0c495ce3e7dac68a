/*
 * Maps loaded SVG colours to palette slots and recolours them. The five spaces are function-local
 * singletons, built on first call and never destroyed before exit. That gives each space one fixed
 * address, which Svg::setColourSpace compares to tell spaces apart. fromResourceName only picks
 * one of these five, and joinAlpha is the shared recolouring rule of both joined-alpha spaces.
 */
#include "ui/svg/IndexedColourSpace.h"

#include <cmath>

namespace lullspan
{
namespace
{
// Reads only the lowest bit of blue, bit 1 of green and bit 2 of red. For example, magenta (255,
// 0, 255) gives 4 | 1 = 5, while a blue of 254 reads as 0 in that bit.
int eightColourIndex (juce::Colour c) noexcept
{
    return (c.getBlue() & 1) | (c.getGreen() & 2) | (c.getRed() & 4);
}

class EmptySpace final : public IndexedColourSpace
{
public:
    // No slot and a palette size of 0, so apply hands back the loaded colour unchanged.
    int indexOf (juce::Colour) const override { return -1; }
    int getPaletteSize() const override { return 0; }
    juce::Colour apply (juce::Colour loaded, juce::Colour) const override { return loaded; }
};

class SingleSpace final : public IndexedColourSpace
{
public:
    explicit SingleSpace (bool join) : joined (join) {}
    int indexOf (juce::Colour) const override { return 0; }
    int getPaletteSize() const override { return 1; }
    juce::Colour apply (juce::Colour loaded, juce::Colour palette) const override
    {
        return joined ? joinAlpha (loaded, palette) : palette;
    }

private:
    const bool joined;
};

class EightSpace final : public IndexedColourSpace
{
public:
    explicit EightSpace (bool join) : joined (join) {}
    int indexOf (juce::Colour loaded) const override { return eightColourIndex (loaded); }
    int getPaletteSize() const override { return 8; }
    juce::Colour apply (juce::Colour loaded, juce::Colour palette) const override
    {
        return joined ? joinAlpha (loaded, palette) : palette;
    }

private:
    const bool joined;
};
} // namespace

const IndexedColourSpace& IndexedColourSpace::EMPTY()
{
    static const EmptySpace space;
    return space;
}

const IndexedColourSpace& IndexedColourSpace::SINGLE()
{
    static const SingleSpace space (false);
    return space;
}

const IndexedColourSpace& IndexedColourSpace::SINGLE_JOIN_ALPHA()
{
    static const SingleSpace space (true);
    return space;
}

const IndexedColourSpace& IndexedColourSpace::EIGHT()
{
    static const EightSpace space (false);
    return space;
}

const IndexedColourSpace& IndexedColourSpace::EIGHT_JOIN_ALPHA()
{
    static const EightSpace space (true);
    return space;
}

const IndexedColourSpace& IndexedColourSpace::fromResourceName (const juce::String& name)
{
    if (! name.endsWithIgnoreCase (".svg"))
        return EMPTY();

    // For "icon.8a.svg" the stem is "icon.8a" and the suffix is "8a". A stem without a dot gives
    // lastIndexOfChar -1, so the suffix is the whole stem: "8.svg" selects EIGHT.
    const auto stem = name.dropLastCharacters (4);
    // The suffix is lowercased, so "icon.8A.SVG" matches "8a".
    const auto suffix = stem.substring (stem.lastIndexOfChar ('.') + 1).toLowerCase();
    if (suffix == "1")
        return SINGLE();
    if (suffix == "1a")
        return SINGLE_JOIN_ALPHA();
    if (suffix == "8")
        return EIGHT();
    if (suffix == "8a")
        return EIGHT_JOIN_ALPHA();
    return EMPTY();
}

juce::Colour IndexedColourSpace::joinAlpha (juce::Colour loaded, juce::Colour palette) noexcept
{
    // Both alphas are scaled to 0..1 and multiplied. For example, 255 and 128 give 128/255, which
    // maps back to 128.
    const float product = (static_cast<float> (palette.getAlpha()) / 255.0f)
                          * (static_cast<float> (loaded.getAlpha()) / 255.0f);
    juce::uint8 alpha = 0;
    // Products at or above 1 become 255 and products at or below 0 become 0, so the uint8 cast
    // only ever sees 1..254.
    if (product >= 1.0f)
        alpha = 255;
    else if (product > 0.0f)
        alpha = static_cast<juce::uint8> (std::nearbyint (product * 255.0f)); // ties to even
    return palette.withAlpha (alpha);
}
} // namespace lullspan
