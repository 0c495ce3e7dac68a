/*
 * Tests the pure FadeSliderGeometry functions against tables of expected values, then tests
 * FadeSliderControl through FadeSliderFixture and a MouseDriver that sends synthetic enter, move,
 * press, drag and release events. At the 191-pixel width the tables place the track at x 6 to 174
 * when ascending and x 185 to 17 when descending, and clickIndex is the rounded, clamped inverse
 * of handleX. The control tests check several things: a click writes the nearest step before any
 * drag gesture begins, clicks that cannot choose a step write nothing, hovering near the handle or
 * pressing selects the handle image, palettes recolour only their own image, and the release moves
 * the pointer onto the handle.
 */
#include "ui/sliders/FadeSliderGeometry.h"
#include "ui/sliders/FadeSliderTestSupport.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullspan::FadeSliderControlTest
{
namespace
{
namespace G = FadeSliderGeometry;

// The track is 168 pixels long. Ascending 0.5 gives 6 + 84 = 90, and descending 0.5 gives 185 − 84
// = 101. Width 23 gives 0 because there is no track, width 24 gives a one-pixel track, and a
// slider without an adapter always gives 0.
TEST (FadeSliderGeometry, HandlePositions)
{
    const struct
    {
        int width;
        float value;
        bool ascending, hasAdapter;
        float x;
    } cases[] = {
        { 191, 0.0f, true, true, 6.0f },    { 191, 1.0f, true, true, 174.0f },  { 191, 0.5f, true, true, 90.0f },
        { 191, 1.0f, false, true, 17.0f },  { 191, 0.0f, false, true, 185.0f }, { 191, 0.5f, false, true, 101.0f },
        { 23, 1.0f, true, true, 0.0f },     { 24, 1.0f, true, true, 7.0f },     { 24, 0.0f, false, true, 18.0f },
        { 191, 0.7f, true, false, 0.0f },   { 0, 0.5f, false, true, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (G::handleX (c.width, c.value, c.ascending, c.hasAdapter), c.x)
            << c.width << " " << c.value << (c.ascending ? " up" : " down");
}

// Ascending, the step is round((x − 6) / 168 × steps), clamped to [0, steps]. For example, x 27
// with 4 steps gives 21 / 168 × 4 = 0.5, which rounds to 1. Descending, the step is steps −
// round((x − 17) / 168 × steps); at x 163, 146 / 168 × 4 ≈ 3.48, and 4 − 3 = 1.
TEST (FadeSliderGeometry, ClickToStep)
{
    const struct
    {
        float x;
        int width, steps;
        bool ascending;
        // nullopt means the click cannot pick a step: there is no track, steps is not positive, or
        // x is NaN.
        std::optional<int> k;
    } cases[] = {
        { 90.0f, 191, 10, true, 5 },     // 84 / 168 * 10 = 5 (whole-pixel division would give 0)
        { 6.0f, 191, 10, true, 0 },
        { 174.0f, 191, 10, true, 10 },
        { 27.0f, 191, 4, true, 1 },      // exactly half a step: away from zero
        { 26.5f, 191, 4, true, 0 },
        { 164.0f, 191, 4, false, 0 },     // 4 - round (3.5)
        { 163.0f, 191, 4, false, 1 },
        { 0.0f, 191, 10, true, 0 },      // left of the track: clamped, never negative
        { -500.0f, 191, 10, true, 0 },
        { 1000.0f, 191, 10, true, 10 },
        { 17.0f, 191, 10, false, 10 },   // descending: value 1 at x 17
        { 185.0f, 191, 10, false, 0 },
        { 101.0f, 191, 10, false, 5 },
        { 0.0f, 191, 10, false, 10 },
        { 1000.0f, 191, 10, false, 0 },
        { 10.0f, 23, 10, true, std::nullopt },  // no track
        { 10.0f, 0, 10, true, std::nullopt },
        { 6.0f, 24, 10, true, 0 },              // a one-pixel track
        { 7.0f, 24, 10, true, 10 },
        { 90.0f, 191, 0, true, std::nullopt },  // one value: nothing to choose
        { 90.0f, 191, -1, true, std::nullopt },
        { std::nanf (""), 191, 10, true, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (G::clickIndex (c.x, c.width, c.steps, c.ascending), c.k)
            << "x " << c.x << " w " << c.width << " steps " << c.steps << (c.ascending ? " up" : " down");
}

TEST (FadeSliderGeometry, HandleImageByStateAndNearness)
{
    // Per state, the entries are the image index when not near and when near the handle. Only the
    // second state tells the two apart; the third always gives image 2.
    const int expected[controlStateCount][2] = { { 0, 0 }, { 0, 1 }, { 2, 2 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } };
    for (int s = 0; s < controlStateCount; ++s)
        for (int near = 0; near < 2; ++near)
            EXPECT_EQ (G::handleImageIndex ((ControlState) s, near == 1), expected[s][near]) << s << " " << near;
}

TEST (FadeSliderGeometry, ProgressLine)
{
    const struct
    {
        int height;
        float handle;
        bool ascending, fadeOn;
        float progress;
        // The line sits at the progress fraction between the track's start and the handle.
        // Ascending with handle 174 and progress 0.5 gives 6 + 0.5 × 168 = 90. Descending with
        // handle 17 gives 185 − 84 = 101. There is no line unless ascending matches fadeOn,
        // progress lies strictly between 0 and 1, and height is at least 17.
        std::optional<int> x;
    } cases[] = {
        { 29, 174.0f, true, true, 0.5f, 90 },  // halfway between x 6 and the handle
        { 29, 90.0f, true, true, 0.25f, 27 },
        { 29, 174.0f, true, true, 0.0f, std::nullopt },
        { 29, 174.0f, true, true, 1.0f, std::nullopt },
        { 29, 174.0f, true, false, 0.5f, std::nullopt }, // the fade-in slider while fading out
        { 29, 17.0f, false, false, 0.5f, 101 },
        { 29, 17.0f, false, true, 0.5f, std::nullopt },
        { 16, 174.0f, true, true, 0.5f, std::nullopt },  // no strip height
        { 17, 174.0f, true, true, 0.5f, 90 },
        { 29, 174.0f, true, true, std::nanf (""), std::nullopt },
        { 29, 174.0f, true, true, -0.5f, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (G::progressLineX (191, c.height, c.handle, c.ascending, c.fadeOn, c.progress), c.x)
            << c.height << " " << c.handle << " " << c.progress;
}

// The fixture's state has eleven values, so index i maps to the normalised value i / 10.
TEST (FadeSliderControl, HandleFollowsTheValue)
{
    for (bool ascending : { true, false })
    {
        test::FadeSliderFixture f (ascending);
        for (int i : { 0, 5, 10 })
        {
            f.setIndex (i);
            EXPECT_FLOAT_EQ (f.slider->getHandleX(), G::handleX (191, (float) i / 10.0f, ascending, true));
            // The handle image is centred on (handleX, h / 2).
            const auto* svg = f.slider->getHandleImages().getShown();
            ASSERT_NE (svg, nullptr);
            // The drawn centre is the image's position plus its origin plus the centre of its
            // image bounds, which must land within a pixel of handleX and at mid-height of the
            // 29-pixel slider.
            const auto centre = svg->getPosition().toFloat() + svg->getOrigin().toFloat()
                                + svg->getImageBounds().toFloat().getCentre();
            EXPECT_NEAR (centre.x, f.slider->getHandleX(), 1.0f);
            EXPECT_NEAR (centre.y, 14.5f, 1.0f);
        }
    }
}

TEST (FadeSliderControl, AClickSetsTheNearestStep)
{
    const struct
    {
        bool ascending;
        float x;
        int index;
    } cases[] = { { true, 90.0f, 5 }, { false, 17.0f, 10 }, { true, 2.0f, 0 }, { false, 190.0f, 0 }, { true, 172.0f, 10 } };
    for (const auto& c : cases)
    {
        test::FadeSliderFixture f (c.ascending);
        // Starting at 3, which no case expects, so every click must actually write a value.
        f.setIndex (3);
        test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
        driver.enter ({ c.x, 14.0f });
        driver.press ({ c.x, 14.0f });
        EXPECT_EQ (f.state.getIndex(), c.index) << c.x;
        // Written before the drag machinery opened its gesture.
        ASSERT_FALSE (f.spy.written.empty());
        // A count of 0 means the value was written before the spy saw any gesture begin.
        EXPECT_EQ (f.beginsAtFirstWrite, 0) << c.x;
        EXPECT_EQ (f.slider->getControlState(), ControlState::DOWN); // the press reached the mouse state
        driver.release ({ c.x, 14.0f });
    }
}

// Each block sets up a case where no step can be chosen, and checks that the mouse state still
// follows the press except when modifiers are held.
TEST (FadeSliderControl, ClicksThatCannotPickAStepWriteNothing)
{
    // No track.
    {
        // Width 23 leaves no track, matching the clickIndex row that returns nullopt.
        test::FadeSliderFixture f (true, 23);
        test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
        driver.enter ({ 10.0f, 14.0f });
        driver.press ({ 10.0f, 14.0f });
        EXPECT_TRUE (f.spy.written.empty());
        EXPECT_EQ (f.slider->getControlState(), ControlState::DOWN);
        EXPECT_FLOAT_EQ (f.slider->getHandleX(), 0.0f);
    }
    // No adapter.
    {
        test::FadeSliderFixture f (true, 191, false);
        test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
        driver.enter ({ 90.0f, 14.0f });
        driver.press ({ 90.0f, 14.0f });
        EXPECT_EQ (f.slider->getControlState(), ControlState::DOWN);
        EXPECT_FLOAT_EQ (f.slider->getHandleX(), 0.0f);
        driver.release ({ 90.0f, 14.0f });
    }
    // One value.
    {
        // Built by hand because the fixture always uses the eleven-value Fade state. Single has
        // one value, so there are no steps to choose from.
        test::EditorTestServices services;
        auto& mouse = test::addTestMouse (services);
        services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        EnumState<fadetest::Single> single (fadetest::Single::only);
        test::SpyAdapter spy (single);
        BoolState on (true);
        FadeSliderControl slider (services, { &spy, false }, true, on, nullptr, {});
        slider.setBounds (0, 0, 191, 29);
        test::MouseDriver driver (mouse, slider, &slider);
        driver.enter ({ 90.0f, 14.0f });
        driver.press ({ 90.0f, 14.0f });
        EXPECT_TRUE (spy.written.empty());
        EXPECT_EQ (slider.getControlState(), ControlState::DOWN);
    }
    // Control, Option and Command held: nothing at all.
    {
        test::FadeSliderFixture f (true);
        test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
        driver.enter ({ 90.0f, 14.0f });
        const juce::ModifierKeys all (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier
                                      | juce::ModifierKeys::commandModifier);
        driver.press ({ 90.0f, 14.0f }, all);
        EXPECT_TRUE (f.spy.written.empty());
        // The state stays OVER rather than DOWN, so the press was ignored altogether.
        EXPECT_EQ (f.slider->getControlState(), ControlState::OVER);
    }
}

TEST (FadeSliderControl, HoverNearTheHandleAndPressPickTheImages)
{
    test::FadeSliderFixture f (true);
    // From the geometry table, ascending value 0.5 puts the handle at x 90.
    f.setIndex (5); // handle at x 90
    test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
    EXPECT_EQ (f.slider->getHandleImageIndex(), 0);

    driver.enter ({ 150.0f, 14.0f });
    driver.move ({ 150.0f, 14.0f });
    EXPECT_EQ (f.slider->getHandleImageIndex(), 0);
    // 97 and 83 are both 7 pixels from 90 and count as near, while 98 is 8 pixels away and does
    // not.
    driver.move ({ 97.0f, 14.0f }); // within 7 pixels
    EXPECT_TRUE (f.slider->isNearHandle());
    EXPECT_EQ (f.slider->getHandleImageIndex(), 1);
    EXPECT_TRUE (f.slider->getHandleImages().getSvgs()[1]->isVisible());
    EXPECT_FALSE (f.slider->getHandleImages().getSvgs()[0]->isVisible());
    driver.move ({ 98.0f, 14.0f }); // 8 pixels: away
    EXPECT_EQ (f.slider->getHandleImageIndex(), 0);
    driver.move ({ 83.0f, 14.0f });
    EXPECT_EQ (f.slider->getHandleImageIndex(), 1);

    driver.move ({ 150.0f, 14.0f });
    // A press selects image 2 wherever it lands, not only near the handle.
    driver.press ({ 150.0f, 14.0f }); // pressed anywhere: the pressed image (and the value moves there)
    EXPECT_EQ (f.slider->getHandleImageIndex(), 2);
}

TEST (FadeSliderControl, HandlePalettesRecolourTheirImagesOnly)
{
    test::FadeSliderFixture f (true);
    AttributeList style;
    style.set (FadeSliderControl::HANDLE, SvgPalette { { 1, juce::Colours::red } });
    style.set (FadeSliderControl::HANDLE_DOWN, SvgPalette { { 1, juce::Colours::green } });
    f.slider->replaceLists ({ style });

    // Finds the colour slot whose loaded colour is 0xff0000ff and returns the colour it is now
    // filled with, or 0 if no slot matches.
    const auto core = [&] (int image)
    {
        for (const auto& slot : f.slider->getHandleImages().getSvgs()[(size_t) image]->getColourSlots())
            if (slot.loaded == 0xff0000ffu)
                return slot.shape->getFill().colour.getARGB();
        return juce::uint32 (0);
    };
    // Image 0 takes red from HANDLE, image 1 keeps its loaded colour because no HANDLE_OVER
    // palette is set, and image 2 takes green from HANDLE_DOWN.
    EXPECT_EQ (core (0), 0xffff0000u);
    EXPECT_EQ (core (1), 0xff0000ffu); // empty HANDLE_OVER: as the resource draws it
    EXPECT_EQ (core (2), juce::Colours::green.getARGB());
}

TEST (FadeSliderControl, TheReleasePutsThePointerOnTheHandle)
{
    // The slider is placed inside an on-screen window, so localPointToGlobal includes both the
    // window's offset and the slider's offset.
    test::StandInWindow window ({ 100, 50, 400, 100 });
    test::FadeSliderFixture f (true);
    window.addAndMakeVisible (*f.slider);
    f.slider->setTopLeftPosition (20, 10);
    f.setIndex (5);
    test::MouseDriver driver (f.mouse, *f.slider, f.slider.get());
    driver.enter ({ 90.0f, 14.0f });
    driver.press ({ 90.0f, 14.0f });
    driver.dragTo ({ 130.0f, 14.0f });
    driver.dragTo ({ 150.0f, 14.0f });
    driver.release ({ 150.0f, 14.0f });
    // mouse.moves records the pointer moves the control requests; the last one must land at the
    // handle's screen x.
    ASSERT_FALSE (f.mouse.moves.empty());
    const auto handleOnScreen = f.slider->localPointToGlobal (juce::Point<float> (f.slider->getHandleX(), 0.0f));
    EXPECT_NEAR (f.mouse.moves.back().x, handleOnScreen.x, 1.0f);
    // The press, both drags and the release together form exactly one gesture.
    EXPECT_EQ (f.spy.begins, 1);
    EXPECT_EQ (f.spy.ends, 1);
}
} // namespace
} // namespace lullspan::FadeSliderControlTest
