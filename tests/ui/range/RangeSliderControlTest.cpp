#include "core/events/EventResponder.h"
#include "core/state/floats/FloatState.h"
#include "product/state/PluginState.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/range/RangeSliderGestures.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SpyAdapter.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/support/TestMouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lullspan::RangeSliderControlTest
{
namespace
{
using juce::ModifierKeys;
using RS = RangeSliderControl;

class RecordingResponder : public EventResponder
{
public:
    explicit RecordingResponder (const ServiceProvider& provider) : EventResponder (provider, ServiceDomain::Editor)
    {
        getDispatcher()->addResponder (this, EventId::Message);
    }
    void handleEvent (const Event& event) override { texts.add (event.text()); }
    juce::StringArray texts;
};

// The crossover slider on the product's split members, styled as the
// product styles it, in a stand-in window.
struct SliderFixture : ::testing::Test
{
    SliderFixture()
    {
        window.addAndMakeVisible (slider);
        style (191, 0.025f, 8);
    }

    ~SliderFixture() override { window.removeChildComponent (&slider); }

    void style (int width, float md, int middle)
    {
        slider.setAttribute (RS::HANDLE_SIZE, 14);
        slider.setAttribute (RS::MINIMUM_MIDDLE_SIZE, middle);
        slider.setAttribute (RS::MINIMUM_DISTANCE, md);
        slider.setAttribute (RS::HANDLE_INDENT, 2);
        slider.setBounds (10, 10, width, 20);
    }

    void set (float low, float high)
    {
        state.splitLow.setNormalised (low, {});
        state.splitHigh.setNormalised (high, {});
    }

    // A move onto x (which picks the zone), then a press there.
    void pressAt (float x, ModifierKeys mods = {})
    {
        driver.move ({ x, 10.0f });
        driver.press ({ x, 10.0f }, mods);
    }

    // Press at x, the first move of one pixel right, then on by pixels.
    void dragFrom (float x, float pixels, ModifierKeys mods = {})
    {
        pressAt (x, mods);
        driver.dragTo ({ x + 1.0f, 10.0f }, mods);
        driver.dragTo ({ x + 1.0f + pixels, 10.0f }, mods);
    }

    void release() { driver.release (driver.downAt); }

    juce::Point<float> lastMoveInSlider() const
    {
        return slider.getLocalPoint (nullptr, mouse.moves.back());
    }

    float low() const { return state.splitLow.getValue(); }
    float high() const { return state.splitHigh.getValue(); }

    int lowPos() const
    {
        const auto g = slider.getGeometry();
        return g.lowPosition (slider.getClampedLow (g));
    }

    int highPos() const
    {
        const auto g = slider.getGeometry();
        return g.highPosition (slider.getClampedHigh (g, slider.getClampedLow (g)));
    }

    test::EditorTestServices services;
    test::TestMouse& mouse = test::addTestMouse (services);
    ServiceProvider stateProvider;
    PluginState state { stateProvider };
    test::SpyAdapter lowSpy { state.splitLow }, highSpy { state.splitHigh };
    test::StandInWindow window { { 0, 0, 400, 100 } };
    RangeSliderControl slider { services, { &lowSpy, false }, { &highSpy, false } };
    test::MouseDriver driver { mouse, slider, &slider };
};

TEST_F (SliderFixture, PositionsAndZonesAtTheProductsWidth)
{
    struct Case
    {
        float low, high;
        int lowPos, highPos;
    };
    // L = 191 - (2 * 14 + 8) = 155.
    const Case cases[] = {
        { 0.0f, 1.0f, 7, 184 },     // the handles at the borders
        { 0.5f, 0.75f, 86, 144 },
        { 0.5f, 0.5f, 86, 108 },    // high drawn the minimum distance above low
        { 0.2f, 0.1f, 38, 60 },     // high below low
        { 0.98f, 0.99f, 162, 184 }, // low above 1 - md
        { 0.25f, 0.3f, 46, 72 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.low) + " " + juce::String (c.high));
        set (c.low, c.high);
        EXPECT_EQ (lowPos(), c.lowPos);
        EXPECT_EQ (highPos(), c.highPos);
    }
    EXPECT_EQ (lowSpy.writes + highSpy.writes, 0); // nothing written back

    set (0.5f, 0.75f);
    const std::pair<int, int> zones[] = { { 0, 1 },   { 92, 1 },  { 93, 2 },  { 136, 2 }, { 137, 3 },
                                          { 190, 3 }, { 191, 0 }, { 500, 0 } };
    for (const auto& [x, zone] : zones)
        EXPECT_EQ (slider.getZoneAt (x), zone) << x;

    slider.centerZoneEnabled = false;
    EXPECT_EQ (slider.getZoneAt (114), 1);
    EXPECT_EQ (slider.getZoneAt (115), 3);
}

TEST_F (SliderFixture, HandleDragsStopAtTheOtherValueAndPutThePointerBackOnTheHandle)
{
    set (0.5f, 0.75f);
    dragFrom (88.0f, 20.0f); // grabbed two pixels right of the low handle's centre
    EXPECT_NEAR (low(), 0.6f, 1e-6);
    EXPECT_EQ (high(), 0.75f);
    release();
    EXPECT_EQ (lastMoveInSlider(), juce::Point<float> (88.0f - 86.0f + 102.0f, 10.0f));
    EXPECT_EQ (lowSpy.begins, 1);
    EXPECT_EQ (lowSpy.ends, 1);
    EXPECT_EQ (highSpy.begins, 0);

    // Right until it stops md below high; the high handle stays.
    dragFrom (104.0f, 150.0f);
    EXPECT_FLOAT_EQ (low(), 0.725f);
    EXPECT_EQ (high(), 0.75f);
    release();

    // Left to 0: the pointer goes back inside the left bound (border +
    // half a handle + indent).
    dragFrom (static_cast<float> (lowPos()), -300.0f);
    EXPECT_EQ (low(), 0.0f);
    release();
    EXPECT_EQ (lastMoveInSlider().x, 9.0f);

    // The high handle: down to md above low, up to 1, clamped at the right.
    set (0.5f, 0.75f);
    dragFrom (144.0f, -200.0f);
    EXPECT_FLOAT_EQ (high(), 0.525f);
    EXPECT_EQ (low(), 0.5f);
    release();
    dragFrom (static_cast<float> (highPos()), 300.0f);
    EXPECT_EQ (high(), 1.0f);
    release();
    EXPECT_EQ (lastMoveInSlider().x, 191.0f - (7.0f + 2.0f));
}

TEST_F (SliderFixture, BarDragsMoveBothByWholePixelsToTheEnds)
{
    set (0.5f, 0.75f);
    dragFrom (115.0f, 20.0f);
    EXPECT_EQ (lowPos(), 86 + 16); // the first pixel starts the drag
    EXPECT_EQ (highPos(), 144 + 16);
    // Each value is the smallest on the grid whose pixel it is.
    const auto g = slider.getGeometry();
    EXPECT_EQ (g.lowPosition (low() - 0.000002f), lowPos() - 1);
    EXPECT_EQ (g.highPosition (high() - 0.000002f), highPos() - 1);
    release();
    // The grab point keeps its place between the handles' inner edges.
    EXPECT_EQ (lastMoveInSlider().x, 115.0f + 16.0f);
    EXPECT_EQ (lowSpy.begins, 1);
    EXPECT_EQ (highSpy.begins, 1);
    EXPECT_EQ (highSpy.ends, 1);

    dragFrom (131.0f, -400.0f);
    EXPECT_EQ (low(), 0.0f);
    EXPECT_FLOAT_EQ (high(), 0.025f);
    release();

    dragFrom (20.0f, 400.0f);
    EXPECT_FLOAT_EQ (low(), 0.975f);
    EXPECT_EQ (high(), 1.0f);
    release();
}

TEST_F (SliderFixture, PressWithoutMovementWritesNothing)
{
    set (0.5f, 0.5f); // high below the displayed minimum distance
    for (const float x : { 86.0f, 97.0f, 108.0f })
    {
        pressAt (x);
        release();
    }
    EXPECT_EQ (lowSpy.writes + highSpy.writes, 0);
    EXPECT_EQ (high(), 0.5f);
}

TEST_F (SliderFixture, APressBeforeAnyMoveStartsANeutralGesture)
{
    set (0.5f, 0.75f);
    driver.press ({ 86.0f, 10.0f });
    driver.dragTo ({ 87.0f, 10.0f });
    driver.dragTo ({ 150.0f, 10.0f });
    release();
    EXPECT_EQ (lowSpy.writes + highSpy.writes, 0);
    EXPECT_EQ (lastMoveInSlider(), juce::Point<float> (0.0f, 0.0f));
}

TEST_F (SliderFixture, DoubleClickResetsTheGesturesValuesAndControlClickCentresOnTheMiddle)
{
    set (0.3f, 0.6f); // handles at 54 and 120
    pressAt (90.0f);  // the bar
    release();
    driver.doubleClick ({ 90.0f, 10.0f });
    EXPECT_EQ (low(), 0.0f);
    EXPECT_EQ (high(), 1.0f);

    set (0.3f, 0.6f);
    pressAt (static_cast<float> (lowPos()));
    release();
    driver.doubleClick ({ 50.0f, 10.0f });
    EXPECT_EQ (low(), 0.0f);
    EXPECT_EQ (high(), 0.6f);

    // Control-click: the machinery's reset value 0.5 through the gesture.
    set (0.1f, 0.3f);
    pressAt (static_cast<float> (lowPos()), ModifierKeys::ctrlModifier);
    release();
    EXPECT_FLOAT_EQ (low(), 0.275f);
    set (0.7f, 0.9f);
    pressAt (static_cast<float> (highPos()), ModifierKeys::ctrlModifier);
    release();
    EXPECT_FLOAT_EQ (high(), 0.725f);
    set (0.1f, 0.3f);
    pressAt (static_cast<float> (lowPos() + 20), ModifierKeys::ctrlModifier);
    release();
    EXPECT_NEAR (low(), 0.4f, 0.01f);
    EXPECT_NEAR (high(), 0.6f, 0.01f);
}

TEST (RangeSliderDoubleClick, DefaultsCloserThanTheMinimumDistanceAreKept)
{
    test::EditorTestServices services;
    auto& mouse = test::addTestMouse (services);
    FloatState lowState (0.5f), highState (0.51f);
    RangeSliderControl slider (services, { &lowState, false }, { &highState, false });
    slider.setAttribute (RS::HANDLE_SIZE, 14);
    slider.setAttribute (RS::MINIMUM_MIDDLE_SIZE, 8);
    slider.setAttribute (RS::MINIMUM_DISTANCE, 0.025f);
    slider.setBounds (0, 0, 191, 20);
    lowState.setNormalised (0.1f, {});
    highState.setNormalised (0.9f, {});
    test::MouseDriver driver (mouse, slider, &slider);
    driver.move ({ 100.0f, 5.0f });
    driver.press ({ 100.0f, 5.0f });
    driver.release ({ 100.0f, 5.0f });
    driver.doubleClick ({ 100.0f, 5.0f });
    EXPECT_EQ (lowState.getValue(), 0.5f);
    EXPECT_EQ (highState.getValue(), 0.51f);
}

TEST_F (SliderFixture, ControlOptionCommandPressNamesTheZonesParameter)
{
    set (0.5f, 0.75f);
    const ModifierKeys all (ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::commandModifier);
    EXPECT_EQ (slider.getParameterValueAdapter(), nullptr);
    pressAt (150.0f, all);
    EXPECT_TRUE (slider.isParameterClick());
    EXPECT_EQ (slider.getMouseState(), 0); // the press is not forwarded to the handler
    driver.dragTo ({ 151.0f, 10.0f }, all);
    driver.dragTo ({ 181.0f, 10.0f }, all);
    release();
    EXPECT_FALSE (slider.isParameterClick());
    EXPECT_EQ (lowSpy.writes + highSpy.writes, 0);
    EXPECT_EQ (slider.getParameterValueAdapter(), &highSpy);

    // Until the next such press elsewhere; plain presses leave it.
    pressAt (86.0f);
    release();
    EXPECT_EQ (slider.getParameterValueAdapter(), &highSpy);
    pressAt (86.0f, all);
    release();
    EXPECT_EQ (slider.getParameterValueAdapter(), &lowSpy);
    pressAt (115.0f, all);
    release();
    EXPECT_EQ (slider.getParameterValueAdapter(), nullptr);
}

TEST_F (SliderFixture, TipsFollowTheZoneUnderTheMouse)
{
    RecordingResponder responder (services);
    slider.setTipText ("Crossover");
    slider.setHandleTipTexts ("Low split", "High split");
    set (0.5f, 0.75f);

    struct Step
    {
        const char* name;
        bool enter, exit;
        float x;
        juce::StringArray posted;
    };
    const Step steps[] = {
        // The enter itself comes before the move that finds the zone.
        { "enter on the low handle", true, false, 86.0f, { "Crossover", "", "Low split" } },
        { "along the low handle", false, false, 90.0f, {} },
        { "onto the bar", false, false, 115.0f, { "", "Crossover" } },
        { "onto the high handle", false, false, 150.0f, { "", "High split" } },
        { "out", false, true, 300.0f, { "" } },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        responder.texts.clear();
        if (s.enter)
            driver.enter ({ s.x, 10.0f });
        if (s.exit)
            slider.mouseExit (driver.event ({ s.x, 10.0f }, {}));
        else
            driver.move ({ s.x, 10.0f });
        services.deliverEvents();
        EXPECT_EQ (responder.texts, s.posted);
    }
}

TEST_F (SliderFixture, OwnTipStandsInForMissingHandleTips)
{
    RecordingResponder responder (services);
    slider.setTipText ("Crossover");
    set (0.5f, 0.75f);
    driver.enter ({ 86.0f, 10.0f });
    driver.move ({ 86.0f, 10.0f });
    driver.move ({ 115.0f, 10.0f });
    slider.mouseExit (driver.event ({ 300.0f, 10.0f }, {}));
    services.deliverEvents();
    EXPECT_EQ (responder.texts, (juce::StringArray { "Crossover", "" }));
}

// Widths at and around the point where the track has no length (36 with
// the product's style), and minimum distances the geometry cannot use:
// every gesture ends, and nothing but finite values is written.
TEST_F (SliderFixture, DegenerateTracksAndDistancesFinishWithoutWritingNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const int width : { 0, 20, 36, 37 })
    {
        for (const float md : { 0.0f, 1.0f, -1.0f, nan })
        {
            for (const int middle : { 8, 0 })
            {
                SCOPED_TRACE (juce::String (width) + " " + juce::String (md) + " " + juce::String (middle));
                style (width, md, middle);
                for (const float x : { 0.0f, 7.0f, 15.0f, 25.0f, 35.0f })
                {
                    set (0.3f, 0.6f);
                    dragFrom (x, 200.0f);
                    driver.dragTo ({ x - 300.0f, 10.0f });
                    release();
                    pressAt (x);
                    release();
                    driver.doubleClick ({ x, 10.0f });
                    pressAt (x, ModifierKeys::ctrlModifier);
                    release();
                }
                test::pumpMessages();
            }
        }
    }
    for (const float v : lowSpy.written)
        EXPECT_TRUE (std::isfinite (v));
    for (const float v : highSpy.written)
        EXPECT_TRUE (std::isfinite (v));
    for (const auto& p : mouse.moves)
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
}

// Without a middle size the span between the handles' inner edges can be
// zero at the press when the values moved after the zone was found.
TEST_F (SliderFixture, BarWarpWithoutASpanGoesToTheMiddle)
{
    style (191, 0.025f, 0); // L = 163
    set (0.3f, 0.6f);
    driver.move ({ 90.0f, 10.0f });
    ASSERT_EQ (slider.getCurrentZone(), RangeSliderGeometry::centerZone);
    set (0.5f, 0.5f); // shown at 0.5 and 0.525: handles at 90 and 104
    ASSERT_EQ (highPos() - (14 + lowPos()), 0);
    driver.press ({ 90.0f, 10.0f });
    release();
    EXPECT_EQ (lastMoveInSlider(), juce::Point<float> (90.0f + 7.0f, 10.0f));
}
} // namespace
} // namespace lullspan::RangeSliderControlTest
