#pragma once

#include "core/services/Service.h"
#include "ui/menu/MenuCloseListener.h"
#include "ui/menu/MenuLayoutMark.h"
#include "ui/menu/MenuWindowHandler.h"
#include "ui/svg/Svg.h"

#include <array>
#include <memory>

namespace lullspan
{
// The editor's look-and-feel ("BwLookAndFeel", editor domain). It changes
// only popup menus: the product's dark style with SVG tick and sub-menu marks,
// a small markup at the start of item and header texts (text and highlight
// colours, reserved icon width, minimum width, explicit height, boxed
// headers, spacer rows), per-state item icons placed by rules written into
// the icon's name, and the tracking of every menu window it prepares.
//
// JUCE draws section-header items through its own header component, which
// passes no item (so a header has no image) and adds half the ideal height
// and a quarter of the ideal width to what getIdealPopupMenuItemSize
// answers. This system's menus therefore add their headers and spacers as
// items with a component of their own (MenuHeaderItem.h), which draws
// through drawHeader; the header paths of JUCE's interface draw the same.
class BwLookAndFeel : public juce::LookAndFeel_V1, public MenuLayoutMark, public Service
{
public:
    using MenuCloseListener = ::lullspan::MenuCloseListener;
    using MenuWindowListener = ::lullspan::MenuWindowListener;
    using MenuWindowHandler = ::lullspan::MenuWindowHandler;

    enum ColourIds
    {
        menuOutlineColourId = 100,
        menuSeparatorColourId = 101,
        menuBackgroundColourId = 102,
        boxedHeaderTextColourId = 104,
        boxedHeaderBoxColourId = 105,
        tickedTextColourId = 107,
        disabledTextColourId = 108,
        disabledTickedTextColourId = 109
    };

    // How one kind of menu text is drawn.
    struct MenuTextStyle
    {
        juce::Font font;
        juce::BorderSize<int> margins;
        int justification = juce::Justification::centredLeft;
    };

    struct Settings
    {
        Settings();

        juce::Identifier columnHighlighterId { "ColumnHighligther" };
        juce::Identifier menuCloseListenerId { "menuCloseListenerId" };
        juce::String boxedHeaderMark { "[]" };
        juce::String spacerMark { "##" };
        juce::String textColourMark { "#=" };
        juce::String iconWidthMark { "#{" };
        juce::String minWidthMark { "#<" };
        juce::String heightMark { "#(" };
        juce::String highlightColourMark { "#%" };
        int separatorHeight = 3;
        int topSpacerHeight = 7;
        int bottomSpacerHeight = 7;
        std::array<std::shared_ptr<Svg>, 2> tickIcons; // normal, highlighted item
        juce::BorderSize<int> tickMargins { 0, 0, 0, 0 };
        std::array<std::shared_ptr<Svg>, 2> caretIcons;
        juce::BorderSize<int> caretMargins { 0, 0, 0, -4 };
        MenuTextStyle boxedHeaderStyle;
        MenuTextStyle headerStyle;
        MenuTextStyle itemStyle;
        juce::BorderSize<int> highlightMargins { 0, 2, 1, 1 };
        juce::BorderSize<int> boxMargins { 3, 3, 3, 2 };
    };

    explicit BwLookAndFeel (const ServiceProvider& provider);
    ~BwLookAndFeel() override;

    // Replaced as a whole; takes effect at the next paint or size query.
    void setSettings (Settings newSettings) { settings = std::move (newSettings); }
    const Settings& getSettings() const noexcept { return settings; }

    MenuWindowHandler& getWindowHandler() noexcept { return windowHandler; }
    MenuCloseListener* getPendingCloseListener() const noexcept { return pendingCloseListener.get(); }

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuItemWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item& item, const juce::PopupMenu::Options&) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& text) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area,
                                                const juce::String& text, const juce::PopupMenu::Options&) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight,
                                               const juce::PopupMenu::Options&) override;
    void preparePopupMenuWindow (juce::Component& window) override;
    bool shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options) override;
    int getPopupMenuBorderSize() override;
    void drawPopupMenuColumnSeparatorWithOptions (juce::Graphics&, const juce::Rectangle<int>& bounds,
                                                  const juce::PopupMenu::Options&) override;
    int getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&) override;

    // Places and draws the state image of an item icon (a composite whose
    // children are the per-state images and whose name holds the placement);
    // true when the image takes the place of the tick.
    bool drawItemIcon (juce::Graphics& g, const juce::Drawable* icon, bool isActive, bool isHighlighted, bool isTicked,
                       juce::Rectangle<int> itemArea, juce::Rectangle<float> textBounds) const;

    // A section header, or nothing for a spacer text; the image, when given,
    // is placed as an item icon beside the text.
    void drawHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text,
                     const juce::Drawable* image);

private:

    MenuWindowHandler windowHandler;
    MenuCloseListener::Ptr pendingCloseListener;
    Settings settings;
};
} // namespace lullspan
