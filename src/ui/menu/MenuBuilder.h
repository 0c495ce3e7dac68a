#pragma once

#include "core/services/ServiceProviderCarrier.h"
#include "ui/attributes/Configurable.h"
#include "ui/attributes/kinds/MenuBuilderAttributes.h"
#include "ui/menu/MenuItemOptions.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace lullspan
{
class BwLookAndFeel;
class CompositeControl;

// Adds rich items to popup menus: per-state SVG icons recoloured from the
// builder's style, announced to the look-and-feel through the item text's
// markup, and optionally a matching SVG element in a composite control.
// Message thread only.
class MenuBuilder : public ServiceProviderCarrier, public Configurable, public MenuBuilderAttributes
{
public:
    // A menu being filled; items go to the last one.
    struct MenuTarget
    {
        std::shared_ptr<juce::PopupMenu> subMenu; // none for the first target
        juce::PopupMenu* menu = nullptr;
        juce::String title;
        bool isRoot = false;
        bool hasItems = false;
        bool headerAdded = false;
    };

    // The menu is the first target; the "BwLookAndFeel" service must exist.
    MenuBuilder (const ServiceProvider& provider, juce::PopupMenu& firstMenu);
    ~MenuBuilder() override;

    const AttributeRegistry& getAttributeRegistry() const override;

    // Replaces the lists by the style's; an empty style changes nothing.
    void setStyle (const StyleWrapper& style);

    // Before the first item of a menu level, unless the level already has
    // items or its leading spacer, adds that spacer (a ticked header row of
    // the spacer mark and "t"); then the item.
    void addItem (const juce::String& text, int itemId, MenuItemOptions& options, bool enabled, bool ticked);

    // The current level counts as having its leading spacer: the next item
    // adds none.
    void markLeadingSpacerPlaced();

    // The composite of eight state images an item's icons become.
    std::unique_ptr<juce::DrawableComposite> createIcon (const std::array<SvgReference, 8>& icons,
                                                         const std::optional<StyleWrapper>& iconStyle) const;

    void setControl (CompositeControl* newControl, bool addElementsByDefault);
    void setElementLists (AttributeListSet newLists) { elementLists = std::move (newLists); }
    const std::vector<MenuTarget>& getTargets() const noexcept { return targets; }

private:
    void addElement (int itemId, MenuItemOptions& options);

    BwLookAndFeel* lookAndFeel;
    std::vector<MenuTarget> targets;
    AttributeListSet elementLists;
    bool addElements = false;
    CompositeControl* control = nullptr;
};
} // namespace lullspan
