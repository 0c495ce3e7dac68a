/*
 * Pins the attribute registry of every element kind against tables: each attribute's id of the
 * form Kind#NAME, its type and optional flag, each kind's registry name and size, and which kinds
 * offer registryWithBaseEntries. Rows are looked up through ownRegistries. Adding, renaming or
 * retyping an attribute therefore means updating expectedAttributes, the kind's count in
 * expectedKinds and the 204 total together. The last tests build their own registries to check
 * that ids are scoped by kind, that the first attribute registered under an id is the one kept,
 * and which kinds fix their optional flag.
 */
#include "ui/attributes/Configurable.h"
#include "ui/attributes/kinds/AllElementKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace lullspan::ElementKindRegistryTest
{
namespace
{
// One row of the attribute table, matched against the attribute found in the kind's own registry.
struct ExpectedAttribute
{
    // Kind name: the key into ownRegistries and the part of the id before '#'.
    const char* kind;
    // Name within the kind: the part of the id after '#'.
    const char* name;
    // Must equal the found attribute's getType().
    AttributeType type;
    // 1 for optional and 0 otherwise, compared directly with isOptional().
    int optional;
};

// Every attribute of every element kind, in declaration order.
const ExpectedAttribute expectedAttributes[] = {
    { "BackgroundElement", "NORMAL", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "OVER", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "DOWN", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "ON", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "BackgroundElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "BarElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "BarElement", "OVER", AttributeType::COLOUR, 1 },
    { "BarElement", "DOWN", AttributeType::COLOUR, 1 },
    { "BarElement", "ON", AttributeType::COLOUR, 1 },
    { "BarElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "BarElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "BarElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "BarElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "BarElement", "IN_BORDERS", AttributeType::BORDERS, 1 },
    { "BarElement", "IN_ADD_BORDERS", AttributeType::BORDERS, 1 },
    { "BarElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "BarElement", "ADAPT_CORNERS", AttributeType::BOOL, 1 },
    { "BarElement", "RELATIVE_AREA", AttributeType::BOOL, 1 },
    { "BarElement", "HANDLE_WIDTH", AttributeType::INT, 1 },
    { "BarElement", "HANDLE_HEIGHT", AttributeType::INT, 1 },
    { "Box", "BACK", AttributeType::COLOUR, 1 },
    { "Box", "CORNERS", AttributeType::CORNERS, 1 },
    { "EditorControl", "FONT", AttributeType::FONT, 0 },
    { "EditorControl", "TEXT", AttributeType::COLOUR, 0 },
    { "EditorControl", "CARET", AttributeType::COLOUR, 0 },
    { "EditorControl", "SELECTED_TEXT", AttributeType::COLOUR, 1 },
    { "EditorControl", "SELECTED_TEXT_BACK", AttributeType::COLOUR, 1 },
    { "EditorControl", "SELECT_ALL_WHEN_FOCUSED", AttributeType::BOOL, 1 },
    { "EditorControl", "CARET_VISIBLE", AttributeType::BOOL, 1 },
    { "EditorControl", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "EditorControl", "BORDERS", AttributeType::BORDERS, 1 },
    { "EditorControl", "STAY_FOCUSED", AttributeType::BOOL, 1 },
    { "FadeSliderControl", "BACK", AttributeType::COLOUR, 0 },
    { "FadeSliderControl", "FADE_LINE", AttributeType::COLOUR, 0 },
    { "FadeSliderControl", "HANDLE", AttributeType::PALETTE, 0 },
    { "FadeSliderControl", "HANDLE_OVER", AttributeType::PALETTE, 1 },
    { "FadeSliderControl", "HANDLE_DOWN", AttributeType::PALETTE, 1 },
    { "FlatRingElement", "BACK", AttributeType::COLOUR, 0 },
    { "FlatRingElement", "BACK_OVER", AttributeType::COLOUR, 0 },
    { "FrameElement", "NORMAL", AttributeType::COLOUR, 1 },
    { "FrameElement", "OVER", AttributeType::COLOUR, 1 },
    { "FrameElement", "DOWN", AttributeType::COLOUR, 1 },
    { "FrameElement", "ON", AttributeType::COLOUR, 1 },
    { "FrameElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "FrameElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "FrameElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "FrameElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "FrameElement", "THICKNESS", AttributeType::FLOAT, 1 },
    { "GradientElement", "A", AttributeType::COLOUR, 0 },
    { "GradientElement", "A_OVER", AttributeType::COLOUR, 1 },
    { "GradientElement", "A_DOWN", AttributeType::COLOUR, 1 },
    { "GradientElement", "A_ON", AttributeType::COLOUR, 1 },
    { "GradientElement", "A_ON_OVER", AttributeType::COLOUR, 1 },
    { "GradientElement", "A_ON_DOWN", AttributeType::COLOUR, 1 },
    { "GradientElement", "A_DISABLED", AttributeType::COLOUR, 1 },
    { "GradientElement", "B", AttributeType::COLOUR, 0 },
    { "GradientElement", "B_OVER", AttributeType::COLOUR, 1 },
    { "GradientElement", "B_DOWN", AttributeType::COLOUR, 1 },
    { "GradientElement", "B_ON", AttributeType::COLOUR, 1 },
    { "GradientElement", "B_ON_OVER", AttributeType::COLOUR, 1 },
    { "GradientElement", "B_ON_DOWN", AttributeType::COLOUR, 1 },
    { "GradientElement", "B_DISABLED", AttributeType::COLOUR, 1 },
    { "GradientElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "GradientElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "LabelElement", "FONT", AttributeType::FONT, 0 },
    { "LabelElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "LabelElement", "OVER", AttributeType::COLOUR, 1 },
    { "LabelElement", "DOWN", AttributeType::COLOUR, 1 },
    { "LabelElement", "ON", AttributeType::COLOUR, 1 },
    { "LabelElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "LabelElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "LabelElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "LabelElement", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "LabelElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "Layer", "COLOUR", AttributeType::LAYER_COLOUR, 0 },
    { "Layer", "FROZEN_COLOUR", AttributeType::LAYER_COLOUR, 1 },
    { "Layer", "CLIPPING_COLOUR", AttributeType::COLOUR, 1 },
    { "Layer", "DRAW_LINE_WHEN_CLEAR", AttributeType::BOOL, 1 },
    { "Layer", "DRAW_CLIPPING", AttributeType::BOOL, 1 },
    { "Layer", "THRESHOLD_COLOUR", AttributeType::COLOUR, 1 },
    { "MenuBuilder", "ICON_NORMAL", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "ICON_HOVER", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "ICON_TICKED", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "ICON_HOVER_TICKED", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "ICON_INACTIVE", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "ICON_INACTIVE_TICKED", AttributeType::PALETTE, 1 },
    { "MenuBuilder", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "MenuBuilder", "USE_FULL_AREA", AttributeType::BOOL, 1 },
    { "MenuBuilder", "REPLACES_TICK", AttributeType::BOOL, 1 },
    { "MenuBuilder", "BORDERS", AttributeType::BORDERS, 1 },
    { "MeterElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "MeterElement", "OVER", AttributeType::COLOUR, 1 },
    { "MeterElement", "DOWN", AttributeType::COLOUR, 1 },
    { "MeterElement", "ON", AttributeType::COLOUR, 1 },
    { "MeterElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "MeterElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "MeterElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_OVER", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_DOWN", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_ON", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_ON_OVER", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_ON_DOWN", AttributeType::COLOUR, 1 },
    { "MeterElement", "ABOVE_DISABLED", AttributeType::COLOUR, 1 },
    { "MeterElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "MeterElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "OscilloscopeView", "VIEW_MODE", AttributeType::INT, 1 },
    { "OscilloscopeView", "DYNAMICS_MODE", AttributeType::BOOL, 1 },
    { "OscilloscopeView", "DRAW_LEFTCHANNEL", AttributeType::BOOL, 1 },
    { "OscilloscopeView", "DRAW_RIGHTCHANNEL", AttributeType::BOOL, 1 },
    { "OscilloscopeView", "LOOPED", AttributeType::BOOL, 1 },
    { "PngBackgroundElement", "OPACITY", AttributeType::FLOAT, 1 },
    { "PngBackgroundElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "RangeSliderBackElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "RangeSliderBackElement", "OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "ON", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "RangeSliderBackElement", "CORNERS", AttributeType::CORNERS, 1 },
    { "RangeSliderBackElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "RangeSliderBackElement", "LOW_OFFSET", AttributeType::INT, 1 },
    { "RangeSliderBackElement", "HIGH_OFFSET", AttributeType::INT, 1 },
    { "RangeSliderControl", "MINIMUM_DISTANCE", AttributeType::FLOAT, 0 },
    { "RangeSliderControl", "MINIMUM_MIDDLE_SIZE", AttributeType::INT, 0 },
    { "RangeSliderControl", "BORDERS", AttributeType::BORDERS, 0 },
    { "RangeSliderControl", "HANDLE_SIZE", AttributeType::INT, 0 },
    { "RangeSliderControl", "HANDLE_INDENT", AttributeType::INT, 1 },
    { "RangeSliderElement", "COLOUR", AttributeType::COLOUR, 0 },
    { "RangeSliderElement", "COLOUR_OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "COLOUR_DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "COLOUR_ON", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "COLOUR_ON_OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "COLOUR_ON_DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "COLOUR_DISABLED", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE", AttributeType::COLOUR, 0 },
    { "RangeSliderElement", "HANDLE_OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_ON", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_ON_OVER", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_ON_DOWN", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_DISABLED", AttributeType::COLOUR, 1 },
    { "RangeSliderElement", "HANDLE_CORNERS", AttributeType::CORNERS, 1 },
    { "RangeSliderElement", "CENTER_DOWN_IMPLIES_HANDLE_DOWN", AttributeType::BOOL, 1 },
    { "RangeSliderElement", "CENTER_OVER_IMPLIES_HANDLE_OVER", AttributeType::BOOL, 1 },
    { "RangeSliderElementLullspan", "BACKGROUND", AttributeType::COLOUR, 0 },
    { "RangeSliderElementLullspan", "PALETTE", AttributeType::PALETTE, 0 },
    { "RingElement", "WIDTH", AttributeType::FLOAT, 0 },
    { "RingElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "RingElement", "OVER", AttributeType::COLOUR, 1 },
    { "RingElement", "DOWN", AttributeType::COLOUR, 1 },
    { "RingElement", "ON", AttributeType::COLOUR, 1 },
    { "RingElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "RingElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "RingElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "RingElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "SliderElement", "COLOUR", AttributeType::COLOUR, 0 },
    { "SliderElement", "COLOUR_OVER", AttributeType::COLOUR, 1 },
    { "SliderElement", "COLOUR_DOWN", AttributeType::COLOUR, 1 },
    { "SliderElement", "COLOUR_DISABLED", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "THICKNESS", AttributeType::FLOAT, 0 },
    { "SmoothingCurveElement", "HANDLE_RADIUS", AttributeType::FLOAT, 0 },
    { "SmoothingCurveElement", "NORMAL", AttributeType::COLOUR, 0 },
    { "SmoothingCurveElement", "OVER", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "DOWN", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "ON", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "ON_OVER", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "ON_DOWN", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "DISABLED", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_NORMAL", AttributeType::COLOUR, 0 },
    { "SmoothingCurveElement", "HANDLE_OVER", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_DOWN", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_ON", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_ON_OVER", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_ON_DOWN", AttributeType::COLOUR, 1 },
    { "SmoothingCurveElement", "HANDLE_DISABLED", AttributeType::COLOUR, 1 },
    { "SvgBox", "PALETTE", AttributeType::PALETTE, 0 },
    { "SvgBox", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "SvgBox", "BORDERS", AttributeType::BORDERS, 1 },
    { "SvgElement", "NORMAL", AttributeType::PALETTE, 1 },
    { "SvgElement", "OVER", AttributeType::PALETTE, 1 },
    { "SvgElement", "DOWN", AttributeType::PALETTE, 1 },
    { "SvgElement", "ON", AttributeType::PALETTE, 1 },
    { "SvgElement", "ON_OVER", AttributeType::PALETTE, 1 },
    { "SvgElement", "ON_DOWN", AttributeType::PALETTE, 1 },
    { "SvgElement", "DISABLED", AttributeType::PALETTE, 1 },
    { "SvgElement", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "SvgElement", "BORDERS", AttributeType::BORDERS, 1 },
    { "TextElement", "FONT", AttributeType::FONT, 0 },
    { "TextElement", "COLOUR", AttributeType::COLOUR, 0 },
    { "TextElement", "BORDERS", AttributeType::BORDERS, 0 },
    { "TextElement", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "TextElement", "LINE_SPACING", AttributeType::FLOAT, 1 },
    { "TextElement", "MAX_TEXT_WIDTH", AttributeType::INT, 1 },
    { "TextElementKind", "KIND_COLOUR", AttributeType::COLOUR, 0 },
    { "TextElementKind", "KIND_FONT", AttributeType::FONT, 0 },
    { "TipView", "JUSTIFICATION", AttributeType::JUSTIFICATION, 1 },
    { "TipView", "MILLISECONDS_PER_PIXEL", AttributeType::INT, 1 },
    { "TipView", "SCROLL_DELAY", AttributeType::INT, 1 },
    { "TipView", "BLEND_WIDTH", AttributeType::INT, 1 },
};

// One row per element kind, checked against its own registry and against its presence in
// registriesWithBaseEntries.
struct ExpectedKind
{
    // Must equal the registry's getName() and prefix every id in it.
    const char* name;
    // Number of attributes in the kind's own registry, equal to the kind's row count in
    // expectedAttributes, so once every row is found the registry can hold nothing the table
    // lacks. For BackgroundElement, seven state colours from NORMAL to DISABLED plus CORNERS give
    // 8.
    int attributeCount;
    // True exactly for the 14 kinds listed in registriesWithBaseEntries; the base-entries test
    // asserts this match in both directions.
    bool answersWithBaseEntries;
};

// The 26 kinds; their attribute counts sum to the 204 the size test expects.
const ExpectedKind expectedKinds[] = {
    { "BackgroundElement", 8, true },
    { "BarElement", 15, false },
    { "Box", 2, true },
    { "EditorControl", 10, false },
    { "FadeSliderControl", 5, true },
    { "FlatRingElement", 2, true },
    { "FrameElement", 9, false },
    { "GradientElement", 16, true },
    { "LabelElement", 10, true },
    { "Layer", 6, true },
    { "MenuBuilder", 10, true },
    { "MeterElement", 16, false },
    { "OscilloscopeView", 5, true },
    { "PngBackgroundElement", 2, false },
    { "RangeSliderBackElement", 11, false },
    { "RangeSliderControl", 5, true },
    { "RangeSliderElement", 17, false },
    { "RangeSliderElementLullspan", 2, true },
    { "RingElement", 9, false },
    { "SliderElement", 4, false },
    { "SmoothingCurveElement", 16, false },
    { "SvgBox", 3, false },
    { "SvgElement", 9, true },
    { "TextElement", 6, true },
    { "TextElementKind", 2, false },
    { "TipView", 4, true },
};

// Maps each kind name to the accessor of that kind's own registry. Each lookup calls the accessor
// and uses the reference it returns.
const std::map<std::string, AttributeRegistry& (*) ()> ownRegistries = {
    { "BackgroundElement", &BackgroundElementAttributes::attributeRegistry },
    { "BarElement", &BarElementAttributes::attributeRegistry },
    { "Box", &BoxAttributes::attributeRegistry },
    { "EditorControl", &EditorControlAttributes::attributeRegistry },
    { "FadeSliderControl", &FadeSliderControlAttributes::attributeRegistry },
    { "FlatRingElement", &FlatRingElementAttributes::attributeRegistry },
    { "FrameElement", &FrameElementAttributes::attributeRegistry },
    { "GradientElement", &GradientElementAttributes::attributeRegistry },
    { "LabelElement", &LabelElementAttributes::attributeRegistry },
    { "Layer", &LayerAttributes::attributeRegistry },
    { "MenuBuilder", &MenuBuilderAttributes::attributeRegistry },
    { "MeterElement", &MeterElementAttributes::attributeRegistry },
    { "OscilloscopeView", &OscilloscopeViewAttributes::attributeRegistry },
    { "PngBackgroundElement", &PngBackgroundElementAttributes::attributeRegistry },
    { "RangeSliderBackElement", &RangeSliderBackElementAttributes::attributeRegistry },
    { "RangeSliderControl", &RangeSliderControlAttributes::attributeRegistry },
    { "RangeSliderElement", &RangeSliderElementAttributes::attributeRegistry },
    { "RangeSliderElementLullspan", &RangeSliderElementLullspanAttributes::attributeRegistry },
    { "RingElement", &RingElementAttributes::attributeRegistry },
    { "SliderElement", &SliderElementAttributes::attributeRegistry },
    { "SmoothingCurveElement", &SmoothingCurveElementAttributes::attributeRegistry },
    { "SvgBox", &SvgBoxAttributes::attributeRegistry },
    { "SvgElement", &SvgElementAttributes::attributeRegistry },
    { "TextElement", &TextElementAttributes::attributeRegistry },
    { "TextElementKind", &TextElementKindAttributes::attributeRegistry },
    { "TipView", &TipViewAttributes::attributeRegistry },
};

// Holds only the kinds that offer registryWithBaseEntries, which hands back a const registry; a
// kind absent here must have answersWithBaseEntries false.
const std::map<std::string, const AttributeRegistry& (*) ()> registriesWithBaseEntries = {
    { "BackgroundElement", &BackgroundElementAttributes::registryWithBaseEntries },
    { "Box", &BoxAttributes::registryWithBaseEntries },
    { "FadeSliderControl", &FadeSliderControlAttributes::registryWithBaseEntries },
    { "FlatRingElement", &FlatRingElementAttributes::registryWithBaseEntries },
    { "GradientElement", &GradientElementAttributes::registryWithBaseEntries },
    { "LabelElement", &LabelElementAttributes::registryWithBaseEntries },
    { "Layer", &LayerAttributes::registryWithBaseEntries },
    { "MenuBuilder", &MenuBuilderAttributes::registryWithBaseEntries },
    { "OscilloscopeView", &OscilloscopeViewAttributes::registryWithBaseEntries },
    { "RangeSliderControl", &RangeSliderControlAttributes::registryWithBaseEntries },
    { "RangeSliderElementLullspan", &RangeSliderElementLullspanAttributes::registryWithBaseEntries },
    { "SvgElement", &SvgElementAttributes::registryWithBaseEntries },
    { "TextElement", &TextElementAttributes::registryWithBaseEntries },
    { "TipView", &TipViewAttributes::registryWithBaseEntries },
};

// Collects a registry's ids as strings into an ordered set, so two registries compare by content
// whatever their iteration order.
std::set<juce::String> idsOf (const AttributeRegistry& registry)
{
    std::set<juce::String> ids;
    // getAttributes() yields id and attribute pairs; only the id is kept.
    for (const auto& [id, attribute] : registry.getAttributes())
        ids.insert (id.toString());
    return ids;
}

// Every table row must resolve: the kind has a registry, the id Kind#NAME is found in it, and the
// found attribute reports that id, the row's type and the row's optional flag.
TEST (ElementKindRegistries, EveryAttributeHasItsIdKindAndFlag)
{
    for (const auto& expected : expectedAttributes)
    {
        // Labels each failure with the row's Kind#NAME.
        SCOPED_TRACE (std::string (expected.kind) + "#" + expected.name);
        // ASSERT returns from the whole test, so the first kind missing from ownRegistries stops
        // the remaining rows from being checked.
        const auto registry = ownRegistries.find (expected.kind);
        ASSERT_NE (registry, ownRegistries.end());

        // The row BackgroundElement, NORMAL looks up the id BackgroundElement#NORMAL.
        const juce::Identifier id (juce::String (expected.kind) + "#" + expected.name);
        // find answers a pointer to the registered attribute, or nullptr when the id is absent,
        // which the next assertion turns into a failure that ends the test.
        const auto* attribute = registry->second().find (id);
        ASSERT_NE (attribute, nullptr);
        // The id must give back the same string it was looked up with.
        EXPECT_EQ (attribute->getId().toString(), juce::String (expected.kind) + "#" + expected.name);
        // Retyping an attribute, say from COLOUR to PALETTE, fails here until its row changes too.
        EXPECT_EQ (attribute->getType(), expected.type);
        EXPECT_EQ (attribute->isOptional(), expected.optional);
    }
}

// For each kind, its own registry must carry the kind's name and hold exactly attributeCount
// attributes, all with ids prefixed Kind#, so no attribute registered into another kind's
// registry.
TEST (ElementKindRegistries, EachRegistryHoldsExactlyItsKindsAttributes)
{
    // Running total of all registries' sizes.
    int total = 0;
    for (const auto& kind : expectedKinds)
    {
        SCOPED_TRACE (kind.name);
        const auto registry = ownRegistries.find (kind.name);
        ASSERT_NE (registry, ownRegistries.end());
        const AttributeRegistry& own = registry->second();
        // The registry name is also the prefix of each id, as TestKind#SAME in the test below
        // shows.
        EXPECT_EQ (own.getName(), juce::String (kind.name));
        EXPECT_EQ (own.size(), kind.attributeCount);

        for (const auto& id : idsOf (own))
            EXPECT_TRUE (id.startsWith (juce::String (kind.name) + "#")) << id;
        // The sum across kinds must reach 204, the total of the attributeCount column: 8 + 15 + 2
        // + ... + 4.
        total += own.size();
    }
    EXPECT_EQ (total, 204);
    // The map must have exactly the 26 kinds in expectedKinds, so a kind added to the map but not
    // to the table fails here.
    EXPECT_EQ (ownRegistries.size(), 26u);
}

// A kind's registry with base entries keeps the kind's name and shows exactly the kind's own ids,
// and every call returns the same object.
TEST (ElementKindRegistries, RegistriesWithBaseEntriesEqualTheKindsOwn)
{
    EXPECT_EQ (baseAttributeRegistry().getName(), "Base");
    // An empty base registry named Base adds no ids to the combined registries checked below.
    EXPECT_EQ (baseAttributeRegistry().size(), 0);

    for (const auto& kind : expectedKinds)
    {
        SCOPED_TRACE (kind.name);
        const auto withBase = registriesWithBaseEntries.find (kind.name);
        // Presence in registriesWithBaseEntries must match the table's flag in both directions,
        // and a mismatch ends the test.
        ASSERT_EQ (withBase != registriesWithBaseEntries.end(), kind.answersWithBaseEntries);
        // Kinds without base entries have nothing further to check.
        if (! kind.answersWithBaseEntries)
            continue;
        const AttributeRegistry& registry = withBase->second();
        EXPECT_EQ (registry.getName(), juce::String (kind.name));
        // Compares id sets, not attribute objects, so only the ids have to agree.
        EXPECT_EQ (idsOf (registry), idsOf (ownRegistries.at (kind.name)()));
        // Built once: every call answers the same registry.
        EXPECT_EQ (&registry, &withBase->second());
    }
}

// Ids are scoped by kind: NORMAL under LabelElement and NORMAL under BackgroundElement are
// different attributes, and a registry finds only the ids of its own kind.
TEST (ElementKindRegistries, EqualNamesOfDifferentKindsAreDifferentAttributes)
{
    EXPECT_NE (LabelElementAttributes::NORMAL.getId(), BackgroundElementAttributes::NORMAL.getId());
    // find answers the address of the static attribute object itself.
    EXPECT_EQ (BackgroundElementAttributes::attributeRegistry().find (BackgroundElementAttributes::NORMAL.getId()),
               &BackgroundElementAttributes::NORMAL);
    EXPECT_EQ (BackgroundElementAttributes::attributeRegistry().find (LabelElementAttributes::NORMAL.getId()), nullptr);

    // A list styled for a label gives a background nothing.
    Configurable element;
    // The list stores the value under the label's id only.
    element.replaceLists ({ AttributeList { { LabelElementAttributes::NORMAL, juce::Colours::red } } });
    EXPECT_EQ (element.getAttribute (LabelElementAttributes::NORMAL), juce::Colours::red);
    // The background's NORMAL id has no entry, so the read gives the colour default with ARGB 0.
    EXPECT_EQ (element.getAttribute (BackgroundElementAttributes::NORMAL).getARGB(), 0u);
}

// Attributes register into the registry passed to their constructor. A second attribute under an
// existing id gets the same id but is not stored, so the registry keeps two entries and find
// answers the first object.
TEST (ElementKindRegistries, FirstRegistrationUnderAnIdWins)
{
    AttributeRegistry registry ("TestKind");
    // first and second differ only in their flag, so the address find returns shows which one was
    // kept.
    const ColourAttribute first (registry, "SAME", 0);
    const ColourAttribute second (registry, "SAME", 1);
    const IntAttribute other (registry, "OTHER", 1);

    // Both ids are TestKind#SAME: the registry name, '#', then the attribute name.
    EXPECT_EQ (first.getId(), second.getId());
    EXPECT_EQ (first.getId().toString(), "TestKind#SAME");
    // Two, not three: SAME counts once, plus OTHER.
    EXPECT_EQ (registry.size(), 2);
    EXPECT_EQ (registry.find (first.getId()), &first);
    EXPECT_EQ (registry.find (other.getId()), &other);
}

// Kinds constructed without a flag fix it: bool, justification and corners attributes are optional
// and font attributes are not, while an int attribute takes whatever flag is passed in.
TEST (ElementKindRegistries, FixedOptionalFlagsFollowTheKind)
{
    AttributeRegistry registry ("FlagKind");
    const BoolAttribute flag (registry, "FLAG");
    const FontAttribute font (registry, "FONT");
    const JustificationAttribute justification (registry, "JUSTIFICATION");
    const CornersAttribute corners (registry, "CORNERS");
    // Passing 0 makes this int attribute non-optional.
    const IntAttribute number (registry, "NUMBER", 0);

    EXPECT_EQ (flag.isOptional(), 1);
    EXPECT_EQ (font.isOptional(), 0);
    EXPECT_EQ (justification.isOptional(), 1);
    EXPECT_EQ (corners.isOptional(), 1);
    EXPECT_EQ (number.isOptional(), 0);
    EXPECT_EQ (number.getType(), AttributeType::INT);
}
} // namespace
} // namespace lullspan::ElementKindRegistryTest
