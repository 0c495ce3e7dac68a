#include "core/state/floats/FloatState.h"
#include "ui/range/RangeSliderControl.h"
#include "ui/sliders/RangeSliderElementLullspan.h"
#include "ui/sliders/RangeSliderHandleIndex.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/Snapshots.h"
#include "ui/support/SyntheticMouse.h"
#include "ui/support/TestMouse.h"
#include "ui/svg/UiCache.h"

#include <gtest/gtest.h>

namespace lullspan::RangeSliderElementTest
{
namespace
{
using RS = RangeSliderControl;
using RE = RangeSliderElementLullspan;

// Snapshot pixels are compared exactly against these colours.
const juce::Colour strip (0xff2a2a2e), bar (0xff4a7a30), barHover (0xff7fcb4b);

// The crossover slider at the product's 191 pixels with its drawing as the
// element "FRONT", in a stand-in window.
struct RangeFixture
{
    test::EditorTestServices services;
    test::TestMouse& mouse = test::addTestMouse (services);
    FloatState low { 0.2f };
    FloatState high { 0.7f };
    test::StandInWindow window;
    std::unique_ptr<RS> slider;
    RE* element = nullptr;
    std::unique_ptr<test::MouseDriver> driver;

    explicit RangeFixture (bool withBackground = true)
    {
        services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
        slider = std::make_unique<RS> (services, ValueAdapterCarrier { &low, false }, ValueAdapterCarrier { &high, false });
        slider->setAttribute (RS::HANDLE_SIZE, 14);
        slider->setAttribute (RS::MINIMUM_MIDDLE_SIZE, 8);
        slider->setAttribute (RS::MINIMUM_DISTANCE, 0.025f);
        slider->setAttribute (RS::HANDLE_INDENT, 2);

        // The raw pointer is kept for inspection after it is handed to addElement below.
        element = new RE (services, {});
        AttributeList style;
        if (withBackground)
            style.set (RE::BACKGROUND, strip);
        style.set (RE::PALETTE, SvgPalette { { 1, juce::Colour (0xff7fcb4b) }, { 7, juce::Colour (0xffe8e8e8) } });
        element->replaceLists ({ style });
        element->setBarColours (bar, barHover);
        slider->addElement (juce::Identifier ("FRONT"), element);
        slider->setBounds (0, 0, 191, 29);
        window.addAndMakeVisible (*slider);
        driver = std::make_unique<test::MouseDriver> (mouse, *slider, slider.get());
    }
    // Detaches the slider from the window in the destructor body, before any member is destroyed.
    ~RangeFixture() { window.removeChildComponent (slider.get()); }

