#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/MenuItemOptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

namespace lullspan
{
struct ProductInfo;

// The main menu's HELP section: the help screen (or a product's own help
// action), the tutorials, the update message or the update check's page,
// and the system information. What it lists is read each time the menu
// opens: the help screen, the update check's last message
// ("UpdateCheck", shared domain) and the product description's links.
// Links open without a prompt, through the dialogs' one way of opening
// them: a link that no browser can open is reported with its address to
// copy. Message thread only.
class HelpMenuSection : public ServiceProviderCarrier
{
public:
    struct Entry
    {
        juce::String text;
        std::function<void()> action;
        // A rich item's icons and style; none for a plain item.
        std::optional<MenuItemOptions> options {};
    };

    // What the section is made of, read each time the menu opens.
    struct Screen
    {
        // The help screen; null or gone: no "Show Help Screen".
        juce::Component::SafePointer<juce::Component> helpScreen;
        // The product's own help action; listed as "Show Help" only when
        // there is no help screen.
        std::function<void()> customHelpAction;
        // The editor's default size, which sizes the system information.
        juce::Point<int> editorDefaultSize;
        // The update check's last message; empty when there is none.
        std::function<juce::String()> lastUpdateMessage;
        // The product description's tutorials and update pages (either may
        // be empty); must outlive the section.
        const ProductInfo* productInfo = nullptr;

        // The last two from the shared domain's "UpdateCheck" and
        // "ProductFactoryBase".
        static Screen fromServices (const ServiceProvider& provider, juce::Component* helpScreen,
                                    std::function<void()> customHelpAction, juce::Point<int> editorDefaultSize);
    };

    using OpenLink = std::function<void (const juce::String&)>;

    // The opener defaults to Dialogs::openOrReport.
    HelpMenuSection (const ServiceProvider& provider, Screen screen, OpenLink opener = {});

    // The section's entries as they would be listed now, with their actions.
    std::vector<Entry> entries() const;

    // Adds the entries to the menu (the filler of the HELP section).
    void fill (CallbackPopupMenu& menu) const;

    // Adds a section to the builder's HELP section (8); the filler keeps its
    // own copy of it.
    static void addTo (MainMenuBuilder& builder, const ServiceProvider& provider, Screen screen,
                       OpenLink opener = {});

    static constexpr int helpSection = 8;

private:
    juce::String tutorialsUrlWithParameters (const juce::String& tutorials) const;

    Screen screen;
    OpenLink openLink;
};
} // namespace lullspan
