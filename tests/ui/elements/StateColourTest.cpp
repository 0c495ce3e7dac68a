/*
 * Checks how a BackgroundElement picks a colour for each control state from its style attributes.
 * It also checks when BackgroundElement and Box build their RoundedOutline. colours() builds
 * attribute lists from pointer and colour pairs, and paintOf() paints a component into a new
 * transparent image, so unpainted pixels read alpha 0. runOutlineSteps() runs an action, paints,
 * then compares the outline's running build count. This shows which changes lead to a rebuild at
 * the next paint.
 */
#include "ui/attributes/kinds/LabelElementAttributes.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/Box.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <vector>

namespace lullspan::StateColourTest
{
namespace
{
using BG = BackgroundElementAttributes;

// none is a default-constructed colour; the tables use it for states that should find no colour.
const juce::Colour red (0xffff0000), grey (0xff808080), white (0xffffffff), green (0xff00ff00), none;

AttributeList colours (std::initializer_list<std::pair<const ColourAttribute*, juce::Colour>> values)
{
    AttributeList l;
    for (const auto& [attribute, colour] : values)
        l.set (*attribute, colour);
    return l;
}

juce::Image paintOf (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

struct ColourCase
{
    const char* name;
    AttributeList style;
    // Indexed by state number, in the same order as ControlState.
    std::array<juce::Colour, controlStateCount> expected; // NORMAL .. DISABLED
};

// OVER and DOWN fall back to OVER, then to NORMAL. ON_OVER and ON_DOWN fall back to ON, then to
// NORMAL, never to OVER. DISABLED goes straight to NORMAL.
TEST (StateColour, FallsBackAlongTheStateChain)
{
    test::EditorTestServices services;
    BackgroundElement element (services, {});

    AttributeList otherKindNormal = colours ({ { &BG::OVER, white } });
    // Puts a bool under NORMAL's id, so NORMAL is present but not a colour.
    otherKindNormal.set (BG::NORMAL.getId(), AttributeValue (true));

    const std::vector<ColourCase> cases {
        { "NORMAL only", colours ({ { &BG::NORMAL, red } }), { red, red, red, red, red, red, red } },
        { "NORMAL and OVER",
          colours ({ { &BG::NORMAL, grey }, { &BG::OVER, white } }),
          { grey, white, white, grey, grey, grey, grey } },
        { "NORMAL and ON",
          colours ({ { &BG::NORMAL, grey }, { &BG::ON, green } }),
          { grey, grey, grey, green, green, green, grey } },
        { "no colour", {}, { none, none, none, none, none, none, none } },
        { "OVER only", colours ({ { &BG::OVER, white } }), { none, white, white, none, none, none, none } },
        // A NORMAL of another kind is present: it ends the chain and reads as
        // the colour default.
        { "NORMAL of another kind", otherKindNormal, { none, white, white, none, none, none, none } },
        // Another element kind's NORMAL is another attribute.
        { "a label's NORMAL", colours ({ { &LabelElementAttributes::NORMAL, red } }), { none, none, none, none, none, none, none } },
    };

    for (const auto& c : cases)
    {
        // Each case replaces the whole list, so no colour carries over from the previous case.
        element.replaceLists ({ c.style });
        for (int s = 0; s < controlStateCount; ++s)
            EXPECT_EQ (element.getStateColour (static_cast<ControlState> (s), BackgroundElement::stateColours()).getARGB(),
                       c.expected[static_cast<size_t> (s)].getARGB())
                << c.name << ", state " << s;

        // Numbers outside the states read NORMAL's colour.
        EXPECT_EQ (element.getStateColour (static_cast<ControlState> (9), BackgroundElement::stateColours()).getARGB(),
                   c.expected[0].getARGB())
            << c.name;
    }
}

// DOWN borrows OVER's white, and DISABLED falls back to NORMAL's grey.
TEST (StateColour, BackgroundPaintsTheColourOfItsBorrowedState)
{
    test::EditorTestServices services;
    ServiceProvider plain;
    ReactiveControl control (plain, {});
    BackgroundElement element (services, {});
    element.setBounds (0, 0, 10, 10);
    element.replaceLists ({ colours ({ { &BG::NORMAL, grey }, { &BG::OVER, white } }) });
    control.addChildComponent (element);
    element.setParentControl (&control);

    EXPECT_EQ (paintOf (element).getPixelAt (5, 5), grey);
    control.setControlState (ControlState::DOWN, control.getControlState());
    EXPECT_EQ (paintOf (element).getPixelAt (5, 5), white);
    control.setControlState (ControlState::DISABLED, control.getControlState());
    EXPECT_EQ (paintOf (element).getPixelAt (5, 5), grey);
}

//==============================================================================
struct CornerCase
{
    const char* name;
    Corners corners;
    // When false, the element fills its plain rectangle and the build count stays 0.
    bool outlined; // false: a plain fill, no outline built
    std::vector<juce::Point<float>> inside;
    std::vector<juce::Point<float>> outside;
};

Corners corners (float radius, bool tl, bool tr, bool br, bool bl)
{
    Corners c;
    c.radius = radius;
    c.topLeft = tl;
    c.topRight = tr;
    c.bottomRight = br;
    c.bottomLeft = bl;
    return c;
}

// On a 100 by 20 element, (3.5, 3.5) lies about 9.2 from (10, 10), inside, and (2.5, 2.5) about
// 10.6 away, outside; the right end mirrors this. With radius 4 the top-left centre is (4, 4), so
// (0.5, 0.5) lies 4.95 away, outside, and (2, 2) about 2.8 away, inside.
TEST (RoundedOutline, CornerSizesOnA100By20Element)
{
    test::EditorTestServices services;

    // With corner size 10 the short sides are half circles around (10, 10)
    // and (90, 10).
    const std::vector<CornerCase> cases {
        { "half the smaller side",
          corners (-FLT_MAX, true, true, true, true),
          true,
          { { 3.5f, 3.5f }, { 0.6f, 10.0f }, { 96.5f, 16.5f }, { 50.0f, 0.5f } },
          { { 2.5f, 2.5f }, { 97.5f, 17.5f }, { 97.5f, 2.5f }, { 2.5f, 17.5f } } },
        { "radius 4, top corners only",
          corners (4.0f, true, true, false, false),
          true,
          { { 0.5f, 19.5f }, { 99.5f, 19.5f }, { 2.0f, 2.0f } },
          { { 0.5f, 0.5f }, { 99.5f, 0.5f } } },
        { "radius 0", corners (0.0f, true, true, true, true), false, {}, {} },
        { "no corner flagged", corners (4.0f, false, false, false, false), false, {}, {} },
    };

    for (const auto& c : cases)
    {
        BackgroundElement element (services, {});
        element.setBounds (0, 0, 100, 20);
        element.setAttribute (BG::NORMAL, red);
        element.setAttribute (BG::CORNERS, c.corners);

        const auto image = paintOf (element);
        const auto& outline = element.getOutline();
        // Exactly one build for one paint of a rounded element, and none when the element is
        // square or no corner is flagged.
        EXPECT_EQ (outline.getBuildCount(), c.outlined ? 1 : 0) << c.name;

        if (! c.outlined)
        {
            // The plain rectangle reaches every corner pixel.
            for (const auto& p : { juce::Point<int> (0, 0), { 99, 0 }, { 0, 19 }, { 99, 19 } })
                EXPECT_EQ (image.getPixelAt (p.x, p.y), red) << c.name;
            continue;
        }

        // The outline covers the whole element; only its corners are cut away.
        EXPECT_EQ (outline.getPath().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 20.0f)) << c.name;
        for (const auto& p : c.inside)
            EXPECT_TRUE (outline.getPath().contains (p)) << c.name << " " << p.toString();
        for (const auto& p : c.outside)
            EXPECT_FALSE (outline.getPath().contains (p)) << c.name << " " << p.toString();
    }

    // -FLT_MAX means half the smaller side: 100 by 20 gives 10, and 30 by 120 gives 15.
    EXPECT_EQ (RoundedOutline::cornerSize (corners (-FLT_MAX, true, true, true, true), 100.0f, 20.0f), 10.0f);
    EXPECT_EQ (RoundedOutline::cornerSize (corners (-FLT_MAX, true, true, true, true), 30.0f, 120.0f), 15.0f);
}

//==============================================================================
struct OutlineStep
{
    const char* name;
    std::function<void()> action;
    // A running total over all steps so far, not the builds of this step alone.
    int builds; // after the next paint
};

template <typename Element>
void runOutlineSteps (Element& element, const std::vector<OutlineStep>& steps)
{
    // Painting after each action is what turns an invalidation into a counted build.
    for (const auto& s : steps)
    {
        s.action();
        paintOf (element);
        EXPECT_EQ (element.getOutline().getBuildCount(), s.builds) << s.name;
    }
}

TEST (RoundedOutline, BackgroundRebuildsOnlyAfterAResizeOrARestyle)
{
    test::EditorTestServices services;
    auto rounded = colours ({ { &BG::NORMAL, green } });
    rounded.set (BG::CORNERS, corners (-FLT_MAX, true, true, true, true));
    // Registers the list and the empty set that the two setStyle steps below look up.
    services.getStyles().setList ("roundedBackgroundStyle", rounded);
    services.getStyles().setSet ("hintTextKinds", {});

    ServiceProvider plain;
    ReactiveControl control (plain, {});
    BackgroundElement element (services, {});
    control.addChildComponent (element);
    element.setParentControl (&control);
    element.setBounds (0, 0, 100, 20);
    element.setAttribute (BG::NORMAL, red);
    element.setAttribute (BG::CORNERS, corners (-FLT_MAX, true, true, true, true));

    // Neither a state change, a resize to the same size nor a move rebuilds. A real resize, an
    // attribute write, a non-empty style and updateAppearance each add one build; the empty style
    // adds none.
    runOutlineSteps (element,
                     {
                         { "first paint", [] {}, 1 },
                         { "second paint", [] {}, 1 },
                         { "state change", [&] { control.setControlState (ControlState::OVER, control.getControlState()); }, 1 },
                         { "wider", [&] { element.setSize (200, 20); }, 2 },
                         { "same size", [&] { element.setSize (200, 20); }, 2 },
                         { "moved", [&] { element.setTopLeftPosition (5, 5); }, 2 },
                         { "attribute write", [&] { element.setAttribute (BG::NORMAL, white); }, 3 },
                         { "style", [&] { element.setStyle (StyleWrapper (&BaseStyles::roundedBackgroundStyle)); }, 4 },
                         { "empty style", [&] { element.setStyle (StyleWrapper (&BaseStyles::hintTextKinds)); }, 4 },
                         { "appearance update", [&] { element.updateAppearance(); }, 5 },
                     });

    // The outline of the new width: the right half circle ends at 200.
    EXPECT_EQ (element.getOutline().getPath().getBounds().getRight(), 200.0f);
}

TEST (RoundedOutline, BoxRebuildsOnlyAfterAResizeOrARestyle)
{
    test::EditorTestServices services;
    Box box (services, {});
    box.setBounds (0, 0, 100, 20);
    box.setAttribute (Box::BACK, red);
    box.setAttribute (Box::CORNERS, corners (6.0f, true, true, true, true));

    // The transparent step writes an attribute and still adds no build, because nothing is drawn.
    runOutlineSteps (box,
                     {
                         { "first paint", [] {}, 1 },
                         { "second paint", [] {}, 1 },
                         { "taller", [&] { box.setSize (100, 40); }, 2 },
                         { "attribute write", [&] { box.setAttribute (Box::BACK, green); }, 3 },
                         { "invalidated", [&] { box.invalidateOutline(); }, 4 },
                         { "transparent: nothing drawn", [&] { box.setAttribute (Box::BACK, juce::Colour (0x00ff0000)); }, 4 },
                     });
}

TEST (Box, TransparentColourPaintsNothing)
{
    test::EditorTestServices services;
    // Alpha 0 paints nothing, while alpha 1 is drawn. On a transparent image the painted pixel
    // keeps the colour's own alpha, so each case expects its input alpha back.
    for (const auto back : { juce::Colour (0x00ffffff), juce::Colour (0x01ffffff), juce::Colour (0xff123456) })
    {
        Box box (services, {});
        box.setBounds (0, 0, 10, 10);
        box.setAttribute (Box::BACK, back);
        const auto pixel = paintOf (box).getPixelAt (5, 5);
        EXPECT_EQ (pixel.getAlpha(), back.getAlpha()) << back.toString();
    }
}
} // namespace
} // namespace lullspan::StateColourTest
