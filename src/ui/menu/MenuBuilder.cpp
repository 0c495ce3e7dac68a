/*
 * Turns eight per-state SVG references into one composite icon, recoloured from the builder's
 * selected attribute list and named with the placement rules the look-and-feel reads. addItem
 * writes each item into the last menu target, adds that level's leading spacer row before its
 * first item, and prefixes icon items with the icon-width mark. When a composite control is set,
 * addElement gives the control an SVG element for the item.
 */
#include "ui/menu/MenuBuilder.h"

#include "core/util/MessageThreadCheck.h"
#include "ui/controls/CompositeControl.h"
#include "ui/elements/SvgElement.h"
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/MenuHeaderItem.h"

namespace lullspan
{
namespace
{
// Icon slot -> its palette and the slot to try when the style lacks it
// (slot 0 ends the walk). Slots count highlighted + 2 x ticked + 4 x
// inactive; the look-and-feel counts 4 x enabled, see iconRow.
struct IconRow
{
    const PaletteAttribute& palette;
    int next;
};

const IconRow& iconRow (int row)
{
    using A = MenuBuilderAttributes;
    static const IconRow rows[] = {
        { A::ICON_NORMAL, 0 },       { A::ICON_HOVER, 0 },    { A::ICON_TICKED, 0 },
        { A::ICON_HOVER_TICKED, 1 }, { A::ICON_INACTIVE, 0 }, { A::ICON_INACTIVE_TICKED, 1 },
        { A::ICON_INACTIVE, 2 },     { A::ICON_INACTIVE_TICKED, 1 },
    };
    return rows[row];
}

// The palette for child s of an icon. The look-and-feel shows child
// highlighted + 2 x ticked + 4 x enabled, while the table's rows 4 to 7 are
// the inactive ones: child s takes row s XOR 4, so enabled items get the
// normal palettes and disabled ones the inactive palettes.
const SvgPalette* paletteForChild (const AttributeList& style, int child)
{
    // Child 3 (highlighted, ticked, disabled) starts at row 7, ICON_INACTIVE_TICKED, then falls
    // back to row 1, ICON_HOVER, then row 0, ICON_NORMAL; if even that is missing, the image keeps
    // its own colours.
    int row = child ^ 4;
    for (;;)
    {
        const auto& r = iconRow (row);
        if (const auto* value = style.find (r.palette.getId()))
            if (const auto* palette = value->getIf<AttributeType::PALETTE>())
                return palette;
        if (row == 0)
            return nullptr;
        row = r.next;
    }
}

template <std::size_t... I>
std::array<SvgReference, sizeof...(I)> repeated (const SvgReference& reference, std::index_sequence<I...>)
{
    // The comma expression discards each index and keeps the reference, giving N copies of it.
    return { { ((void) I, reference)... } };
}
} // namespace

MenuBuilder::MenuBuilder (const ServiceProvider& serviceProvider, juce::PopupMenu& firstMenu)
    : ServiceProviderCarrier (serviceProvider),
      lookAndFeel (serviceProvider.getService<BwLookAndFeel> (ServiceDomain::Editor))
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    MenuTarget root;
    root.menu = &firstMenu;
    root.isRoot = true;
    targets.push_back (std::move (root));
}

MenuBuilder::~MenuBuilder() = default;

const AttributeRegistry& MenuBuilder::getAttributeRegistry() const
{
    return MenuBuilderAttributes::registryWithBaseEntries();
}

void MenuBuilder::setStyle (const StyleWrapper& style)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    AttributeListSet resolved = style.resolve (getServiceProvider());
    if (! resolved.empty())
        replaceLists (std::move (resolved));
}

void MenuBuilder::setControl (CompositeControl* newControl, bool addElementsByDefault)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    control = newControl;
    addElements = addElementsByDefault;
}

