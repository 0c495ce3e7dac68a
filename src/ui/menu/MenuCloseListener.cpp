/*
 * Follows one menu window at a time and turns attaching, detaching and the window's deletion into
 * the onShown and onClosed calls. Each callback runs on a copy while a local reference keeps the
 * listener alive. The window pointer is cleared before onClosed runs, so a callback that calls
 * detach again finds nothing to do.
 */
#include "ui/menu/MenuCloseListener.h"

#include "core/util/MessageThreadCheck.h"

namespace lullspan
{
MenuCloseListener::MenuCloseListener (std::function<void()> shown, std::function<void()> closedFunction)
    : onShown (std::move (shown)), onClosed (std::move (closedFunction))
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
}

MenuCloseListener::~MenuCloseListener()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (component != nullptr)
        component->removeComponentListener (this);
}

void MenuCloseListener::attachTo (juce::Component& window)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (component != nullptr)
        component->removeComponentListener (this);
    component = &window;
    if (onShown)
    {
        const Ptr keepAlive (this);
        const auto shown = onShown;
        shown();
        // onShown may have called detach, which leaves the pointer null; only a window that is
        // still attached gets the listener.
        if (component != nullptr)
            component->addComponentListener (this);
    }
    else
    {
        window.addComponentListener (this);
    }
}

void MenuCloseListener::detach()
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (component == nullptr)
        return;
    component->removeComponentListener (this);
    component = nullptr;
    closed();
}

void MenuCloseListener::componentBeingDeleted (juce::Component& window)
{
    window.removeComponentListener (this);
    component = nullptr;
    closed();
}

void MenuCloseListener::closed()
{
    const Ptr keepAlive (this);
    if (const auto callback = onClosed)
        callback();
}
} // namespace lullspan
