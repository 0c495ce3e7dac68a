#pragma once

#include "core/events/EventResponder.h"
#include "core/services/ServiceProviderCarrier.h"
#include "screens/main/MainScreenSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullspan
{
class CallbackPopupMenu;
class ClickControl;
class UpdateCheck;

// The main-menu button in the screen's header with its update badge. A
// press opens the main menu, built afresh from the sections of the editor's
// "MainMenuBuilder". The badge shows while the update check holds a
// message; each update event (id 8) with a message also opens a "New Update"
// dialog.
class MainMenu : public ServiceProviderCarrier, public EventResponder
{
public:
    static constexpr int spacerHeight = 3;

    // Builds the button on the parent, which owns it.
    MainMenu (const ServiceProvider& provider, juce::Component& parent);
    ~MainMenu() override;

    void handleEvent (const Event& event) override;

    // Shows the badge exactly while the update check holds a message.
    void updateBadge();

    // The button's action: builds the menu and shows it under the button.
    void openMenu();

    // Fills the menu from the builder's sections: for each section with
    // fillers, its header (when titled), its fillers' items and a spacer.
    static void fillMenu (const ServiceProvider& provider, CallbackPopupMenu& menu);

    // Null once the parent deleted the button.
    ClickControl* getButton() const noexcept;

private:
    UpdateCheck* updateCheck;
    MainScreenSetup setup;
    juce::Component::SafePointer<juce::Component> menuButton;
};
} // namespace lullspan
