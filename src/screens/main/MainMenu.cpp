/*
 * Puts the main-menu button on the parent, decorated either by the built-in background and icon or
 * by the setup's decorator. An update badge on top of it is visible while the shared `UpdateCheck`
 * holds a message. Each update event refreshes the badge and, when there is a message, shows it in
 * a dialog. A click, taken on mouse down, builds a fresh popup from the `MainMenuBuilder` sections
 * and shows it beside the button. The button is reached through `getButton`, and badge updates and
 * menu opening do nothing once it returns null.
 */
#include "screens/main/MainMenu.h"

#include "core/events/AbstractEventDispatcher.h"
#include "core/events/Event.h"
#include "online/UpdateCheck.h"
#include "screens/dialogs/Dialogs.h"
#include "screens/main/MainScreenSetupProvider.h"
#include "screens/main/ScreenImages.h"
#include "screens/main/StateImages.h"
#include "texts/Texts.h"
#include "ui/components/Placement.h"
#include "ui/controls/ClickControl.h"
#include "ui/elements/BackgroundElement.h"
#include "ui/elements/SvgElement.h"
#include "ui/layout/LambdaControlLayout.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/MenuHeaderItem.h"
#include "ui/names/ElementNames.h"
#include "ui/style/BaseStyles.h"

namespace lullspan
{
namespace
{
// The badge's corner when `updateBadgePositionMode` is 1.
constexpr juce::Point<int> builtInBadgePosition { 17, 3 };

// Elements that lie directly on the button (not nested in another element).
template <typename Visit>
void forEachDirectElement (CompositeControl& button, Visit&& visit)
{
    // Only elements whose parent component is the button itself are visited.
    for (auto* element : button.getElements())
        if (element->getParentComponent() == &button)
            visit (*element);
}
} // namespace

MainMenu::MainMenu (const ServiceProvider& p, juce::Component& parent)
    : ServiceProviderCarrier (p),
      EventResponder (p, ServiceDomain::Editor),
      updateCheck (p.getService<UpdateCheck> (ServiceDomain::Shared, "UpdateCheck")),
      setup (p.getService<MainScreenSetupProvider> (ServiceDomain::Editor, "MainScreenSetupProvider")->getSetup())
{
    const auto badgeName = ControlElementNames::FRONT3;
    // Every direct element is first made to fill the button. The badge is placed after that, at
    // its preferred size, so its bounds replace the fill if it is among those elements.
    auto layoutButton = [this, badgeName] (LambdaControlLayout& layout)
    {
        auto* button = layout.getControl();
        forEachDirectElement (*button,
                              [button] (juce::Component& element)
                              { element.setBounds (0, 0, button->getWidth(), button->getHeight()); });
        const auto size = layout.getChildPreferredSizeOr (ElementId (badgeName), {});
        // Mode 1 uses (17, 3); any other mode uses the setup's position.
        const auto corner = setup.updateBadgePositionMode == 1 ? builtInBadgePosition : setup.updateBadgePosition;
        layout.setChildBounds (ElementId (badgeName), { corner.x, corner.y, size.x, size.y });
    };
    // The widest and tallest preferred sizes are taken separately: (24, 20) and (18, 30) give (24,
    // 30). With no preferred size at all the result is empty.
    auto buttonSize = [] (const LambdaControlLayout& layout) -> std::optional<juce::Point<int>>
    {
        std::optional<juce::Point<int>> largest;
        forEachDirectElement (*layout.getControl(),
                              [&largest] (juce::Component& component)
                              {
                                  auto* element = dynamic_cast<ConfigurableElement*> (&component);
                                  const auto size = element != nullptr ? element->getPreferredSize() : std::nullopt;
                                  if (! size.has_value())
                                      return;
                                  largest = largest.has_value() ? juce::Point<int> (juce::jmax (largest->x, size->x),
                                                                                    juce::jmax (largest->y, size->y))
                                                                : *size;
                              });
        return largest;
    };

    auto* button = new ClickControl (p, ValueAdapterCarrier {}, new LambdaControlLayout (layoutButton, buttonSize));
    menuButton = button;
    button->setOnClick ([this]
                        { openMenu(); });
    // The menu opens as soon as the button is pressed, not on release.
    button->clickOnMouseDown = true;
    button->setTipText (Texts::instance().mainMenuButton.getText());

    // Mode 1 builds the decoration here; otherwise it comes entirely from the setup.
    if (setup.mainMenuButtonDecoratorMode == 1)
    {
        button->addElement (ElementId (ControlElementNames::BACK),
                            new BackgroundElement (p, StyleWrapper (&BaseStyles::buttonBackgroundStyle)));
        const SvgReference icon (ScreenImages::mainMenuButton(), IndexedColourSpace::EMPTY());
        button->addElement (ElementId (ControlElementNames::FRONT),
                            new SvgElement (p, sameImageInEveryState (icon), StyleWrapper (&BaseStyles::iconButtonStyle)));
    }
    else
    {
        setup.mainMenuButtonDecorator (*button);
    }
    // The badge is added after the decoration, so it comes on top of it.
    button->addElement (ElementId (badgeName),
                        new SvgElement (p, sameImageInEveryState (SvgReference (ScreenImages::updateMarker())),
                                        StyleWrapper (&BaseStyles::backgroundImageStyle)));
    button->addTo (parent, TopLeft (setup.mainMenuButtonPosition.x, setup.mainMenuButtonPosition.y));

    // Set once before listening, so a message that already exists shows the badge at once.
    updateBadge();
    // Without a dispatcher the badge keeps the state set just above.
    if (auto* events = getDispatcher())
        events->addResponder (this, EventId::UpdateMessage);
}

MainMenu::~MainMenu() = default;

ClickControl* MainMenu::getButton() const noexcept
{
    return dynamic_cast<ClickControl*> (menuButton.getComponent());
}

void MainMenu::updateBadge()
{
    // Nothing changes when the button is gone or has no badge element.
    if (auto* button = getButton())
        if (auto* badge = button->findElement (ElementId (ControlElementNames::FRONT3)))
            badge->setVisible (updateCheck->getLastMessage().isNotEmpty());
}

void MainMenu::handleEvent (const Event&)
{
    updateBadge();
    // Each event re-reads the message; an empty one only refreshes the badge.
    const auto message = updateCheck->getLastMessage();
    if (message.isEmpty())
        return;
    // `findService`, unlike `getService`, can give null, and then no dialog is shown.
    if (auto* dialogs = getServiceProvider().findService<Dialogs> (ServiceDomain::Editor, "Dialogs"))
        dialogs->showMessage ("New Update", message, "Hint: This message will not be shown again", "OK");
}

void MainMenu::fillMenu (const ServiceProvider& services, CallbackPopupMenu& menu)
{
    auto* builder = services.getService<MainMenuBuilder> (ServiceDomain::Editor, "MainMenuBuilder");
    auto* lookAndFeel = services.getService<BwLookAndFeel> (ServiceDomain::Editor, "BwLookAndFeel");
    const auto& titles = MainMenuBuilder::getSectionTitles();
    // Sections come in their fixed order; a section with no fillers adds no header and no spacer.
    for (int section = 0; section < MainMenuBuilder::numSections; ++section)
    {
        // A copy: a filler may add to the builder while the menu is built.
        const auto fillers = builder->getSection (section);
        if (fillers.empty())
            continue;
        juce::PopupMenu& rows = menu; // headers and spacers are rows without an action
        // A header is added only for a section with a title.
        if (titles[section].isNotEmpty())
            rows.addItem (makeMenuHeaderItem (titles[section]));
        // Empty callables in a section are skipped.
        for (const auto& filler : fillers)
            if (filler)
                filler (menu);
        // Items of later sections follow this one's spacer: no leading
        // spacer of the level between them.
        menu.getBuilder().markLeadingSpacerPlaced();
        // Every filled section ends with a spacer row whose text is the look-and-feel's spacer
        // mark followed by `spacerHeight`.
        rows.addItem (makeMenuHeaderItem (lookAndFeel->getSettings().spacerMark + juce::String (spacerHeight)));
    }
}

void MainMenu::openMenu()
{
    auto* button = getButton();
    if (button == nullptr)
        return;
    // The menu is built anew on every click, so fillers added to the builder since the last click
    // appear.
    CallbackPopupMenu menu (getServiceProvider(), StyleWrapper {});
    fillMenu (getServiceProvider(), menu);
    // Shown asynchronously and anchored on the button; `openMenu` returns before the menu closes.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (button));
}
} // namespace lullspan
