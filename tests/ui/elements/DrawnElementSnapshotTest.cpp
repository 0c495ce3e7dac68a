/*
 * Renders composite controls that each hold one drawn element, at scales 1 and 2, saves every
 * image as a snapshot and compares colours at chosen points. Each test builds a CompositeControl
 * on a plain provider, gives the element an AttributeList of colours and geometry through
 * replaceLists, adds it with addElement, sets the bounds and then sets the control state before
 * each snapshot. pixelAt takes control coordinates plus the scale, and near compares every channel
 * within a tolerance, alpha included, so a default juce::Colour stands for a fully transparent
 * pixel.
 */
#include "core/state/floats/FloatState.h"
#include "ui/controls/CompositeControl.h"
#include "ui/elements/FlatRingElement.h"
#include "ui/elements/GradientElement.h"
#include "ui/elements/LabelElement.h"
#include "ui/elements/SvgElement.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/support/TestSvgs.h"
#include "ui/svg/UiCache.h"

#include <gtest/gtest.h>

// Rings, gradients, labels and SVG elements rendered headless at 100 % and
// 200 %, saved as PNG in the build tree and probed where the geometry says.

namespace lullspan::DrawnElementSnapshotTest
{
namespace
{
using test::pixelAt;
using test::saveSnapshot;

// Indexed by the integer value of ControlState, the same cast the tests use for the state.
const char* const stateNames[] = { "NORMAL", "OVER", "DOWN", "ON", "ON_OVER", "ON_DOWN", "DISABLED" };
const float scales[] = { 1.0f, 2.0f };

bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    // Alpha is compared too, so a transparent expected colour matches only pixels whose alpha is
    // within the tolerance of 0.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

TEST (DrawnElementSnapshot, RingArcsByValueAndState)
{
    test::EditorTestServices services;
    const juce::Colour back (0xff606060), backOver (0xffa0a0a0), value (0xffe04030), highlighted (0xfff0d020);
    const juce::Colour none;

    // A unipolar ring fills from the start of its arc past 9 o'clock, so at 0.5 the left side
    // shows the value colour and the right side the back colour, and at 1 the whole ring shows it
    // (highlighted when OVER). A bipolar ring fills from 12 o'clock, so 0.5 shows no value, 0
    // reaches the left and 1 the right. At zero, OVER without BACK_OVER keeps the back colour,
    // while DOWN shows BACK_OVER.
    const struct
    {
        const char* name;
        float v;
        bool bipolar;
        ControlState state;
        bool withBackOver;
        juce::Colour left, right, bottom; // 9 o'clock, 3 o'clock, 6 o'clock (open)
    } cases[] = {
        { "ring-half", 0.5f, false, ControlState::NORMAL, true, value, back, none },
        { "ring-full-over", 1.0f, false, ControlState::OVER, true, highlighted, highlighted, none },
        { "ring-zero-over-no-back-over", 0.0f, false, ControlState::OVER, false, back, back, none },
        { "ring-zero-down", 0.0f, false, ControlState::DOWN, true, backOver, backOver, none },
        { "ring-bipolar-half", 0.5f, true, ControlState::NORMAL, true, back, back, none },
        { "ring-bipolar-zero", 0.0f, true, ControlState::ON, true, value, back, none },
        { "ring-bipolar-one", 1.0f, true, ControlState::DISABLED, true, back, value, none },
    };
    for (const auto& c : cases)
    {
        FloatState state (c.v);
        ServiceProvider plain;
        CompositeControl control (plain, ValueAdapterCarrier { &state, false });
        auto* ring = new FlatRingElement (services, c.bipolar, {});
        AttributeList style;
        style.set (FlatRingElement::BACK, back);
        if (c.withBackOver)
            style.set (FlatRingElement::BACK_OVER, backOver);
        ring->replaceLists ({ style });
        ring->valueColour = value;
        ring->valueColourHighlighted = highlighted;
        control.addElement (0, ring);
        control.setBounds (0, 0, 40, 40);
        control.setControlState (c.state, control.getControlState());

        // r = 16.25 around (20.25, 20.25); the value arc is 4 px wide, the
        // background 2 px.
        for (float scale : scales)
        {
            const auto image = saveSnapshot (control, scale, c.name);
            // With r 16.25 around 20.25, x 4.0 and x 36.5 lie on the ring's left and right sides
            // at the centre's height, and (20.25, 36.5) lies in the opening at the bottom.
            EXPECT_TRUE (near (pixelAt (image, scale, 4.0f, 20.25f), c.left)) << c.name << " @" << scale;
            EXPECT_TRUE (near (pixelAt (image, scale, 36.5f, 20.25f), c.right)) << c.name << " @" << scale;
            EXPECT_TRUE (near (pixelAt (image, scale, 20.25f, 36.5f), c.bottom)) << c.name << " @" << scale;
            EXPECT_TRUE (near (pixelAt (image, scale, 20.0f, 20.0f), none)) << c.name << " @" << scale; // hollow
        }
    }
}

TEST (DrawnElementSnapshot, GradientsWithAndWithoutBordersAndCorners)
{
    test::EditorTestServices services;
    // Both bordered cases leave pixel (0, 0) empty with or without corner flags, so that probe
    // shows the 2-pixel border rather than the rounding.
    const struct
    {
        const char* name;
        juce::BorderSize<float> borders;
        float radius;
        bool cornerFlags;
        bool cornerFilled; // pixel (0, 0)
    } cases[] = {
        { "gradient-plain", {}, 0.0f, true, true },
        { "gradient-borders-unflagged-corners", { 2, 2, 2, 2 }, 10.0f, false, false },
        { "gradient-rounded", { 2, 2, 2, 2 }, 8.0f, true, false },
    };
    for (const auto& c : cases)
    {
        ServiceProvider plain;
        CompositeControl control (plain, ValueAdapterCarrier {});
        auto* gradient = new GradientElement (services, GradientElement::toRight(), {});
        AttributeList style;
        style.set (GradientElement::A, juce::Colours::red);
        style.set (GradientElement::B, juce::Colours::blue);
        style.set (GradientElement::A_OVER, juce::Colours::white);
        style.set (GradientElement::BORDERS, c.borders);
        Corners corners;
        corners.radius = c.radius;
        corners.topLeft = corners.topRight = corners.bottomLeft = corners.bottomRight = c.cornerFlags;
        style.set (GradientElement::CORNERS, corners);
        gradient->replaceLists ({ style });
        control.addElement (0, gradient);
        control.setBounds (0, 0, 80, 30);

        // States 0 and 1, NORMAL and OVER: A_OVER replaces the left colour A when OVER, while B
        // stays blue.
        for (int s : { 0, 1 })
        {
            control.setControlState ((ControlState) s, control.getControlState());
            const juce::Colour first = s == 0 ? juce::Colours::red : juce::Colours::white;
            for (float scale : scales)
            {
                const auto name = juce::String (c.name) + "-" + stateNames[s];
                const auto image = saveSnapshot (control, scale, name);
                // x 3 sits just inside the 2-pixel left border and x 76.5 inside the right side at
                // mid-height; the wider tolerance of 24 allows for the gradient moving slightly
                // away from its end colours at those points.
                EXPECT_TRUE (near (pixelAt (image, scale, 3.0f, 15.0f), first, 24)) << name << " @" << scale;
                EXPECT_TRUE (near (pixelAt (image, scale, 76.5f, 15.0f), juce::Colours::blue, 24)) << name << " @" << scale;
                EXPECT_EQ (pixelAt (image, scale, 0.0f, 0.0f).getAlpha() > 0, c.cornerFilled) << name << " @" << scale;
            }
        }
    }
}

TEST (DrawnElementSnapshot, LabelsInTheirStateColours)
{
    test::EditorTestServices services;
    FloatState value (0.5f);
    ServiceProvider plain;
    CompositeControl control (plain, ValueAdapterCarrier { &value, false });
    auto* label = new LabelElement (services, LabelText ("Mix 50%"), {});
    AttributeList style;
    style.set (LabelElement::FONT, std::optional<juce::Font> (juce::Font (15.0f, juce::Font::bold)));
    style.set (LabelElement::NORMAL, juce::Colours::white);
    style.set (LabelElement::OVER, juce::Colour (0xff7fcb4b));
    style.set (LabelElement::BORDERS, juce::BorderSize<float> (1, 5, 1, 5));
    label->replaceLists ({ style });
    control.addElement (0, label);
    // The control takes the label's preferred size, which includes the 5-pixel side borders, so x
    // 2 lies in the left border at both scales.
    const auto size = *label->getPreferredSize();
    control.setBounds (0, 0, size.x, size.y);

    for (int s : { 0, 1, 2 })
    {
        control.setControlState ((ControlState) s, control.getControlState());
        const juce::Colour expected = s == 0 ? juce::Colours::white : juce::Colour (0xff7fcb4b); // DOWN falls back to OVER
        for (float scale : scales)
        {
            const auto name = juce::String ("label-") + stateNames[s];
            const auto image = saveSnapshot (control, scale, name);
            // Some pixel of the text is drawn in the state's colour at full strength.
            bool found = false;
            for (int y = 0; y < image.getHeight() && ! found; ++y)
                for (int x = 0; x < image.getWidth() && ! found; ++x)
                    found = near (image.getPixelAt (x, y), expected, 4);
            EXPECT_TRUE (found) << name << " @" << scale;
            // Nothing in the left border.
            for (int y = 0; y < image.getHeight(); ++y)
                EXPECT_EQ (image.getPixelAt (static_cast<int> (2 * scale), y).getAlpha(), 0) << name << " @" << scale;
        }
    }
}

TEST (DrawnElementSnapshot, SvgElementInEveryState)
{
    test::EditorTestServices services;
    // A UiCache is registered in the editor domain before the SVG element is built.
    services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
    const juce::Colour coreColours[] = { juce::Colour (0xff3c78d8), juce::Colour (0xff7fcb4b), juce::Colour (0xfff0a030),
                                         juce::Colour (0xffe04030), juce::Colour (0xffc050e0), juce::Colour (0xff30c0c0),
                                         juce::Colour (0xff808080) };
    // In ControlState order, so palettes[s] pairs with coreColours[s] and stateNames[s].
    const PaletteAttribute* palettes[] = { &SvgElementAttributes::NORMAL, &SvgElementAttributes::OVER,
                                           &SvgElementAttributes::DOWN, &SvgElementAttributes::ON,
                                           &SvgElementAttributes::ON_OVER, &SvgElementAttributes::ON_DOWN,
                                           &SvgElementAttributes::DISABLED };
    AttributeList style;
    for (int s = 0; s < controlStateCount; ++s)
        style.set (*palettes[s], SvgPalette { { 1, coreColours[s] }, { 7, juce::Colour (0xff202020) } });

    ServiceProvider plain;
    CompositeControl control (plain, ValueAdapterCarrier {});
    const SvgReference r (test::handleSvg());
    // The same reference is used for all seven states, so only the palette changes from one
    // snapshot to the next.
    auto* element = new SvgElement (services, { r, r, r, r, r, r, r }, {});
    element->replaceLists ({ style });
    control.addElement (0, element);
    control.setBounds (0, 0, 30, 24);

    for (int s = 0; s < controlStateCount; ++s)
    {
        control.setControlState ((ControlState) s, control.getControlState());
        for (float scale : scales)
        {
            const auto name = juce::String ("svg-element-") + stateNames[s];
            const auto image = saveSnapshot (control, scale, name);
            // Centred: the 18 x 18 image spans (6, 3) to (24, 21).
            EXPECT_TRUE (near (pixelAt (image, scale, 15.0f, 12.0f), coreColours[s])) << name << " @" << scale;
            // x 8.5 lies inside the image, near its left edge, where the shared dark grey is
            // expected; x 2 lies left of the image and must be transparent.
            EXPECT_TRUE (near (pixelAt (image, scale, 8.5f, 12.0f), juce::Colour (0xff202020))) << name << " @" << scale;
            EXPECT_EQ (pixelAt (image, scale, 2.0f, 12.0f).getAlpha(), 0) << name << " @" << scale;
        }
    }
}
} // namespace
} // namespace lullspan::DrawnElementSnapshotTest
