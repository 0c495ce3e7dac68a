/*
 * Keeps a shared list of item actions beside the menu and uses each action's position as its item
 * ID, so a result from the shown menu maps straight back to an action. addItem appends the action
 * and hands the item to the builder; showMenuAsync arms the absorber when one is registered, then
 * shows the menu with a handler that holds its own reference to the actions.
 */
#include "ui/menu/CallbackPopupMenu.h"

#include "core/util/MessageThreadCheck.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/PopupCloseClickAbsorber.h"

namespace lullspan
{
CallbackPopupMenu::CallbackPopupMenu (const ServiceProvider& serviceProvider, const StyleWrapper& menuStyle)
    : ServiceProviderCarrier (serviceProvider),
      builder (serviceProvider, *this),
      callbacks (std::make_shared<Callbacks>())
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    builder.setStyle (menuStyle);
    setLookAndFeel (serviceProvider.getService<BwLookAndFeel> (ServiceDomain::Editor));
}

CallbackPopupMenu::~CallbackPopupMenu() = default;

void CallbackPopupMenu::addItem (std::function<void()> callback, const juce::String& text, bool enabled, bool ticked)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    MenuItemOptions none;
    // Forwards with an empty options object, so the item gets no icon and the builder's default
    // decides whether an element is added.
    addItem (std::move (callback), text, none, enabled, ticked);
}

void CallbackPopupMenu::addItem (std::function<void()> callback, const juce::String& text, MenuItemOptions& options,
                                 bool enabled, bool ticked)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    if (! callback)
        return; // it could never run
    // Pushing first makes the new size the item ID: the first action gets ID 1 and the third gets
    // ID 3, which the handler's result - 1 index turns back into positions 0 and 2.
    callbacks->push_back (std::move (callback));
    builder.addItem (text, (int) callbacks->size(), options, enabled, ticked);
}

std::function<void (int)> CallbackPopupMenu::createResultHandler (std::shared_ptr<const Callbacks> actions,
                                                                  juce::Component* target)
{
    // Capturing the shared list and a safe pointer lets the handler work after the menu object is
    // destroyed, and lets it notice when the target has gone.
    return [callbacks = std::move (actions), safe = juce::Component::SafePointer<juce::Component> (target)] (int result)
    {
        if (safe == nullptr || result <= 0 || result > (int) callbacks->size())
            return;
        // A copy: the action may close the editor and with it the menu's owner.
        const auto keepAlive = callbacks;
        const auto action = (*keepAlive)[(std::size_t) result - 1];
        action();
    };
}

void CallbackPopupMenu::showMenuAsync (const juce::PopupMenu::Options& options, std::function<void()> menuClosed,
                                      std::function<void()> closed)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    auto* target = options.getTargetComponent();
    // Without a registered absorber, menuClosed and closed are dropped and never run.
    if (auto* absorber = getServiceProvider().findService<PopupCloseClickAbsorber> (ServiceDomain::Editor))
        absorber->openFor (target, std::move (menuClosed), std::move (closed));
    juce::PopupMenu::showMenuAsync (options, createResultHandler (callbacks, target));
}
} // namespace lullspan
