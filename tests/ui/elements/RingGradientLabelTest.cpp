/*
 * Tests three elements: FlatRingElement's value arcs and state colours, GradientElement's chosen
 * area, shape and cached fill, and LabelElement's text sources and preferred size. GradientFixture
 * puts a GradientElement into a CompositeControl, so that resizes, state changes, restyles and
 * value changes reach it. The tests then call prepare() before reading the area or the fill. The
 * FadeTime enum with its EnumStateTraits specialisation gives an EnumState named steps, which the
 * label reads as its text.
 */
#include "core/state/floats/FloatState.h"
#include "core/state/intbased/EnumState.h"
#include "ui/controls/CompositeControl.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/elements/GradientElement.h"
#include "ui/elements/LabelElement.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace lullspan::RingGradientLabelTest
{
namespace
{
namespace labeltest
{
// Used only to build an EnumState with named steps for the stepped-label test.
enum class FadeTime : int
{
    instant,
    fast,
    sixteenth
};
} // namespace labeltest
} // namespace
} // namespace lullspan::RingGradientLabelTest

namespace lullspan
{
// The trait template lives in lullspan, so the specialisation must be written there, which is why
// the test namespaces are closed and reopened around it.
template <>
struct EnumStateTraits<RingGradientLabelTest::labeltest::FadeTime> : EnumCountTraits<3>
{
    static const std::vector<EnumName>* names()
    {
        // A function-local static, so the returned pointer stays valid for the life of the
        // program; each pair maps a step index to its display name.
        static const std::vector<EnumName> list { { 0, "Instant" }, { 1, "Fast" }, { 2, "1/16" } };
        return &list;
    }
};
} // namespace lullspan

namespace lullspan::RingGradientLabelTest
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

TEST (FlatRingElement, ValueArcs)
{
    // Arcs run from 1.26π to 2.74π, a span of 1.48π. Unipolar, 0.5 reaches 1.26 + 0.5 × 1.48 =
    // 2.0π. Bipolar arcs run from the value's angle to the top at 2π, so 0 gives 1.26π to 2π and 1
    // gives 2.74π to 2π.
    const struct
    {
        float value;
        bool bipolar;
        float from, to; // in units of pi
    } cases[] = {
        { 0.0f, false, 1.26f, 1.26f }, // nothing visible
        { 1.0f, false, 1.26f, 2.74f }, // the whole background arc
        { 0.5f, false, 1.26f, 2.0f },
        { 0.5f, true, 2.0f, 2.0f },    // empty, at the top
        { 0.0f, true, 1.26f, 2.0f },   // lower left end to the top
        { 1.0f, true, 2.74f, 2.0f },   // right of the top
    };
    for (const auto& c : cases)
    {
        const auto [from, to] = FlatRingElement::valueArc (c.value, c.bipolar);
        EXPECT_NEAR (from, c.from * pi, 1e-5f) << c.value << (c.bipolar ? " bipolar" : "");
        EXPECT_NEAR (to, c.to * pi, 1e-5f) << c.value << (c.bipolar ? " bipolar" : "");
    }
    EXPECT_NEAR (FlatRingElement::arcStart, 1.26f * pi, 1e-6f);
    EXPECT_NEAR (FlatRingElement::arcEnd, 2.74f * pi, 1e-6f);
}

TEST (FlatRingElement, ValueColourByState)
{
    test::EditorTestServices services;
    FlatRingElement ring (services, false, {});
    ring.valueColour = juce::Colours::red;
    ring.valueColourHighlighted = juce::Colours::yellow;
    // Indexed by state number: NORMAL, ON and DISABLED use the plain colour, while OVER, DOWN,
    // ON_OVER and ON_DOWN use the highlighted one.
    const juce::Colour expected[] = { juce::Colours::red, juce::Colours::yellow, juce::Colours::yellow,
                                      juce::Colours::red, juce::Colours::yellow, juce::Colours::yellow,
                                      juce::Colours::red };
    for (int s = 0; s < controlStateCount; ++s)
        EXPECT_EQ (ring.getValueColour (static_cast<ControlState> (s)), expected[s]) << s;
}

