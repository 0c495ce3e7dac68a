/*
 * Draws popup menus in one look: a filled background with an outline, items and section headers
 * whose text may carry markup read by MenuMarkup, and optional caret, tick and state icons. The
 * drawing code strips the markup before drawing the text. getIdealPopupMenuItemSize reads the same
 * markup to size each item and gives spacer items fixed or stated heights.
 * drawPopupMenuItemWithOptions sends section headers to drawHeader and all other items to
 * drawPopupMenuItem. shouldPopupMenuScaleWithTargetComponent picks up a close listener from the
 * target component's properties, and preparePopupMenuWindow hands it to the next window it
 * prepares.
 */
#include "ui/menu/BwLookAndFeel.h"

#include "ui/menu/MenuMarkup.h"

#include <algorithm>

namespace lullspan
{
namespace
{
// Width and height of an image in whole pixels.
juce::Point<int> imageSize (const juce::Drawable& d)
{
    // An Svg reports whole-pixel bounds itself; any other drawable has its float bounds rounded.
    if (const auto* svg = dynamic_cast<const Svg*> (&d))
        return { svg->getBounds().getWidth(), svg->getBounds().getHeight() };
    const auto b = d.getDrawableBounds();
    return { juce::roundToInt (b.getWidth()), juce::roundToInt (b.getHeight()) };
}

// A mark placed by its margins, vertically centred on the area.
void drawMark (juce::Graphics& g, const juce::Drawable& image, int x, const juce::Rectangle<int>& area,
               const juce::BorderSize<int>& margins)
{
    const int ih = imageSize (image).y;
    // Example: area y 0, height 33, margins 2 and 4, image height 11 gives 0 + 2 + 16 - 8 = 10,
    // using integer division.
    const int y = area.getY() + margins.getTop() + area.getHeight() / 2
                  - (margins.getTop() + margins.getBottom() + ih) / 2;
    image.draw (g, 1.0f, juce::AffineTransform::translation ((float) x, (float) y));
}

juce::Rectangle<float> inside (const juce::Rectangle<int>& area, int width, const juce::BorderSize<int>& m)
{
    // The width comes from the caller rather than from the area, so the box stops at the usable
    // width.
    return { (float) (area.getX() + m.getLeft()), (float) (area.getY() + m.getTop()),
             (float) (width - m.getLeft() - m.getRight()), (float) (area.getHeight() - m.getTop() - m.getBottom()) };
}

int usableWidth (const juce::Rectangle<int>& area)
{
    // One pixel narrower than the area, and 0 for an empty or negative width.
    return area.getWidth() > 0 ? area.getWidth() - 1 : 0;
}

bool holdsMoreThanSeparators (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            return true;
    return false;
}
} // namespace

// Margins are BorderSize values in top, left, bottom, right order.
BwLookAndFeel::Settings::Settings()
    : boxedHeaderStyle { juce::Font ("Verdana", 14.0f, juce::Font::bold), { 12, 20, 12, 20 }, 33 },
      headerStyle { juce::Font ("Verdana", 13.2f, juce::Font::bold), { 13, 20, 2, 20 }, 33 },
      itemStyle { juce::Font ("Verdana", 14.0f, juce::Font::plain), { 1, 20, 3, 20 }, 33 }
{
}

BwLookAndFeel::BwLookAndFeel (const ServiceProvider& serviceProvider) : MenuLayoutMark (serviceProvider)
{
    // The product's menu colours, so that a look-and-feel the product has not
    // yet set up draws readable menus (JUCE asserts on unknown ids).
    setColour (menuOutlineColourId, juce::Colour (0xff575759));
    setColour (menuSeparatorColourId, juce::Colour (0xff333335));
    setColour (menuBackgroundColourId, juce::Colour (0xf2121214));
    setColour (boxedHeaderTextColourId, juce::Colour (0xe6ffffff));
    setColour (boxedHeaderBoxColourId, juce::Colour (0xff29292c));
    setColour (tickedTextColourId, juce::Colour (0xffffffff));
    setColour (disabledTextColourId, juce::Colour (0x4cffffff));
    setColour (disabledTickedTextColourId, juce::Colour (0x4cffffff));
}

BwLookAndFeel::~BwLookAndFeel() = default;

//==============================================================================
void BwLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The outline is inset by half a pixel on each side of the window.
    const juce::Rectangle<float> outline (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f);
    g.setColour (findColour (menuBackgroundColourId));
    // getPopupMenuBorderSize returns 0 below, so the whole window is filled; the inset rectangle
    // is filled only for a negative border size.
    if (getPopupMenuBorderSize() >= 0)
        g.fillAll();
    else
        g.fillRect (outline);
    g.setColour (findColour (menuOutlineColourId));
    g.drawRect (outline, 0.5f);
}

void BwLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                       bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                       const juce::String& text, const juce::String&, const juce::Drawable* icon,
                                       const juce::Colour* textColour)
{
    const int w = usableWidth (area);
    if (isSeparator)
    {
        // An inactive separator draws nothing. An active one is a one-pixel line inset one pixel
        // on each side, drawn only when w is above 2.
        if (isActive)
        {
            g.setColour (findColour (menuSeparatorColourId));
            if (w - 1 > 1)
                g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, (float) (w - 2), 1.0f));
        }
        return;
    }

    // Precedence runs from lowest to highest: the state colour, then the item's own colour, then a
    // colour given in the markup.
    auto colour = isActive ? findColour (isTicked ? (int) tickedTextColourId : (int) juce::PopupMenu::textColourId)
                           : findColour (isTicked ? disabledTickedTextColourId : disabledTextColourId);
    if (textColour != nullptr)
        colour = *textColour;

    auto visible = text;
    // Markup is taken off in the same order as in getIdealPopupMenuItemSize so that visible holds
    // only the text; the size numbers are not used for drawing.
    MenuMarkup::takeNumber (visible, settings.iconWidthMark, '}');
    MenuMarkup::takeNumber (visible, settings.minWidthMark, '>');
    MenuMarkup::takeNumber (visible, settings.heightMark, ')');
    if (const auto c = MenuMarkup::takeColour (visible, settings.textColourMark))
        colour = *c;
    auto highlight = findColour (juce::PopupMenu::highlightedBackgroundColourId);
    if (const auto c = MenuMarkup::takeColour (visible, settings.highlightColourMark))
        highlight = *c;

    const Svg* caret = nullptr;
    // A highlighted item draws in highlightedTextColourId, so the colour worked out above applies
    // only when it is not highlighted. The caret and tick images use index 1 when highlighted and
    // 0 otherwise.
    if (isHighlighted)
    {
        const auto& m = settings.highlightMargins;
        g.setColour (highlight);
        g.fillRect (area.getX() + m.getLeft(), area.getY() + m.getTop(), w - m.getLeft() - m.getRight(),
                    area.getHeight() - m.getTop() - m.getBottom());
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
        caret = settings.caretIcons[1].get();
    }
    else
    {
        g.setColour (colour);
        caret = settings.caretIcons[0].get();
    }

    // The caret's right side sits caretMargins.getRight() inside the usable width.
    if (hasSubMenu && caret != nullptr)
        drawMark (g, *caret, area.getX() + w - imageSize (*caret).x - settings.caretMargins.getRight(), area,
                  settings.caretMargins);

    const auto& style = settings.itemStyle;
    g.setFont (style.font);
    const auto textArea = inside (area, w, style.margins);
    // No ellipsis for items; headers use one.
    g.drawText (visible, textArea, juce::Justification (style.justification), false);

    // These bounds span only the measured string from the text area's left, so an icon not drawn
    // over the full area starts right after the text.
    const juce::Rectangle<float> textBounds (textArea.getX(), textArea.getY(),
                                             std::max (0.0f, style.font.getStringWidthFloat (visible)),
                                             textArea.getHeight());
    // The icon is drawn after the text. It reports whether it takes the tick's place, and the tick
    // is skipped when it does.
    const bool replacesTick = drawItemIcon (g, icon, isActive, isHighlighted, isTicked, area.withWidth (w), textBounds);

    if (isTicked && ! replacesTick)
        if (const auto* tick = settings.tickIcons[isHighlighted ? 1 : 0].get())
            drawMark (g, *tick, area.getX() + settings.tickMargins.getLeft(), area, settings.tickMargins);
}