    // Either order of values may be set; the 0.9 and 0.1 case deliberately puts low above high.
    void set (float l, float h)
    {
        low.setNormalised (l, {});
        high.setNormalised (h, {});
    }
    // Enter followed by move, so the slider sees a hover at x and updates its zone.
    void hover (float x)
    {
        driver->enter ({ x, 14.0f });
        driver->move ({ x, 14.0f });
    }
    // 0 is plain, 1 is lit and 2 is pressed, as the rangeSliderHandleIndex table below shows.
    int lowIndex() const { return element->getLowHandle().getShownIndex(); }
    int highIndex() const { return element->getHighHandle().getShownIndex(); }
    // Where the shown image's drawn area is centred, in element coordinates.
    static juce::Point<float> centreOf (const SvgsHandler& h)
    {
        const auto* svg = h.getShown();
        return svg->getPosition().toFloat() + svg->getOrigin().toFloat() + svg->getImageBounds().toFloat().getCentre();
    }
};

TEST (RangeSliderElement, HandleIndexByZoneAndState)
{
    // Inside its zone a handle cycles 0, 1, 2 with the state; outside it the index is always 0.
    const int lit[controlStateCount] = { 0, 1, 2, 0, 1, 2, 0 };
    for (int s = 0; s < controlStateCount; ++s)
    {
        EXPECT_EQ (rangeSliderHandleIndex (true, (ControlState) s), lit[s]) << s;
        EXPECT_EQ (rangeSliderHandleIndex (false, (ControlState) s), 0) << s;
    }
}

TEST (RangeSliderElement, HandlesLightUpOnlyInTheirZone)
{
    RangeFixture f;
    const auto [lowPos, highPos] = f.element->getHandlePositions();
    EXPECT_EQ (f.lowIndex(), 0);
    EXPECT_EQ (f.highIndex(), 0);

    f.hover ((float) lowPos);
    ASSERT_EQ (f.slider->getCurrentZone(), RangeSliderGeometry::lowZone);
    EXPECT_EQ (f.lowIndex(), 1);
    EXPECT_EQ (f.highIndex(), 0);

    f.driver->move ({ (float) (lowPos + highPos) / 2.0f, 14.0f }); // the bar: neither
    ASSERT_EQ (f.slider->getCurrentZone(), RangeSliderGeometry::centerZone);
    EXPECT_EQ (f.lowIndex(), 0);
    EXPECT_EQ (f.highIndex(), 0);
    EXPECT_NE (f.slider->getMouseState(), 0); // the bar takes its hover colour (see the snapshots)

    // Pressing the high handle keeps it pressed for the whole drag.
    f.driver->move ({ (float) highPos, 14.0f });
    f.driver->press ({ (float) highPos, 14.0f });
    EXPECT_EQ (f.highIndex(), 2);
    // Drags right and then far left past the low handle; the high handle keeps its pressed image
    // and the low handle stays plain throughout.
    for (float dx : { 5.0f, 20.0f, -60.0f, -120.0f })
    {
        f.driver->dragTo ({ (float) highPos + dx, 14.0f });
        EXPECT_EQ (f.highIndex(), 2) << dx;
        EXPECT_EQ (f.lowIndex(), 0) << dx;
    }
    f.driver->release ({ (float) highPos - 120.0f, 14.0f });
}

TEST (RangeSliderElement, HandlesFollowTheValuesAndSitBesideEachOtherAtTheMinimumDistance)
{
    RangeFixture f;
    // Includes equal and inverted pairs, which the slider must hold at the minimum distance.
    for (auto [l, h] : { std::pair<float, float> { 0.2f, 0.7f }, { 0.0f, 1.0f }, { 0.5f, 0.5f }, { 0.9f, 0.1f } })
    {
        f.set (l, h);
        const auto [lowPos, highPos] = f.element->getHandlePositions();
        // The images sit 2 pixels inside their positions, which matches HANDLE_INDENT.
        EXPECT_NEAR (RangeFixture::centreOf (f.element->getLowHandle()).x, static_cast<float> (lowPos) + 2.0f, 1.0f) << l << "-" << h;
        EXPECT_NEAR (RangeFixture::centreOf (f.element->getHighHandle()).x, static_cast<float> (highPos) - 2.0f, 1.0f) << l << "-" << h;
        EXPECT_NEAR (RangeFixture::centreOf (f.element->getLowHandle()).y, 14.5f, 1.0f);
        if (l >= h)
        {
            // When the values meet or cross, the handles end up 22 pixels apart, which is the
            // handle size of 14 plus the minimum middle of 8.
            EXPECT_EQ (highPos - lowPos, 14 + 8) << "hs + mm at the minimum distance";
        }
    }
}

// Without a RangeSliderControl parent, the element paints nothing and reports handle positions of
// (0, 0), even after resizes.
TEST (RangeSliderElement, BeforeItHasASliderItDrawsAndPlacesNothing)
{
    test::EditorTestServices services;
    services.getProvider().addService (ServiceDomain::Editor, std::make_unique<UiCache>());
    RE element (services, {});
    AttributeList style;
    style.set (RE::BACKGROUND, strip);
    element.replaceLists ({ style });
    element.setBarColours (bar, barHover);
    element.setBounds (0, 0, 191, 29); // resized: nothing to place
    juce::Image image (juce::Image::ARGB, 191, 29, true);
    juce::Graphics g (image);
    element.paint (g);
    for (int x = 0; x < 191; x += 10)
        EXPECT_EQ (image.getPixelAt (x, 14).getAlpha(), 0) << x;
    EXPECT_EQ (element.getHandlePositions(), (std::pair<int, int> { 0, 0 }));

    // In a control that is no range slider it stays so.
    ServiceProvider plain;
    CompositeControl other (plain, ValueAdapterCarrier {});
    element.setParentControl (&other);
    EXPECT_EQ (element.getSlider(), nullptr);
    element.setBounds (0, 0, 150, 29);
    element.paint (g);
    EXPECT_EQ (image.getPixelAt (50, 14).getAlpha(), 0);
}

TEST (RangeSliderElementSnapshot, StripBarAndHandlesAtSeveralRangesAndZones)
{
    const struct
    {
        const char* name;
        float low, high;
        // Zone 1 is the low handle, 2 is the bar midpoint and 3 is the high handle.
        int zone; // where the mouse hovers: 0 away, else the zone's middle
        bool background;
    } cases[] = {
        { "range-20-70", 0.2f, 0.7f, 0, true },
        { "range-20-70-hover-low", 0.2f, 0.7f, 1, true },
        { "range-20-70-hover-bar", 0.2f, 0.7f, 2, true },
        { "range-0-100-hover-high", 0.0f, 1.0f, 3, true },
        { "range-minimum-distance", 0.5f, 0.5f, 0, true },
        { "range-no-background", 0.3f, 0.6f, 0, false },
    };
    for (const auto& c : cases)
    {
        RangeFixture f (c.background);
        f.set (c.low, c.high);
        const auto [lowPos, highPos] = f.element->getHandlePositions();
        const float mid = (float) (lowPos + highPos) / 2.0f;
        if (c.zone != 0)
            f.hover (c.zone == 1 ? (float) lowPos : c.zone == 2 ? mid : (float) highPos);

        for (float scale : { 1.0f, 2.0f })
        {
            const auto image = test::saveSnapshot (*f.slider, scale, c.name);
            const auto at = [&] (float x, float y) { return test::pixelAt (image, scale, x, y); };
            // Outside the strip: nothing.
            EXPECT_EQ (at (2.0f, 2.0f).getAlpha(), 0) << c.name;
            // The strip beyond the high handle, the bar between the handles.
            if (highPos + 12 < 185)
            {
                // Without a background, the pixel must be the default, fully transparent Colour.
                EXPECT_EQ (at ((float) highPos + 12.0f, 9.5f), c.background ? strip : juce::Colour()) << c.name << " @" << scale;
            }
            // Only checked when the gap exceeds 30 pixels, so the midpoint lies clear of both
            // handle images.
            if (highPos - lowPos > 30)
            {
                // Hovering any zone, handles included, draws the bar in its hover colour.
                EXPECT_EQ (at (mid, 9.5f), c.zone != 0 ? barHover : bar) << c.name << " @" << scale;
            }
        }
    }
}
} // namespace
} // namespace lullspan::RangeSliderElementTest