// A control holding one gradient element covering it.
struct GradientFixture
{
    // Declared before the control, so services and plain outlive the control and the element it
    // owns.
    test::EditorTestServices services;
    ServiceProvider plain;
    CompositeControl control { plain, ValueAdapterCarrier {} };
    // Kept as a raw pointer after the control takes it over, so the fixture must never delete it.
    GradientElement* element = new GradientElement (services, GradientElement::toRight(), {});

    GradientFixture()
    {
        control.addElement (0, element); // owned by the control
        // The area cases below expect 60 by 20, so the element follows the control's bounds.
        control.setBounds (0, 0, 60, 20);
    }

    // Sets only the NORMAL-level colours A and B; replaceLists drops anything set before, and the
    // tests rely on that to invalidate the cache.
    void style (juce::BorderSize<float> borders, Corners corners)
    {
        AttributeList list;
        list.set (GradientElement::A, juce::Colours::red);
        list.set (GradientElement::B, juce::Colours::blue);
        list.set (GradientElement::BORDERS, borders);
        list.set (GradientElement::CORNERS, corners);
        element->replaceLists ({ list });
    }
};

// Flags are given clockwise from the top left.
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

// BorderSize takes top, left, bottom, right, so { 1, 3, 0, 0 } on 60 by 20 gives the area (3, 1,
// 57, 19). A radius with no corner flagged counts as not rounded, and only the borders shrink the
// area.
TEST (GradientElement, BordersAndCornersChooseWhatIsFilled)
{
    const struct
    {
        const char* name;
        juce::BorderSize<float> borders;
        Corners corners;
        bool rounded, hasBorders;
        juce::Rectangle<float> area;
    } cases[] = {
        { "radius without flags, borders", { 2, 2, 2, 2 }, corners (10, false, false, false, false), false, true, { 2, 2, 56, 16 } },
        { "radius without flags, no borders", {}, corners (10, false, false, false, false), false, false, { 0, 0, 60, 20 } },
        { "no radius", { 1, 3, 0, 0 }, corners (0, true, true, true, true), false, true, { 3, 1, 57, 19 } },
        { "top corners", {}, corners (4, true, true, false, false), true, false, { 0, 0, 60, 20 } },
        { "half the smaller side", { 2, 2, 2, 2 }, corners (-FLT_MAX, true, true, true, true), true, true, { 2, 2, 56, 16 } },
    };
    for (const auto& c : cases)
    {
        GradientFixture f;
        f.style (c.borders, c.corners);
        // Area and fill are built lazily here, so reading them without prepare() would see stale
        // or empty state.
        f.element->prepare();
        EXPECT_EQ (f.element->isRounded(), c.rounded) << c.name;
        EXPECT_EQ (f.element->hasBorderInset(), c.hasBorders) << c.name;
        EXPECT_EQ (f.element->getArea(), c.area) << c.name;
        if (c.rounded)
        {
            EXPECT_EQ (f.element->getRoundedShape().getBounds(), c.area) << c.name;
        }
    }

    // The half-smaller-side radius turns the short sides into half circles:
    // the shape does not contain the area's corner but does contain a point
    // on the middle of the short side.
    GradientFixture f;
    // The area is (2, 2, 56, 16), so the radius is 8 and the left half circle is centred at (10,
    // 10). (2.5, 2.5) lies about 10.6 from that centre, outside the shape, while (2.5, 10) lies
    // 7.5 away, inside.
    f.style ({ 2, 2, 2, 2 }, corners (-FLT_MAX, true, true, true, true));
    f.element->prepare();
    EXPECT_FALSE (f.element->getRoundedShape().contains (2.5f, 2.5f));
    EXPECT_TRUE (f.element->getRoundedShape().contains (2.5f, 10.0f));
}

