#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "ui/menu/MenuBuilder.h"

#include <functional>
#include <memory>
#include <vector>

namespace lullspan
{
// A popup menu whose items carry their own actions. Item k (from 1) runs the
// k-th action when it is chosen; the actions outlive the menu object while a
// shown menu may still deliver its result. Drawn with the editor's
// "BwLookAndFeel". Message thread only.
class CallbackPopupMenu : public ServiceProviderCarrier, public juce::PopupMenu
{
public:
    using Callbacks = std::vector<std::function<void()>>;

    CallbackPopupMenu (const ServiceProvider& provider, const StyleWrapper& menuStyle);
    ~CallbackPopupMenu() override;

    // The builder fills this very menu: a copy would fill the original.
    CallbackPopupMenu (const CallbackPopupMenu&) = delete;
    CallbackPopupMenu& operator= (const CallbackPopupMenu&) = delete;

    // Adds an item that runs the callback. An empty callback adds nothing.
    void addItem (std::function<void()> callback, const juce::String& text, bool enabled = true, bool ticked = false);
    // The same, as a rich item with icons or elements of its own.
    void addItem (std::function<void()> callback, const juce::String& text, MenuItemOptions& options, bool enabled,
                  bool ticked);

    // Shows the menu asynchronously. While it shows, the editor's popup
    // close click absorber (when registered) covers the editor, so that the
    // click that closes the menu reaches nothing beneath; menuClosed runs when
    // the menu's window goes, closed once the absorber has closed. A chosen
    // item's action runs only while the options' target component exists.
    void showMenuAsync (const juce::PopupMenu::Options& options, std::function<void()> menuClosed = {},
                        std::function<void()> closed = {});

    // What the shown menu does with its result: a result of 0 or less, one
    // beyond the actions (an item added to the menu directly) or one that
    // arrives after the target went runs nothing.
    static std::function<void (int)> createResultHandler (std::shared_ptr<const Callbacks> callbacks,
                                                          juce::Component* target);

    MenuBuilder& getBuilder() noexcept { return builder; }
    int getNumCallbacks() const noexcept { return (int) callbacks->size(); }

private:
    MenuBuilder builder;
    std::shared_ptr<Callbacks> callbacks;
};
} // namespace lullspan
