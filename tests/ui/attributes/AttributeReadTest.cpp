/*
 * Checks that reading through a Configurable gives each attribute kind's default when the list
 * lacks the id, holds another kind, or holds an empty value, and gives the stored value only when
 * its kind matches. Test attributes register in a separate "ReadTest" registry. The holding()
 * helper builds a one-list holder with a single entry for each read. Further tests pin
 * AttributeValue's kind numbering, the copying of palette values and how Corners resolves its
 * radius.
 */
#include "ui/attributes/Configurable.h"
#include "ui/attributes/kinds/LayerAttributes.h"

#include <gtest/gtest.h>

#include <functional>

namespace lullspan::AttributeReadTest
{
namespace
{
// A function-local static is constructed on its first call, so the namespace-scope attributes
// below can register into it while they are being initialised.
AttributeRegistry& readTestRegistry()
{
    static AttributeRegistry registry ("ReadTest");
    return registry;
}

const BoolAttribute boolAttribute (readTestRegistry(), "BOOL");
// The trailing argument is the optional flag; bool, font, justification and corners attributes
// take none and keep a fixed flag.
const IntAttribute intAttribute (readTestRegistry(), "INT", 1);
const FloatAttribute floatAttribute (readTestRegistry(), "FLOAT", 1);
const ColourAttribute colourAttribute (readTestRegistry(), "COLOUR", 1);
const PaletteAttribute paletteAttribute (readTestRegistry(), "PALETTE", 1);
const FontAttribute fontAttribute (readTestRegistry(), "FONT");
const JustificationAttribute justificationAttribute (readTestRegistry(), "JUSTIFICATION");
const BordersAttribute bordersAttribute (readTestRegistry(), "BORDERS", 1);
const CornersAttribute cornersAttribute (readTestRegistry(), "CORNERS");
// Layer colours always register in the "Layer" registry; a test attribute
// there would change that registry, so the layer's own attribute serves.
const LayerColourAttribute& layerColourAttribute = LayerAttributes::COLOUR;

// One kind: its attribute, a value of another kind stored under its id, a
// check that a read gives the kind's default, and a check that a stored
// value of its own kind reads back.
struct KindCase
{
    const char* kind;
    // Id under which both otherKind and ownKind get stored.
    const juce::Identifier& id;
    // A value of a different kind than the attribute, which reads must ignore.
    AttributeValue otherKind;
    // A value of the attribute's own kind that differs from its default, which the final check in
    // the loop relies on.
    AttributeValue ownKind;
    std::function<bool (const Configurable&)> readsDefault;
    std::function<bool (const Configurable&)> readsOwnValue;
};

// Returns a holder whose single list holds value under id; that list is the one read, since index
// 0 stays selected after replaceLists.
Configurable holding (const juce::Identifier& id, const AttributeValue& value)
{
    AttributeList list;
    list.set (id, value);
    Configurable c;
    c.replaceLists ({ list });
    return c;
}

const juce::Colour red (0xffff0000);

// Each case is read from four holders. The final check proves ownKind differs from the default;
// otherwise every default check could pass without the read telling kinds apart.
TEST (AttributeReads, EachKindReadsItsDefaultFromAnEmptyListAMismatchedKindAndAnEmptyEntry)
{
    const KindCase cases[] = {
        { "BOOL", boolAttribute.getId(), AttributeValue (1), AttributeValue (true),
          [] (const Configurable& c) { return c.getAttribute (boolAttribute) == false; },
          [] (const Configurable& c) { return c.getAttribute (boolAttribute) == true; } },
        // A FLOAT under an INT id must not be reinterpreted.
        { "INT", intAttribute.getId(), AttributeValue (2.5f), AttributeValue (7),
          [] (const Configurable& c) { return c.getAttribute (intAttribute) == 0; },
          [] (const Configurable& c) { return c.getAttribute (intAttribute) == 7; } },
        { "FLOAT", floatAttribute.getId(), AttributeValue (3), AttributeValue (1.5f),
          [] (const Configurable& c) { return c.getAttribute (floatAttribute) == 0.0f; },
          [] (const Configurable& c) { return c.getAttribute (floatAttribute) == 1.5f; } },
        { "COLOUR", colourAttribute.getId(), AttributeValue (true), AttributeValue (red),
          [] (const Configurable& c) { return c.getAttribute (colourAttribute).getARGB() == 0u; },
          [] (const Configurable& c) { return c.getAttribute (colourAttribute) == red; } },
        { "PALETTE", paletteAttribute.getId(), AttributeValue (red), AttributeValue (SvgPalette { { 2, red } }),
          [] (const Configurable& c) { return c.getAttribute (paletteAttribute).isEmpty(); },
          [] (const Configurable& c) { return c.getAttribute (paletteAttribute) == SvgPalette { { 2, red } }; } },
        { "FONT", fontAttribute.getId(), AttributeValue (1.0f), AttributeValue (juce::Font (17.0f)),
          [] (const Configurable& c) { return ! c.getAttribute (fontAttribute).has_value(); },
          [] (const Configurable& c) { return c.getAttribute (fontAttribute).has_value() && c.getAttribute (fontAttribute)->getHeight() == 17.0f; } },
        { "JUSTIFICATION", justificationAttribute.getId(), AttributeValue (5), AttributeValue (juce::Justification::topLeft),
          [] (const Configurable& c) { return c.getAttribute (justificationAttribute).getFlags() == 36; },
          [] (const Configurable& c) { return c.getAttribute (justificationAttribute) == juce::Justification::topLeft; } },
        { "BORDERS", bordersAttribute.getId(), AttributeValue (Corners { 3.0f }), AttributeValue (juce::BorderSize<float> (1, 2, 3, 4)),
          [] (const Configurable& c) { return c.getAttribute (bordersAttribute) == juce::BorderSize<float> (0, 0, 0, 0); },
          [] (const Configurable& c) { return c.getAttribute (bordersAttribute) == juce::BorderSize<float> (1, 2, 3, 4); } },
        { "CORNERS", cornersAttribute.getId(), AttributeValue (juce::BorderSize<float> (5.0f)), AttributeValue (Corners { 4.0f, true, false, true, false }),
          [] (const Configurable& c)
          {
              // The corners default is radius 0 with all four corner flags set.
              const auto& v = c.getAttribute (cornersAttribute);
              return v.radius == 0.0f && v.topLeft && v.topRight && v.bottomRight && v.bottomLeft;
          },
          [] (const Configurable& c) { return c.getAttribute (cornersAttribute) == Corners { 4.0f, true, false, true, false }; } },
        { "LAYER_COLOUR", layerColourAttribute.getId(), AttributeValue (red), AttributeValue (LayerColour { red, 9u }),
          [] (const Configurable& c)
          {
              // The layer colour default is a zero-ARGB colour with no blend parameter.
              const auto& v = c.getAttribute (layerColourAttribute);
              return v.colour.getARGB() == 0u && ! v.blendParameter.has_value();
          },
          [] (const Configurable& c) { return c.getAttribute (layerColourAttribute) == LayerColour { red, 9u }; } },
    };

    for (const auto& kindCase : cases)
    {
        SCOPED_TRACE (kindCase.kind);
        // A fresh holder has one empty list, so this is the missing-id case.
        EXPECT_TRUE (kindCase.readsDefault (Configurable {})) << "empty list";
        EXPECT_TRUE (kindCase.readsDefault (holding (kindCase.id, kindCase.otherKind))) << "another kind";
        EXPECT_TRUE (kindCase.readsDefault (holding (kindCase.id, AttributeValue {}))) << "empty entry";
        EXPECT_TRUE (kindCase.readsOwnValue (holding (kindCase.id, kindCase.ownKind))) << "own kind";
        EXPECT_FALSE (kindCase.readsDefault (holding (kindCase.id, kindCase.ownKind))) << "a stored value is no default";
    }
}

// getTypeIndex numbers the kinds from 0 for the empty value through 11 for LayerColour. holds and
// getIf test the kind by AttributeType, and getIf answers nullptr when the stored kind differs,
// here an int asked for as FLOAT.
TEST (AttributeReads, ValueIndexIsTheKindNumber)
{
    EXPECT_EQ (AttributeValue().getTypeIndex(), 0);
    EXPECT_EQ (AttributeValue (true).getTypeIndex(), 1);
    EXPECT_EQ (AttributeValue (1).getTypeIndex(), 2);
    EXPECT_EQ (AttributeValue (1.0f).getTypeIndex(), 3);
    EXPECT_EQ (AttributeValue (red).getTypeIndex(), 4);
    EXPECT_EQ (AttributeValue (SvgPalette {}).getTypeIndex(), 5);
    EXPECT_EQ (AttributeValue (std::optional<juce::Font> {}).getTypeIndex(), 6);
    EXPECT_EQ (AttributeValue (juce::Justification::left).getTypeIndex(), 7);
    EXPECT_EQ (AttributeValue (juce::BorderSize<float> {}).getTypeIndex(), 8);
    EXPECT_EQ (AttributeValue (Corners {}).getTypeIndex(), 10);
    EXPECT_EQ (AttributeValue (LayerColour {}).getTypeIndex(), 11);
    EXPECT_TRUE (AttributeValue (Corners {}).holds<AttributeType::CORNERS>());
    EXPECT_EQ (AttributeValue (1).getIf<AttributeType::FLOAT>(), nullptr);
}

// A palette value is copied together with its pairs: editing the copied list, and resetting the
// source after assigning from it, each leave the other values as they were.
TEST (AttributeReads, CopyingAPaletteValueCopiesItsPairs)
{
    const SvgPalette original { { 0, red }, { 3, juce::Colours::blue } };
    AttributeList source;
    source.set (paletteAttribute, original);

    AttributeList copy (source);
    // auto deduces a plain value, so edits take effect only once set back into copy.
    auto changed = copy.get (paletteAttribute);
    changed.add (5, juce::Colours::green);
    // If copy shared pairs with source, assigned below would pick up this white colour and fail
    // the comparison with original.
    changed.pairs[0].colour = juce::Colours::white;
    copy.set (paletteAttribute, changed);

    AttributeValue assigned;
    // find answers a pointer to the stored value; the assignment copies it before source is reset
    // on the next line.
    assigned = *source.find (paletteAttribute.getId());
    source.set (paletteAttribute, SvgPalette {});

    EXPECT_EQ (copy.get (paletteAttribute), changed);
    EXPECT_EQ (assigned.get<AttributeType::PALETTE>(), original);
    EXPECT_TRUE (source.get (paletteAttribute).isEmpty());
}

// halfSmallerSide resolves to half the smaller of width and height in either argument order, so
// 120 by 30 gives 30 / 2 = 15, while a fixed radius of 6 ignores the area.
TEST (AttributeReads, HalfSmallerSideCornersResolveAgainstTheArea)
{
    const Corners round { Corners::halfSmallerSide };
    EXPECT_EQ (round.resolveRadius (120.0f, 30.0f), 15.0f);
    EXPECT_EQ (round.resolveRadius (30.0f, 120.0f), 15.0f);
    EXPECT_EQ ((Corners { 6.0f }).resolveRadius (120.0f, 30.0f), 6.0f);
}
} // namespace
} // namespace lullspan::AttributeReadTest