TEST (GradientElement, CachesUntilAResizeRestyleStateOrValueChange)
{
    GradientFixture f;
    f.style ({}, {});
    f.element->prepare();
    ASSERT_TRUE (f.element->isAreaValid());
    ASSERT_TRUE (f.element->isFillValid());
    const auto& fill = f.element->getFill();
    ASSERT_TRUE (fill.isGradient());
    EXPECT_EQ (fill.gradient->getColour (0), juce::Colours::red);
    EXPECT_EQ (fill.gradient->getColour (1), juce::Colours::blue);
    // The toRight direction runs along the area's top edge, from its left side at x 0 to its right
    // side at x 60.
    EXPECT_EQ (fill.gradient->point1, juce::Point<float> (0, 0));
    EXPECT_EQ (fill.gradient->point2, juce::Point<float> (60, 0));

    f.element->setBounds (0, 0, 40, 20); // resize: both rebuilt
    EXPECT_FALSE (f.element->isAreaValid());
    EXPECT_FALSE (f.element->isFillValid());
    f.element->prepare();
    EXPECT_EQ (f.element->getFill().gradient->point2, juce::Point<float> (40, 0));

    // A state change keeps the area but drops the fill, since colours may differ per state.
    f.control.setControlState (ControlState::OVER, f.control.getControlState()); // state: only the fill
    EXPECT_TRUE (f.element->isAreaValid());
    EXPECT_FALSE (f.element->isFillValid());
    f.element->prepare();
    // No A_OVER: OVER falls back to NORMAL's colours.
    EXPECT_EQ (f.element->getFill().gradient->getColour (0), juce::Colours::red);

    // Copies the current list, so the added A_OVER keeps B and the borders and corners from
    // before.
    AttributeList over = f.element->getSelectedList();
    over.set (GradientElement::A_OVER, juce::Colours::white);
    f.element->replaceLists ({ over }); // restyle: both
    EXPECT_FALSE (f.element->isAreaValid());
    f.element->prepare();
    EXPECT_EQ (f.element->getFill().gradient->getColour (0), juce::Colours::white);

    FloatState value (0.5f);
    // A value change drops only the fill, because a direction receives the value along with the
    // area.
    f.element->valueChanged (value, {}); // value: only the fill
    EXPECT_TRUE (f.element->isAreaValid());
    EXPECT_FALSE (f.element->isFillValid());

    // The ready-made directions run between the area's left and right edges.
    const juce::Rectangle<float> area (2, 3, 10, 4);
    // For the area (2, 3, 10, 4), the edges are at x 2 and x 12 on y 3; toLeft swaps the ends, and
    // the value 0.3 leaves the line unchanged in both directions.
    EXPECT_EQ (GradientElement::toLeft() (0.3f, area).first, juce::Line<float> (12, 3, 2, 3));
    EXPECT_EQ (GradientElement::toRight() (0.3f, area).first, juce::Line<float> (2, 3, 12, 3));
    EXPECT_FALSE (GradientElement::toLeft() (0.3f, area).second);
}

TEST (GradientElement, WithoutADirectionDrawsNothing)
{
    test::EditorTestServices services;
    // A null direction: paint must draw nothing and must not build a fill.
    GradientElement element (services, nullptr, {});
    element.setBounds (0, 0, 10, 10);
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    element.paint (g);
    EXPECT_FALSE (element.isFillValid());
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
}

