#include <gtest/gtest.h>

#include "product/editor/view/MainViewFixture.h"
#include "ui/controls/FlipControl.h"
#include "ui/support/SyntheticMouse.h"

namespace lullspan::test::PowerSwitchPressTest
{
namespace
{
// Presses through JUCE's own dispatch (a window peer finds the component
// under the point; a pen, as JUCE tests whether a mouse is over a component
// by the desktop pointer, which is over nothing here), on the main view at
// the editor's zooms: a press inside the switch's drawn ring toggles it and
// never moves a fade slider that reaches under the switch's box; the
// sliders' visible ends beside the ring still take their presses.
TEST (PowerSwitchPress, APressInsideTheRingTogglesAndNeverMovesAFade)
{
    enum class Then
    {
        toggles,
        movesFadeIn,
        movesFadeOut
    };
    struct Case
    {
        juce::Point<int> at; // at 100 %
        Then then;
    };
    const Case cases[] = {
        // The ring: its left, right, top and bottom edges, its centre.
        { { 204, 152 }, Then::toggles },
        { { 296, 152 }, Then::toggles },
        { { 250, 108 }, Then::toggles },
        { { 250, 196 }, Then::toggles },
        { { 250, 155 }, Then::toggles },
        // The fade bars' ends, drawn beside the ring inside the switch's box.
        { { 184, 155 }, Then::movesFadeIn },
        { { 178, 155 }, Then::movesFadeIn },
        { { 316, 155 }, Then::movesFadeOut },
        { { 322, 155 }, Then::movesFadeOut },
    };

    for (const float zoom : { 0.75f, 1.0f, 2.0f })
    {
        SCOPED_TRACE (zoom);
        MainViewFixture f;
        auto& s = f.state();
        const StateUpdateContext host (StateUpdateContext::messageKind);
        f.build();
        StandInWindow window ({ 0, 0, juce::roundToInt (500 * zoom), juce::roundToInt (335 * zoom) });
        f.screen->setTransform (juce::AffineTransform::scale (zoom));
        window.addAndMakeVisible (*f.screen);
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        auto time = juce::Time::currentTimeMillis();
        // A new window's first pen press arrives as no click; a move over
        // empty ground first makes every case a whole press.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, { 1.0f, 1.0f }, {},
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.at.toString());
            s.fadeIn.setIndex (4, host);
            s.fadeOut.setIndex (4, host);
            const int power = s.powerOn.getIndex();

            const auto position = c.at.toFloat() * zoom;
            time += 1000; // apart enough not to make double clicks
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, position,
                                    juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                    juce::MouseInputSource::defaultPressure, 0.0f, time);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::pen, position, {},
                                    juce::MouseInputSource::defaultPressure, 0.0f, time + 50);

            EXPECT_EQ (s.fadeIn.getIndex() != 4, c.then == Then::movesFadeIn);
            EXPECT_EQ (s.fadeOut.getIndex() != 4, c.then == Then::movesFadeOut);
            EXPECT_EQ (s.powerOn.getIndex() != power, c.then == Then::toggles);
        }
        window.removeChildComponent (f.screen.get());
    }
}
} // namespace
} // namespace lullspan::test::PowerSwitchPressTest
