/*
 * Builds disabled popup-menu rows that carry a MenuHeaderComponent. The component sizes itself
 * through the look-and-feel and paints either through BwLookAndFeel, with the item's image, or as
 * that look-and-feel's plain section header. isMenuHeaderItem recognises such rows by the
 * component's type, not by the id.
 */
#include "ui/menu/MenuHeaderItem.h"

#include "ui/menu/BwLookAndFeel.h"

namespace lullspan
{
MenuHeaderComponent::MenuHeaderComponent (const juce::String& t)
    : juce::PopupMenu::CustomComponent (false), text (t)
{
    // The row takes no clicks itself or in its children; they go to the components beneath it.
    setInterceptsMouseClicks (false, false);
}

void MenuHeaderComponent::getIdealSize (int& idealWidth, int& idealHeight)
{
    // -1: the height JUCE asks for section headers.
    getLookAndFeel().getIdealPopupMenuItemSize (text, false, -1, idealWidth, idealHeight);
}

void MenuHeaderComponent::paint (juce::Graphics& g)
{
    auto& look = getLookAndFeel();
    if (auto* menuLook = dynamic_cast<BwLookAndFeel*> (&look))
    {
        const auto* header = getItem();
        // Without an item there is no image to pass.
        menuLook->drawHeader (g, getLocalBounds(), text, header != nullptr ? header->image.get() : nullptr);
        return;
    }
    look.drawPopupMenuSectionHeader (g, getLocalBounds(), text);
}

juce::PopupMenu::Item makeMenuHeaderItem (const juce::String& text, bool ticked, std::unique_ptr<juce::Drawable> image)
{
    juce::PopupMenu::Item item (text);
    item.itemID = menuHeaderItemId;
    item.isEnabled = false;
    item.isTicked = ticked;
    item.image = std::move (image);
    item.customComponent = new MenuHeaderComponent (text);
    return item;
}

bool isMenuHeaderItem (const juce::PopupMenu::Item& item)
{
    return dynamic_cast<const MenuHeaderComponent*> (item.customComponent.get()) != nullptr;
}
} // namespace lullspan
