/*
 * Checks that an SvgElement built from one handle image per control state colours each state's
 * image from the nearest palette along the state chain, places every image inside the borders by
 * the justification, and on a state change only switches which image is shown. A fixture registers
 * a UiCache with the editor services, builds the element with the same handle for every state,
 * applies an optional style and mounts the element in a 40 by 30 composite control. The tests then
 * read the element's images by state.
 */
#include "ui/controls/CompositeControl.h"
#include "ui/elements/SvgElement.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/TestSvgs.h"
#include "ui/svg/UiCache.h"

#include <gtest/gtest.h>

namespace lullspan::SvgElementTest
{
namespace
{
using SE = SvgElementAttributes;

// Every slot holds the same handle, so any difference between the states' images comes only from
// the style.
std::array<SvgReference, controlStateCount> handleInEveryState()
{
    const SvgReference r (test::handleSvg());
    return { r, r, r, r, r, r, r };
}

// The colour of the handle image's core (slot 1), as drawn.
juce::uint32 coreColour (const Svg& svg)
{
    // The core is the filled, unstroked slot whose loaded colour is the one the palette-free case
    // expects; 0 is returned when no such slot exists, which matches no expected colour.
    for (const auto& slot : svg.getColourSlots())
        if (slot.loaded == 0xff0000ffu && ! slot.stroke)
            return slot.shape->getFill().colour.getARGB();
    return 0;
}

struct SvgElementFixture
{
    test::EditorTestServices services;
    ServiceProvider plain;
    CompositeControl control { plain, ValueAdapterCarrier {} };
    SvgElement* element;

    explicit SvgElementFixture (AttributeList style = {})
    {
        // The cache is added before the element is constructed, so it is in place for everything
        // the element does from then on.
        services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        element = new SvgElement (services, handleInEveryState(), {});
        // With an empty style replaceLists is not called at all.
        if (! style.isEmpty())
            element->replaceLists ({ style });
        control.addElement (0, element);
        // Bounds are set after the element is added, so the placement test measures images laid
        // out in this 40 by 30 area.
        control.setBounds (0, 0, 40, 30);
    }

    // Images are indexed by the numeric value of the state.
    const Svg& image (ControlState s) const { return *element->getImages().getSvgs()[(size_t) s]; }
};

TEST (SvgElement, StatePalettesFallBackAlongTheStateChain)
{
    const juce::uint32 red = 0xffff0000, green = 0xff00ff00, white = 0xffffffff, asLoaded = 0xff0000ff;
    const struct
    {
        const char* name;
        std::vector<std::pair<const PaletteAttribute*, juce::uint32>> palettes;
        // One expected core colour per state index.
        juce::uint32 expected[controlStateCount];
    } cases[] = {
        { "NORMAL only", { { &SE::NORMAL, red } }, { red, red, red, red, red, red, red } },
        { "NORMAL and OVER", { { &SE::NORMAL, red }, { &SE::OVER, green } }, { red, green, green, red, red, red, red } },
        { "NORMAL and ON", { { &SE::NORMAL, red }, { &SE::ON, white } }, { red, red, red, white, white, white, red } },
        { "none", {}, { asLoaded, asLoaded, asLoaded, asLoaded, asLoaded, asLoaded, asLoaded } },
    };
    // The expectations show the chain: states 1 and 2 fall back to OVER, 3 to 5 to ON, and the
    // rest to NORMAL; with no palette each core keeps its loaded colour.
    for (const auto& c : cases)
    {
        AttributeList style;
        for (const auto& [attribute, colour] : c.palettes)
            style.set (*attribute, SvgPalette { { 1, juce::Colour (colour) } });
        SvgElementFixture f (style);
        for (int s = 0; s < controlStateCount; ++s)
            EXPECT_EQ (coreColour (f.image ((ControlState) s)), c.expected[s]) << c.name << ", state " << s;
    }
}

TEST (SvgElement, ImagesArePlacedInsideTheBordersByTheJustification)
{
    const struct
    {
        const char* name;
        bool hasJustification;
        int flags;
        juce::Point<int> origin; // where the drawing's (0, 0) lands
    } cases[] = {
        { "absent: centred", false, 0, { 10, 5 } },
        { "36 centred", true, 36, { 10, 5 } },
        { "9 left and top", true, 9, { 3, 2 } },
        { "18 right and bottom", true, 18, { 17, 8 } },
    };
    // With borders of top 2, left 3, bottom 4 and right 5, the 40 by 30 control leaves an area at
    // (3, 2) of 32 by 24. The expected origins fit an 18 by 18 drawing, e.g. right-aligned x = 3 +
    // 32 - 18 = 17 and centred y = 2 + (24 - 18) / 2 = 5. An absent justification places the image
    // as centred.
    for (const auto& c : cases)
    {
        AttributeList style;
        style.set (SE::BORDERS, juce::BorderSize<float> (2, 3, 4, 5)); // area (3, 2, 32, 24)
        if (c.hasJustification)
            style.set (SE::JUSTIFICATION, juce::Justification (c.flags));
        SvgElementFixture f (style);
        for (auto* svg : f.element->getImages().getSvgs())
            EXPECT_EQ (svg->getPosition() + svg->getOrigin(), c.origin) << c.name;
        // The preferred size is the drawing plus the borders, whatever the justification: 18 + 3 +
        // 5 = 26 wide and 18 + 2 + 4 = 24 high.
        EXPECT_EQ (f.element->getPreferredSize(), std::optional<juce::Point<int>> ({ 26, 24 })) << c.name;
    }
}

TEST (SvgElement, AStateChangeOnlySwapsWhichImageIsVisible)
{
    SvgElementFixture f;
    const auto& svgs = f.element->getImages().getSvgs();
    // Positions are recorded before any state change so they can be compared at the end.
    std::vector<juce::Point<int>> positions;
    for (auto* svg : svgs)
        positions.push_back (svg->getPosition());
    EXPECT_TRUE (svgs[0]->isVisible());

    int notified = 0;
    f.element->onControlStateChange = [&] (ControlState) { ++notified; };
    // Each state differs from the one before, so each of the five changes should notify once.
    for (int s : { 1, 2, 4, 6, 0 })
    {
        // The current state is passed as the previous one.
        f.control.setControlState ((ControlState) s, f.control.getControlState());
        for (int i = 0; i < controlStateCount; ++i)
            EXPECT_EQ (svgs[(size_t) i]->isVisible(), i == s) << "state " << s << ", image " << i;
        EXPECT_EQ (f.element->getImages().getShownIndex(), s);
    }
    EXPECT_EQ (notified, 5);
    for (std::size_t i = 0; i < svgs.size(); ++i)
        EXPECT_EQ (svgs[i]->getPosition(), positions[i]);
}
} // namespace
} // namespace lullspan::SvgElementTest