std::unique_ptr<juce::DrawableComposite> MenuBuilder::createIcon (const std::array<SvgReference, 8>& icons,
                                                                  const std::optional<StyleWrapper>& iconStyle) const
{
    AttributeList style = getSelectedList();
    if (iconStyle.has_value())
    {
        const auto& overlay = iconStyle->resolve (getServiceProvider());
        if (! overlay.empty())
            style = AttributeList::merged (style, overlay[(std::size_t) getSelectedIndex() % overlay.size()]);
    }

    const auto& b = style.get (BORDERS);
    const auto top = b.getTop(), left = b.getLeft(), bottom = b.getBottom(), right = b.getRight();
    // Any non-zero border wraps each image in a composite of its own; with no borders the images
    // are added unchanged.
    const bool wrap = top + left + bottom + right != 0.0f;

    auto composite = std::make_unique<juce::DrawableComposite>();
    juce::Rectangle<float> united;
    for (int s = 0; s < 8; ++s)
    {
        auto image = icons[(std::size_t) s].load (getServiceProvider());
        if (const auto* palette = paletteForChild (style, s))
            for (const auto& pair : palette->pairs)
                image->setPaletteColour (pair.slot, pair.colour);

        juce::Rectangle<float> area;
        if (wrap)
        {
            const auto bounds = image->getBounds().toFloat();
            // A 16 by 16 image with borders of 2 on every side gets a 20 by 20 area and is shifted
            // 2 right and 2 down inside it.
            area = { 0.0f, 0.0f, bounds.getWidth() + left + right, bounds.getHeight() + top + bottom };
            image->setTransform (juce::AffineTransform::translation (left, top));
            auto wrapper = std::make_unique<juce::DrawableComposite>();
            wrapper->addAndMakeVisible (image.release());
            wrapper->setBoundingBox (area);
            composite->addAndMakeVisible (wrapper.release());
        }
        else
        {
            area = image->getBounds().toFloat();
            composite->addAndMakeVisible (image.release());
        }
        // Only non-empty areas count toward the bounding box, and the first of them starts it.
        if (! area.isEmpty())
            united = united.isEmpty() ? area : united.getUnion (area);
    }
    composite->setBoundingBox (united);

    // The name carries the placement: "%" when the image replaces the tick, "!" when it uses the
    // full item area, then the justification flags as a number, 34 when the style gives none; with
    // both flags set and no justification the name is "%!34".
    juce::String name;
    if (style.get (REPLACES_TICK))
        name << "%";
    if (style.get (USE_FULL_AREA))
        name << "!";
    const auto* justification = style.find (JUSTIFICATION.getId());
    name << (justification != nullptr && justification->holds<AttributeType::JUSTIFICATION>()
                 ? justification->get<AttributeType::JUSTIFICATION>().getFlags()
                 : 34);
    composite->setName (name);
    return composite;
}

void MenuBuilder::addItem (const juce::String& text, int itemId, MenuItemOptions& options, bool enabled, bool ticked)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    auto& t = targets.back();
    const auto& settings = lookAndFeel->getSettings();
    // Runs at most once per level, because hasItems stays true after the first item;
    // markLeadingSpacerPlaced can prevent it by setting headerAdded beforehand.
    if (! t.hasItems && ! t.headerAdded)
    {
        t.headerAdded = true;
        t.menu->addItem (makeMenuHeaderItem (settings.spacerMark + "t", true));
    }
    t.hasItems = true;
    t.headerAdded = false;

    juce::PopupMenu::Item item (text);
    item.itemID = itemId;
    item.isEnabled = enabled;
    item.isTicked = ticked;
    if (options.icons.has_value())
    {
        auto icon = createIcon (*options.icons, options.iconStyle);
        // The icon's width goes into the markup: with the default mark, a 20-wide icon turns
        // "Copy" into "#{20}Copy", so the look-and-feel can reserve that width.
        item.text = settings.iconWidthMark + juce::String ((int) icon->getBoundingBox().getBoundingBox().getWidth())
                    + "}" + text;
        item.image = std::move (icon);
    }
    t.menu->addItem (std::move (item));

    // An item's own addElement choice overrides the builder's default; without a control, no
    // element is added.
    if (control != nullptr && options.addElement.value_or (addElements))
        addElement (itemId, options);
}

void MenuBuilder::markLeadingSpacerPlaced()
{
    targets.back().headerAdded = true;
}

void MenuBuilder::addElement (int itemId, MenuItemOptions& options)
{
    LULLSPAN_ASSERT_MESSAGE_THREAD;
    ControlElement* element = options.element;
    if (element == nullptr)
    {
        std::optional<std::array<SvgReference, controlStateCount>> references = options.elementIcons;
        // Without element icons of its own, the element shows the item's first icon in every
        // control state; with neither kind of icon, nothing is added.
        if (! references.has_value() && options.icons.has_value())
        {
            const auto& first = (*options.icons)[0];
            references.emplace (repeated (first, std::make_index_sequence<controlStateCount>()));
        }
        if (! references.has_value())
            return;
        auto created = std::make_unique<SvgElement> (getServiceProvider(), *references,
                                                     options.elementStyle.value_or (StyleWrapper()));
        // The builder's element lists apply only when the item gives no element style of its own.
        if (! options.elementStyle.has_value() && ! elementLists.empty())
        {
            created->replaceLists (elementLists);
            created->setSelectedIndex (0);
        }
        element = created.release();
    }
    // Item ID 1 becomes element 0; an item ID below 1 takes the control's current element count as
    // its ID.
    const ElementId id = options.elementId.value_or (ElementId (itemId >= 1 ? itemId - 1 : (int) control->getElements().size()));
    control->addElement (id, element);
}
} // namespace lullspan
