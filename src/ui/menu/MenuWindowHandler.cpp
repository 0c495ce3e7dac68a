/*
 * Tracks a look-and-feel's menu windows: add and remove update the inherited component set and the
 * visible list, and each add, remove and visibility change is broadcast through tell with the
 * window's current visibility. On removal the listeners are told first, and the bookkeeping stops
 * if one of them destroyed the handler.
 */
#include "ui/menu/MenuWindowHandler.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
MenuWindowHandler::~MenuWindowHandler()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    visibleWindows.clear();
}

bool MenuWindowHandler::tell (juce::Component& window, bool opened, bool closed)
{
    const bool visible = window.isVisible();
    return callListeners ([&] (MenuWindowObserver& l) { l.menuWindowChanged (window, opened, closed, visible); });
}

void MenuWindowHandler::add (juce::Component* window)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (window == nullptr)
        return;
    AutoCleanComponentSet::add (window);
    if (window->isVisible())
        visibleWindows.add (window);
    tell (*window, true, false);
}

void MenuWindowHandler::remove (juce::Component* window)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (window == nullptr)
        return;
    if (! tell (*window, false, true))
        return; // a listener destroyed the handler
    AutoCleanComponentSet::remove (window);
    visibleWindows.removeAllInstancesOf (window);
}

void MenuWindowHandler::componentVisibilityChanged (juce::Component& window)
{
    if (window.isVisible())
        visibleWindows.add (&window);
    else
        visibleWindows.removeAllInstancesOf (&window);
    // Sent both on showing and on hiding; listeners tell the two apart by the visible argument.
    tell (window, false, false);
}
} // namespace lullspan