bool BwLookAndFeel::drawItemIcon (juce::Graphics& g, const juce::Drawable* icon, bool isActive, bool isHighlighted,
                                  bool isTicked, juce::Rectangle<int> itemArea, juce::Rectangle<float> textBounds) const
{
    if (icon == nullptr)
        return false;
    // The menu builder gives eight state images; an image without any has
    // nothing to draw (and nothing to pick one from).
    const int children = icon->getNumChildComponents();
    // Without children, no state image can be picked.
    if (children <= 0)
        return false;

    // Example: highlighted, not ticked, active gives 1 + 0 + 4 = 5. With only four children, the
    // modulo picks child 1.
    const int state = (isHighlighted ? 1 : 0) + (isTicked ? 2 : 0) + (isActive ? 4 : 0);
    const auto* image = dynamic_cast<const juce::Drawable*> (icon->getChildComponent (state % children));

    juce::Rectangle<float> box = icon->getDrawableBounds();
    // For a composite, the size comes from its bounding parallelogram's box.
    if (const auto* composite = dynamic_cast<const juce::DrawableComposite*> (icon))
        box = composite->getBoundingBox().getBoundingBox();
    const int iw = juce::roundToInt (box.getWidth());
    const int ih = juce::roundToInt (box.getHeight());

    auto name = icon->getName();
    // The icon's name carries its options: "%" replaces the tick, "!" uses the whole item, and a
    // number gives Justification flags.
    const bool replacesTick = MenuMarkup::takeFlag (name, "%");
    const bool fullArea = MenuMarkup::takeFlag (name, "!");
    const int flags = MenuMarkup::readInt (name);

    int x0, y0, bw, bh;
    if (fullArea)
    {
        x0 = itemArea.getX();
        y0 = itemArea.getY();
        bw = itemArea.getWidth();
        bh = itemArea.getHeight();
    }
    else
    {
        // Otherwise the region runs from the end of the text to the item's right edge, and is 0
        // wide when the text reaches past it.
        x0 = (int) (textBounds.getX() + textBounds.getWidth());
        const int right = itemArea.getRight();
        bw = std::max (right, x0) - x0;
        y0 = (int) textBounds.getY();
        bh = std::max (0, (int) textBounds.getHeight());
    }

    int x = x0, y = y0;
    // Example: bw 100, iw 20, centred gives x0 + 40. Without horizontal flags the icon stays at
    // the left of the region.
    if ((flags & juce::Justification::horizontallyCentred) != 0)
        x += (bw - iw) / 2;
    else if ((flags & juce::Justification::right) != 0)
        x += bw - iw;
    if ((flags & juce::Justification::verticallyCentred) != 0)
        y += (bh - ih) / 2;
    else if ((flags & juce::Justification::bottom) != 0)
        y += bh - ih;

    // A child that is not a Drawable draws nothing, but the tick option still holds.
    if (image != nullptr)
        image->draw (g, 1.0f, juce::AffineTransform::translation ((float) x, (float) y));
    return replacesTick;
}

void BwLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  bool isHighlighted, const juce::PopupMenu::Item& item,
                                                  const juce::PopupMenu::Options&)
{
    if (item.isSectionHeader)
    {
        drawHeader (g, area, item.text, item.image.get());
        return;
    }
    // A submenu holding only separators gets no caret unless the item's id is 0.
    const bool hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || holdsMoreThanSeparators (*item.subMenu));
    // A default-constructed Colour is taken to mean the item sets no colour.
    const juce::Colour* colour = item.colour != juce::Colour() ? &item.colour : nullptr;
    drawPopupMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text,
                       item.shortcutKeyDescription, item.image.get(), colour);
}

void BwLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& text)
{
    drawHeader (g, area, text, nullptr);
}

void BwLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                           const juce::String& text, const juce::PopupMenu::Options&)
{
    // JUCE's header component: no item, so no image.
    drawHeader (g, area, text, nullptr);
}

void BwLookAndFeel::drawHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& text,
                                const juce::Drawable* image)
{
    // Spacer entries take space but draw nothing.
    if (text.startsWith (settings.spacerMark))
        return;

    const int w = usableWidth (area);
    auto visible = text;
    MenuMarkup::takeNumber (visible, settings.heightMark, ')');
    // The boxed flag picks both the default text colour and the style below.
    const bool boxed = MenuMarkup::takeFlag (visible, settings.boxedHeaderMark);
    auto colour = findColour (boxed ? (int) boxedHeaderTextColourId : (int) juce::PopupMenu::headerTextColourId);
    MenuMarkup::takeNumber (visible, settings.minWidthMark, '>');
    if (const auto c = MenuMarkup::takeColour (visible, settings.textColourMark))
        colour = *c;

    if (boxed)
    {
        const auto& m = settings.boxMargins;
        g.setColour (findColour (boxedHeaderBoxColourId));
        g.fillRect (area.getX() + m.getLeft(), area.getY() + m.getTop(), w - m.getLeft() - m.getRight(),
                    area.getHeight() - m.getTop() - m.getBottom());
    }
    const auto& style = boxed ? settings.boxedHeaderStyle : settings.headerStyle;
    g.setFont (style.font);
    g.setColour (colour);
    const auto textArea = inside (area, w, style.margins);
    // Headers use an ellipsis when the text is too wide.
    g.drawText (visible, textArea, juce::Justification (style.justification), true);

    // A header icon is drawn as inactive, unhighlighted and unticked, so it always gets state 0;
    // whether it replaces the tick does not matter here.
    if (image != nullptr)
        drawItemIcon (g, image, false, false, false, area.withWidth (w),
                      { textArea.getX(), textArea.getY(), style.font.getStringWidthFloat (visible), textArea.getHeight() });
}

juce::Font BwLookAndFeel::getPopupMenuFont()
{
    return settings.itemStyle.font;
}

void BwLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        // A separator keeps the base width but takes separatorHeight.
        LookAndFeel_V2::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
        idealHeight = settings.separatorHeight;
        return;
    }

    const auto& spacer = settings.spacerMark;
    if (text.startsWith (spacer))
    {
        // Spacers are 50 wide. A "t" suffix gives the top spacer height plus one and "b" the
        // bottom spacer height. Text shorter than three characters gives 3; otherwise the number
        // after the mark is clamped to 0..maxSize.
        idealWidth = 50;
        if (text.startsWith (spacer + "t"))
            idealHeight = settings.topSpacerHeight + 1;
        else if (text.startsWith (spacer + "b"))
            idealHeight = settings.bottomSpacerHeight;
        else if (text.length() < 3)
            idealHeight = 3;
        else
            idealHeight = std::clamp (MenuMarkup::readInt (text.substring (spacer.length())), 0, MenuMarkup::maxSize);
        return;
    }

    auto visible = text;
    const bool boxed = MenuMarkup::takeFlag (visible, settings.boxedHeaderMark);
    // A standard height of -1 is taken as a section header; any other value sizes an ordinary
    // item.
    const auto& style = standardMenuItemHeight == -1 ? (boxed ? settings.boxedHeaderStyle : settings.headerStyle)
                                                     : settings.itemStyle;
    // Example: itemStyle's 14-point font with margins 1 and 3 gives 14 + 1 + 3 + 1 = 19.
    idealHeight = juce::roundToInt (style.font.getHeight()) + style.margins.getTop() + style.margins.getBottom() + 1;
    const int extraWidth = MenuMarkup::takeNumber (visible, settings.iconWidthMark, '}').value_or (0);
    // -1 means no minimum when the markup gives none; a height in the markup replaces the computed
    // one.
    const int minimumWidth = MenuMarkup::takeNumber (visible, settings.minWidthMark, '>').value_or (-1);
    if (const auto h = MenuMarkup::takeNumber (visible, settings.heightMark, ')'))
        idealHeight = *h;
    // The colours are taken off only so their markup is not measured as text.
    MenuMarkup::takeColour (visible, settings.textColourMark);
    MenuMarkup::takeColour (visible, settings.highlightColourMark);
    // Example: a string 80 wide plus a 16-pixel icon width and side margins 20 + 20 gives 136,
    // unless the minimum is larger.
    idealWidth = std::max (minimumWidth, style.font.getStringWidth (visible) + extraWidth + style.margins.getLeft()
                                             + style.margins.getRight());
}

void BwLookAndFeel::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator,
                                                          int standardMenuItemHeight, int& idealWidth,
                                                          int& idealHeight, const juce::PopupMenu::Options&)
{
    getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

void BwLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    // The exchange hands the listener to this window only and clears it for later menus.
    if (auto listener = std::exchange (pendingCloseListener, nullptr))
        listener->attachTo (window);

    windowHandler.add (&window);

    // With a zero border, the window is opaque exactly when the background colour is.
    if (getPopupMenuBorderSize() < 1)
        window.setOpaque (findColour (menuBackgroundColourId).isOpaque());

    // Focus is asked for 100 ms later; the SafePointer skips the call if the window is gone by
    // then.
    juce::Timer::callAfterDelay (100,
                                 [safe = juce::Component::SafePointer<juce::Component> (&window)]
                                 {
                                     if (safe != nullptr)
                                         safe->setWantsKeyboardFocus (true);
                                 });
}

bool BwLookAndFeel::shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options)
{
    if (auto* target = options.getTargetComponent())
    {
        // The listener is found only when the target's property holds an object of the
        // MenuCloseListener type. The method always returns true, so menus scale with their
        // target.
        const auto* value = target->getProperties().getVarPointer (settings.menuCloseListenerId);
        if (value != nullptr && value->isObject())
            pendingCloseListener = dynamic_cast<MenuCloseListener*> (value->getObject());
    }
    return true;
}

int BwLookAndFeel::getPopupMenuBorderSize()
{
    // Zero selects the full-fill background and the opacity choice above.
    return 0;
}

void BwLookAndFeel::drawPopupMenuColumnSeparatorWithOptions (juce::Graphics& g, const juce::Rectangle<int>& bounds,
                                                             const juce::PopupMenu::Options&)
{
    // Columns lower than 3 pixels get no line. Otherwise a one-pixel line sits just left of the
    // bounds, inset one pixel at the top and bottom.
    if (bounds.getHeight() < 3)
        return;
    g.setColour (findColour (menuOutlineColourId));
    g.fillRect (juce::Rectangle<float> ((float) (bounds.getX() - 1), 1.0f, 1.0f, (float) (bounds.getHeight() - 2)));
}

int BwLookAndFeel::getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&)
{
    return -1;
}
} // namespace lullspan
