/*
 * Implements the pointer service by calling JUCE's Desktop singleton and its main mouse source
 * directly; each method except the clock asserts the message thread. Positions are in desktop
 * coordinates, and getMousePositionUnscaled divides out the global scale factor.
 */
#include "ui/mouse/BwMouse.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
void BwMouse::setCursorVisible (juce::Component& component, const juce::MouseCursor& storedCursor, bool visible)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    if (visible)
    {
        component.setMouseCursor (storedCursor);
        source.showMouseCursor (storedCursor);
    }
    else
    {
        component.setMouseCursor (juce::MouseCursor::NoCursor);
        source.hideCursor();
    }
}

juce::Point<float> BwMouse::getMousePositionUnscaled() const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    auto& desktop = juce::Desktop::getInstance();
    const auto position = desktop.getMainMouseSource().getScreenPosition();
    const float scale = desktop.getGlobalScaleFactor();
    // With a global scale of 2, a screen position of (400, 300) becomes (200, 150); at a scale of
    // 1 the division is skipped.
    return scale != 1.0f ? position / scale : position;
}

juce::Point<float> BwMouse::getMousePosition() const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
}

void BwMouse::setMousePosition (juce::Point<float> desktopPosition)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (desktopPosition);
}

juce::ModifierKeys BwMouse::getRealtimeModifiers() const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    return juce::ModifierKeys::getCurrentModifiersRealtime();
}

std::vector<juce::Rectangle<int>> BwMouse::getDisplayAreas() const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    std::vector<juce::Rectangle<int>> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.push_back (display.totalArea);
    return areas;
}

juce::int64 BwMouse::getCurrentTimeMillis() const
{
    // Needs no message-thread check, as it reads only the system clock.
    return juce::Time::currentTimeMillis();
}
} // namespace lullspan
