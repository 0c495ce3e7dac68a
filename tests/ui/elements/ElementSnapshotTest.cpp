/*
 * Draws a BackgroundElement and a Box into images at scales 1 and 2 through snapshot(), which also
 * writes each image to a "ui" folder under LULLSPAN_SNAPSHOT_DIR and returns it for pixel checks.
 * The background test places the element under a ReactiveControl with setParentControl and steps
 * the control through every state for three corner styles. It checks the image size, the centre
 * colour and whether the two left corner pixels are fully filled or fully empty. The box test
 * compares a fully transparent back colour with an opaque one under the same rounded corners.
 */
#include "ui/controls/ReactiveControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/Box.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

// Renders the filled elements headless at 100 % and 200 %, saves each
// picture as PNG in the build tree and probes a corner and the centre.

namespace lullspan::ElementSnapshotTest
{
namespace
{
using BG = BackgroundElementAttributes;

// Called for every snapshot, so the folder exists before any file is opened; creating a folder
// that already exists is accepted by juce::File.
juce::File snapshotDirectory()
{
    const juce::File dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("ui");
    dir.createDirectory();
    return dir;
}

juce::Image snapshot (juce::Component& c, float scale, const juce::String& name)
{
    // The clip flag keeps the image to the component's bounds, and the scale multiplies the pixel
    // size, so a 96 by 32 element at scale 2 gives a 192 by 64 image.
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, scale);
    const auto file = snapshotDirectory().getChildFile (name + "@" + juce::String (juce::roundToInt (scale)) + "x.png");
    // juce::FileOutputStream appends to an existing file, so without this delete each run would
    // add another PNG to the end of the previous run's file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // EXPECT rather than ASSERT, so a failed write still returns the image and the pixel checks
    // still run.
    EXPECT_TRUE (out.openedOk()) << file.getFullPathName();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out)) << name;
    return image;
}

// Indexed by the state's number, like stateColours below, so both tables must keep the order of
// ControlState from 0 up to controlStateCount - 1.
const char* const stateNames[] = { "NORMAL", "OVER", "DOWN", "ON", "ON_OVER", "ON_DOWN", "DISABLED" };

// One clearly different opaque colour per state.
const juce::Colour stateColours[] = { juce::Colour (0xff3c4048), juce::Colour (0xff646a78), juce::Colour (0xff7fcb4b),
                                      juce::Colour (0xff2f6fd0), juce::Colour (0xff5a93ef), juce::Colour (0xff1c3f7a),
                                      juce::Colour (0xff8a2a2a) };

// One corner setup together with the alpha it should leave in the two left corner pixels.
struct CornerStyle
{
    const char* name;
    // -FLT_MAX asks for a radius of half the smaller side, as the half-height case shows.
    float radius;
    // Each flag sets both corners on that side.
    bool top, bottom;
    bool cornerPixelFilled;       // top-left pixel
    bool bottomCornerPixelFilled; // bottom-left pixel
};

TEST (ElementSnapshot, BackgroundInEveryStateAndCornerStyle)
{
    test::EditorTestServices services;
    ServiceProvider plain;

    // With height 32, half-height rounds both left corners, so both probed pixels are empty;
    // "top-only" with radius 8 empties only the top-left pixel; radius 0 fills both.
    const CornerStyle cornerStyles[] = {
        { "square", 0.0f, true, true, true, true },
        { "half-height", -FLT_MAX, true, true, false, false },
        { "top-only", 8.0f, true, false, false, true },
    };

    for (const auto& cs : cornerStyles)
    {
        AttributeList style;
        // Every state gets its own colour, so the centre pixel shows which state the element
        // actually drew.
        for (int s = 0; s < controlStateCount; ++s)
            style.set (BackgroundElement::stateColours().get (static_cast<ControlState> (s)),
                       stateColours[s]);
        Corners corners;
        corners.radius = cs.radius;
        corners.topLeft = corners.topRight = cs.top;
        corners.bottomLeft = corners.bottomRight = cs.bottom;
        style.set (BG::CORNERS, corners);

        ReactiveControl control (plain, {});
        control.setBounds (0, 0, 96, 32);
        BackgroundElement element (services, {});
        element.replaceLists ({ style });
        element.setBounds (control.getLocalBounds());
        control.addChildComponent (element);
        // The element takes its state from this parent, which is what the ASSERT on the next state
        // checks.
        element.setParentControl (&control);

        for (int s = 0; s < controlStateCount; ++s)
        {
            control.setControlState (static_cast<ControlState> (s), control.getControlState());
            ASSERT_EQ (element.getControlState(), static_cast<ControlState> (s));

            for (const float scale : { 1.0f, 2.0f })
            {
                const auto name = juce::String ("background_") + cs.name + "_" + stateNames[s];
                const auto image = snapshot (element, scale, name);
                // Placed after snapshot(), so the EXPECTs inside snapshot() are not traced and
                // carry the name themselves.
                SCOPED_TRACE (name + " at " + juce::String (scale));

                ASSERT_EQ (image.getWidth(), juce::roundToInt (96 * scale));
                ASSERT_EQ (image.getHeight(), juce::roundToInt (32 * scale));
                EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2), stateColours[s]);
                // Demanding 255 or 0 rules out a partly covered corner pixel: the pixel must be
                // fully inside or fully outside the shape.
                EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), cs.cornerPixelFilled ? 255 : 0);
                EXPECT_EQ (image.getPixelAt (0, image.getHeight() - 1).getAlpha(), cs.bottomCornerPixelFilled ? 255 : 0);
                if (cs.cornerPixelFilled)
                {
                    // Only checked when the pixel is filled, because an empty pixel carries no
                    // colour to compare.
                    EXPECT_EQ (image.getPixelAt (0, 0), stateColours[s]);
                }
            }
        }
    }
}

TEST (ElementSnapshot, BoxTransparentAndOpaque)
{
    test::EditorTestServices services;

    struct BoxCase
    {
        const char* name;
        juce::Colour back;
        float radius;
    };
    // The first colour has alpha 0, so the Box should draw nothing; both cases use radius 8, so
    // the top-left pixel stays empty either way.
    const BoxCase cases[] = {
        { "box_transparent", juce::Colour (0x00ffffff), 8.0f },
        { "box_opaque", juce::Colour (0xff20242a), 8.0f },
    };

    for (const auto& c : cases)
    {
        Box box (services, {});
        box.setBounds (0, 0, 120, 48);
        box.setAttribute (Box::BACK, c.back);
        Corners corners;
        corners.radius = c.radius;
        box.setAttribute (Box::CORNERS, corners);

        for (const float scale : { 1.0f, 2.0f })
        {
            const auto image = snapshot (box, scale, c.name);
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (scale));
            const auto centre = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);

            // With radius 8, the rounded corner leaves pixel (0, 0) outside the shape even for the
            // opaque box.
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
            if (c.back.isTransparent())
            {
                EXPECT_EQ (centre.getAlpha(), 0);
                // Checks the right edge as well as the centre, so that no stray fill appears
                // anywhere along the middle row.
                EXPECT_EQ (image.getPixelAt (image.getWidth() - 1, image.getHeight() / 2).getAlpha(), 0);
            }
            else
            {
                EXPECT_EQ (centre, c.back);
                // The straight edges are filled right to the border.
                EXPECT_EQ (image.getPixelAt (0, image.getHeight() / 2), c.back);
            }
        }
    }
}
} // namespace
} // namespace lullspan::ElementSnapshotTest
