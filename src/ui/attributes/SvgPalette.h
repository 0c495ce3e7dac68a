#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace lullspan
{
// Colours for the slots of an indexed SVG image. Pairs apply in order, so a
// later pair for the same slot wins; an empty palette changes nothing.
struct SvgPalette
{
    struct Pair
    {
        int slot = 0;
        juce::Colour colour;

        bool operator== (const Pair& other) const noexcept { return slot == other.slot && colour == other.colour; }
        bool operator!= (const Pair& other) const noexcept { return ! operator== (other); }
    };

    std::vector<Pair> pairs;

    SvgPalette() = default;
    SvgPalette (std::initializer_list<Pair> initial) : pairs (initial) {}

    // A palette that gives slot 0 (the colour of a one-colour image) the colour.
    static SvgPalette singleColour (juce::Colour colour) { return SvgPalette { { 0, colour } }; }

    bool isEmpty() const noexcept { return pairs.empty(); }
    void add (int slot, juce::Colour colour) { pairs.push_back ({ slot, colour }); }

    bool operator== (const SvgPalette& other) const { return pairs == other.pairs; }
    bool operator!= (const SvgPalette& other) const { return ! operator== (other); }
};
} // namespace lullspan
