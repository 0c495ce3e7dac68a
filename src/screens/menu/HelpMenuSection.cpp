/*
 * Lists the main menu's HELP section anew each time the menu fills. entries() picks items from the
 * Screen record and the services present at that moment, and fill() turns them into menu items.
 * addTo() registers a copy of the section as a filler of section 8. Actions capture the service
 * provider by address, so it must outlive the menu.
 */
#include "screens/menu/HelpMenuSection.h"

#include "core/product/ProductConstants.h"
#include "core/product/ProductFactoryBase.h"
#include "core/util/MessageThreadCheck.h"
#include "online/ProductInformationProvider.h"
#include "online/UpdateCheck.h"
#include "online/WebParameters.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/dialogs/SystemInformationDialog.h"
#include "screens/main/ScreenImages.h"
#include "texts/Texts.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/style/BaseStyles.h"

namespace lullspan
{
HelpMenuSection::Screen HelpMenuSection::Screen::fromServices (const ServiceProvider& provider, juce::Component* help,
                                                               std::function<void()> customHelp, juce::Point<int> size)
{
    Screen screen;
    screen.helpScreen = help;
    screen.customHelpAction = std::move (customHelp);
    screen.editorDefaultSize = size;
    // Either service may be missing; then no update message is offered, or no tutorials or update
    // page.
    if (auto* check = provider.findService<UpdateCheck> (ServiceDomain::Shared))
        screen.lastUpdateMessage = [check] { return check->getLastMessage(); };
    if (auto* factory = provider.findService<ProductFactoryBase> (ServiceDomain::Shared))
        screen.productInfo = &factory->getProductInfo();
    return screen;
}

HelpMenuSection::HelpMenuSection (const ServiceProvider& p, Screen s, OpenLink opener)
    : ServiceProviderCarrier (p), screen (std::move (s)), openLink (std::move (opener))
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The default opener captures the provider's address, so the provider must outlive the
    // section.
    if (! openLink)
        openLink = [services = &p] (const juce::String& url) { Dialogs::openOrReport (*services, url); };
}

juce::String HelpMenuSection::tutorialsUrlWithParameters (const juce::String& tutorials) const
{
    WebParameters parameters;
    // Without a ProductInformationProvider, an empty parameter set is appended.
    if (auto* information = provider->findService<ProductInformationProvider> (ServiceDomain::Shared))
        parameters = information->getWebLinkParameters();
    return appendUrlParameters (juce::URL (tutorials), parameters).toString (true);
}

std::vector<HelpMenuSection::Entry> HelpMenuSection::entries() const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    std::vector<Entry> list;
    const ServiceProvider* services = provider;

    // The list runs help, tutorials, update, then system information; the help screen takes
    // precedence over the custom help action.
    if (screen.helpScreen != nullptr)
    {
        // Shows it; a second choice leaves it shown.
        list.push_back ({ "Show Help Screen", [safe = screen.helpScreen] {
                             if (auto* c = safe.getComponent())
                                 c->setVisible (true);
                         } });
    }
    else if (screen.customHelpAction)
    {
        list.push_back ({ "Show Help", screen.customHelpAction });
    }

    juce::String tutorials, update;
    if (screen.productInfo != nullptr)
    {
        tutorials = screen.productInfo->tutorialsUrl;
        update = screen.productInfo->updateUrl;
    }
    if (tutorials.isNotEmpty())
        list.push_back ({ Texts::instance().mainMenuOpenWebTutorials.getText(),
                          [opener = openLink, url = tutorialsUrlWithParameters (tutorials)] { opener (url); } });

    // A waiting update message replaces the version item, which appears only when there is no
    // message and the update page is not empty.
    const auto message = screen.lastUpdateMessage ? screen.lastUpdateMessage() : juce::String();
    if (message.isNotEmpty())
    {
        // A rich item: the update marker in every item state, in the menu's style.
        MenuItemOptions marker;
        const SvgReference image (ScreenImages::updateMarker());
        // The marker is given for each of the array's eight item states.
        marker.icons = std::array<SvgReference, 8> { image, image, image, image, image, image, image, image };
        marker.iconStyle = StyleWrapper (&BaseStyles::menuStyle);
        list.push_back ({ "Update Available",
                          [services, message] {
                              // Dialogs is looked up at click time; if none is registered by then,
                              // the click does nothing.
                              if (auto* dialogs = services->findService<Dialogs> (ServiceDomain::Editor))
                                  dialogs->showMessage ("New Update", message,
                                                        "Hint: This message will not be shown again.", "OK");
                          },
                          std::move (marker) });
    }
    else if (update.isNotEmpty())
    {
        // The update page is opened as the product description gives it.
        list.push_back ({ juce::String ("Check for Updates (") + productVersion + ")",
                          [opener = openLink, update] { opener (update); } });
    }

    // Always listed last; with no Dialogs service the click does nothing.
    list.push_back ({ "System Information", [services, size = screen.editorDefaultSize] {
                         if (services->findService<Dialogs> (ServiceDomain::Editor) != nullptr)
                             SystemInformationDialog::openFor (*services, size);
                     } });
    return list;
}

void HelpMenuSection::fill (CallbackPopupMenu& menu) const
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    for (auto& entry : entries())
    {
        // Entries with options become rich items with icons, the others plain items.
        if (entry.options)
            menu.addItem (std::move (entry.action), entry.text, *entry.options, true, false);
        else
            menu.addItem (std::move (entry.action), entry.text, true, false);
    }
}

void HelpMenuSection::addTo (MainMenuBuilder& builder, const ServiceProvider& p, Screen s, OpenLink opener)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    // The section is moved into the filler lambda, so its Screen and opener live as long as the
    // builder keeps the filler.
    builder.addToSection (helpSection, [section = HelpMenuSection (p, std::move (s), std::move (opener))] (
                                           CallbackPopupMenu& menu) { section.fill (menu); });
}
} // namespace lullspan