// A fixed string gives kind 0, a float or int formatter gives kind 1, and an empty formatter gives
// kind 2, the value's own text. Kind 7 is set by hand to show that an unlisted kind yields an
// empty text.
TEST (LabelElement, TextKinds)
{
    test::EditorTestServices services;
    FloatState value (0.25f);
    ServiceProvider plain;
    ReactiveControl control (plain, ValueAdapterCarrier { &value, false });

    LabelText fixed ("Mix");
    LabelText formatted (std::function<juce::String (float)> ([] (float v) { return "v=" + juce::String (v, 2); }));
    LabelText byIndex (std::function<juce::String (int)> ([] (int i) { return "#" + juce::String (i); }));
    LabelText ownText (std::function<juce::String (float)> {});
    LabelText other ("ignored");
    other.kind = 7;
    EXPECT_EQ (fixed.kind, 0);
    EXPECT_EQ (formatted.kind, 1);
    EXPECT_EQ (byIndex.kind, 1);
    EXPECT_EQ (ownText.kind, 2);

    const struct
    {
        LabelText* text;
        juce::String inControl, alone;
    } cases[] = {
        { &fixed, "Mix", "Mix" },
        { &formatted, "v=0.25", "" },
        { &byIndex, "#" + juce::String (value.getIndex()), "" },
        { &ownText, value.getText(), "" },
        { &other, "", "" },
    };
    for (const auto& c : cases)
    {
        // Without a parent control only fixed text has a source; every other kind reads as empty.
        auto* label = new LabelElement (services, *c.text, {});
        EXPECT_EQ (label->getText(), c.alone);
        control.addAndMakeVisible (label);
        label->setParentControl (&control);
        EXPECT_EQ (label->getText(), c.inControl);
        // Removed before the delete, so the control never holds a pointer to a destroyed child.
        control.removeChildComponent (label);
        delete label;
    }

    // Kind 2 follows the value.
    LabelElement label (services, ownText, {});
    label.setParentControl (&control);
    // Kind 2 reads the value's text on each getText() call, so the new 0.75 shows at once and
    // differs from the 0.25 text recorded in the cases.
    value.setNormalised (0.75f, {});
    EXPECT_EQ (label.getText(), value.getText());
    EXPECT_NE (label.getText(), cases[3].inControl);
}

TEST (LabelElement, TheValuesOwnTextOfASteppedStateIsTheStepsName)
{
    test::EditorTestServices services;
    EnumState<labeltest::FadeTime> fade (labeltest::FadeTime::fast);
    ServiceProvider plain;
    ReactiveControl control (plain, ValueAdapterCarrier { &fade, false });
    // An empty int formatter also selects the value's own text, which for an EnumState is the step
    // name from names(): index 1 is "Fast", index 2 is "1/16".
    LabelElement label (services, LabelText (std::function<juce::String (int)> {}), {});
    label.setParentControl (&control);
    EXPECT_EQ (label.getText(), "Fast");
    fade.setIndex (2, {});
    EXPECT_EQ (label.getText(), "1/16");
}

TEST (LabelElement, PreferredSizeIsTheTextPlusBordersAndTwoPixels)
{
    test::EditorTestServices services;
    const juce::Font font (16.0f);
    AttributeList style;
    style.set (LabelElement::BORDERS, juce::BorderSize<float> (1, 5, 1, 5));
    style.set (LabelElement::FONT, std::optional<juce::Font> (font));

    LabelElement mix (services, LabelText ("Mix"), {});
    mix.replaceLists ({ style });
    const auto size = mix.getPreferredSize();
    ASSERT_TRUE (size.has_value());
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "Mix", 0.0f, 0.0f);
    // The width of the text's own box, measured the same way the element should measure it.
    const float tw = glyphs.getBoundingBox (0, -1, true).getWidth();
    // With left and right borders of 5 each, the width is the integer part of 10 + text width,
    // plus 2; the height is the integer part of 2 + font height, with no extra.
    EXPECT_EQ (size->x, static_cast<int> (10.0f + tw) + 2);
    EXPECT_EQ (size->y, static_cast<int> (2.0f + font.getHeight()));

    LabelElement empty (services, LabelText (""), {});
    empty.replaceLists ({ style });
    // Empty text gives 10 + 0 + 2 = 12 wide and only the borders' 2 high, so no font height is
    // added.
    EXPECT_EQ (empty.getPreferredSize(), std::optional<juce::Point<int>> ({ 12, 2 }));
}
} // namespace
} // namespace lullspan::RingGradientLabelTest
