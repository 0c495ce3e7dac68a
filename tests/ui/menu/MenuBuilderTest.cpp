/*
 * Covers how menus are assembled. CallbackPopupMenu keeps one action per item and turns a shared
 * copy of them into a result handler. Its builder maps style attributes to icon palettes,
 * placement names and text codes, and may also register the icons as elements of a
 * CompositeControl. MainMenuBuilder groups filler functions by section, and a menu is filled by
 * running each section's fillers in order. The tests read items back through JUCE's item iterator.
 */
#include "ui/controls/CompositeControl.h"
#include "ui/elements/SvgElement.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/MenuTestServices.h"
#include "ui/menu/MenuHeaderItem.h"

#include <gtest/gtest.h>

#include <map>

namespace lullspan::MenuBuilderTest
{
namespace
{
using A = MenuBuilderAttributes;

// The pointers refer into the menu and stay valid only while the menu lives unchanged.
std::vector<const juce::PopupMenu::Item*> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<const juce::PopupMenu::Item*> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (&it.getItem());
    return items;
}

TEST (CallbackPopupMenu, NumbersItemsFromOneAfterOneHeader)
{
    test::MenuTestServices services;
    CallbackPopupMenu menu (services, StyleWrapper());
    // Item ids follow the order of addition, starting at 1 after the header that the first item
    // brings.
    menu.addItem ([] {}, "One");
    menu.addItem ([] {}, "Two", false, true);
    menu.addItem ([] {}, "Three");
    menu.addItem (nullptr, "Never runs"); // an empty action adds nothing

    const auto items = itemsOf (menu);
    // Three items plus one header: the nullptr action added neither an item nor a callback.
    ASSERT_EQ (items.size(), 4u);
    EXPECT_TRUE (isMenuHeaderItem (*items[0]));
    EXPECT_FALSE (items[0]->isEnabled);
    EXPECT_TRUE (items[0]->isTicked);
    // The header is the ##t spacer, disabled and ticked, so it takes space but draws nothing.
    EXPECT_EQ (items[0]->text, "##t");
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_FALSE (isMenuHeaderItem (*items[(size_t) i]));
        EXPECT_EQ (items[(size_t) i]->itemID, i);
    }
    // Item 2 was added with false, true: disabled and ticked.
    EXPECT_FALSE (items[2]->isEnabled);
    EXPECT_TRUE (items[2]->isTicked);
    EXPECT_EQ (menu.getNumCallbacks(), 3);
}

TEST (CallbackPopupMenu, RunsOnlyTheChosenActionWhileTheTargetExists)
{
    struct Case
    {
        const char* what;
        int result;
        bool targetGone;
        int expectedCalls[3];
    };
    // Result n runs action n - 1 for n from 1 to 3. A 0 (dismissed), a negative, a result past the
    // last action, or any result after the target component is destroyed runs nothing.
    const Case cases[] = {
        { "dismissed", 0, false, { 0, 0, 0 } },
        { "negative", -1, false, { 0, 0, 0 } },
        { "first", 1, false, { 1, 0, 0 } },
        { "second", 2, false, { 0, 1, 0 } },
        { "last", 3, false, { 0, 0, 1 } },
        { "beyond the actions", 4, false, { 0, 0, 0 } },
        { "far beyond", 1 << 30, false, { 0, 0, 0 } },
        { "target gone", 2, true, { 0, 0, 0 } },
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        int calls[3] = {};
        auto target = std::make_unique<juce::Component>();
        // The handler as the shown menu holds it: with its share of the
        // actions (the menu itself is gone by then). Results beyond the
        // actions come from items added to the menu directly.
        const auto handler = CallbackPopupMenu::createResultHandler (
            std::make_shared<const CallbackPopupMenu::Callbacks> (CallbackPopupMenu::Callbacks {
                [&calls] { ++calls[0]; }, [&calls] { ++calls[1]; }, [&calls] { ++calls[2]; } }),
            target.get());
        // The target is destroyed before the call, so the handler has to see that it is gone and
        // run no action.
        if (k.targetGone)
            target.reset();
        handler (k.result);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (calls[i], k.expectedCalls[i]) << i;
    }
}

TEST (CallbackPopupMenu, AnActionMayDestroyWhatHoldsTheHandler)
{
    juce::Component target;
    int calls = 0;
    // The handler lives on the heap so the action can free it while running; the test passes only
    // if the handler reads none of its own state after the action returns.
    auto handler = std::make_unique<std::function<void (int)>>();
    *handler = CallbackPopupMenu::createResultHandler (
        std::make_shared<const CallbackPopupMenu::Callbacks> (CallbackPopupMenu::Callbacks { [&] {
            handler.reset(); // frees the handler and its share of the actions
            ++calls;
        } }),
        &target);
    handler->operator() (1); // clean under ASan
    EXPECT_EQ (calls, 1);
}

// The palette each of the eight icon children got, by the colour of slot 0.
std::vector<juce::Colour> childColours (const juce::DrawableComposite& icon)
{
    // A child is either an Svg or, when borders are set, a wrapper whose first child is the Svg.
    // Palette slot 0 gives its colour, and a default-constructed Colour stands for no palette.
    std::vector<juce::Colour> colours;
    for (int s = 0; s < icon.getNumChildComponents(); ++s)
    {
        auto* child = icon.getChildComponent (s);
        auto* svg = dynamic_cast<Svg*> (child);
        if (svg == nullptr && child->getNumChildComponents() > 0)
            svg = dynamic_cast<Svg*> (child->getChildComponent (0));
        const auto it = svg != nullptr ? svg->getPalette().find (0) : decltype (svg->getPalette().end()) {};
        colours.push_back (svg != nullptr && it != svg->getPalette().end() ? it->second : juce::Colour());
    }
    return colours;
}

std::array<SvgReference, 8> eightSquares()
{
    const SvgReference r (test::MenuTestServices::square());
    // Eight references to one square, so only the palettes tell the children apart.
    return { r, r, r, r, r, r, r, r };
}

TEST (MenuBuilder, EnabledChildrenTakeTheNormalPalettesAndDisabledOnesTheInactive)
{
    test::MenuTestServices services;
    const juce::Colour normal (0xff000001), hover (0xff000002), ticked (0xff000003), hoverTicked (0xff000004),
        inactive (0xff000005), inactiveTicked (0xff000006), none;
    struct Case
    {
        const char* what;
        std::map<int, juce::Colour> palettes; // row -> colour
        std::array<juce::Colour, 8> expected;  // by child
    };
    // Enabled children 4 to 7 take rows 0 to 3, and disabled children 0 to 3 alternate rows 4 and
    // 5. With only rows 0 and 1 set, every child, disabled ones too, shows normal or hover in
    // turn. With only row 4 set, the even disabled children get it and the others get none.
    const Case cases[] = {
        { "normal only", { { 0, normal } }, { normal, normal, normal, normal, normal, normal, normal, normal } },
        { "normal and hover", { { 0, normal }, { 1, hover } }, { normal, hover, normal, hover, normal, hover, normal, hover } },
        { "all six",
          { { 0, normal }, { 1, hover }, { 2, ticked }, { 3, hoverTicked }, { 4, inactive }, { 5, inactiveTicked } },
          // children 0-3 disabled (rows 4-7), 4-7 enabled (rows 0-3)
          { inactive, inactiveTicked, inactive, inactiveTicked, normal, hover, ticked, hoverTicked } },
        { "inactive only", { { 4, inactive } }, { inactive, none, inactive, none, none, none, none, none } },
        { "nothing", {}, { none, none, none, none, none, none, none, none } },
    };
    // The index in this array is the row number used in the cases.
    const PaletteAttribute* rows[] = { &A::ICON_NORMAL, &A::ICON_HOVER, &A::ICON_TICKED, &A::ICON_HOVER_TICKED,
                                       &A::ICON_INACTIVE, &A::ICON_INACTIVE_TICKED };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        CallbackPopupMenu menu (services, StyleWrapper());
        AttributeList style;
        for (const auto& [row, colour] : k.palettes)
            style.set (*rows[row], SvgPalette::singleColour (colour));
        menu.getBuilder().replaceLists ({ style });
        const auto icon = menu.getBuilder().createIcon (eightSquares(), std::nullopt);
        ASSERT_EQ (icon->getNumChildComponents(), 8);
        const auto colours = childColours (*icon);
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ (colours[(size_t) s], k.expected[(size_t) s]) << "child " << s;
    }
}

TEST (MenuBuilder, AnItemIconStyleIsLaidOverTheBuildersStyle)
{
    test::MenuTestServices services;
    services.getStyles().setList ("greyIconStyle", { { A::ICON_HOVER, SvgPalette::singleColour (juce::Colour (0xff0000ffu)) } });
    CallbackPopupMenu menu (services, StyleWrapper());
    // The builder's own style sets only the normal palette, and greyIconStyle only the hover
    // palette.
    menu.getBuilder().replaceLists ({ { { A::ICON_NORMAL, SvgPalette::singleColour (juce::Colour (0xffff0000u)) } } });
    const auto icon = menu.getBuilder().createIcon (eightSquares(), StyleWrapper (&BaseStyles::greyIconStyle));
    const auto colours = childColours (*icon);
    // Child 4 (enabled, normal) keeps the builder's colour and child 5 (enabled, hover) takes the
    // item style's, so the item style adds to the builder style rather than replacing it.
    EXPECT_EQ (colours[4], juce::Colour (0xffff0000u));
    EXPECT_EQ (colours[5], juce::Colour (0xff0000ffu));
}

TEST (MenuBuilder, TheIconsNameCarriesItsPlacement)
{
    test::MenuTestServices services;
    struct Case
    {
        bool replacesTick, fullArea;
        int justification; // -1: absent
        const char* name;
    };
    // The name is % when the icon replaces the tick and ! when it uses the full area, followed by
    // the justification's flag value, which is 34 when none is set.
    const Case cases[] = {
        { true, true, 36, "%!36" }, { false, false, -1, "34" }, { false, true, 9, "!9" }, { true, false, -1, "%34" },
    };
    for (const auto& k : cases)
    {
        CallbackPopupMenu menu (services, StyleWrapper());
        AttributeList style;
        style.set (A::REPLACES_TICK, k.replacesTick);
        style.set (A::USE_FULL_AREA, k.fullArea);
        if (k.justification >= 0)
            style.set (A::JUSTIFICATION, juce::Justification (k.justification));
        menu.getBuilder().replaceLists ({ style });
        EXPECT_EQ (menu.getBuilder().createIcon (eightSquares(), std::nullopt)->getName(), k.name);
    }
}

TEST (MenuBuilder, TheTextReservesTheIconWidthWithItsBorders)
{
    test::MenuTestServices services;
    for (const bool borders : { false, true })
    {
        SCOPED_TRACE (borders ? "borders 2, 3, 2, 3" : "no borders");
        CallbackPopupMenu menu (services, StyleWrapper());
        AttributeList style;
        if (borders)
            style.set (A::BORDERS, juce::BorderSize<float> (2.0f, 3.0f, 2.0f, 3.0f));
        menu.getBuilder().replaceLists ({ style });
        MenuItemOptions options;
        options.icons = eightSquares();
        menu.getBuilder().addItem ("Save", 7, options, true, false);

        const auto items = itemsOf (menu);
        // A fresh menu's first entry is the header, so the added item is items[1].
        ASSERT_EQ (items.size(), 2u);
        // The text gains a #{n} code with n the icon width: 16 without borders, and 16 + 3 + 3 =
        // 22 with left and right borders of 3.
        EXPECT_EQ (items[1]->text, borders ? "#{22}Save" : "#{16}Save");
        auto* icon = dynamic_cast<juce::DrawableComposite*> (items[1]->image.get());
        ASSERT_NE (icon, nullptr);
        const auto box = icon->getBoundingBox().getBoundingBox();
        // The height grows by the top and bottom borders, 16 + 2 + 2 = 20, as BorderSize takes
        // top, left, bottom, right.
        EXPECT_EQ (box, borders ? juce::Rectangle<float> (0, 0, 22, 20) : juce::Rectangle<float> (0, 0, 16, 16));
        for (int s = 0; s < 8; ++s)
        {
            auto* child = icon->getChildComponent (s);
            if (borders)
            {
                auto* wrapper = dynamic_cast<juce::DrawableComposite*> (child);
                ASSERT_NE (wrapper, nullptr);
                EXPECT_EQ (wrapper->getBoundingBox().getBoundingBox(), juce::Rectangle<float> (0, 0, 22, 20));
                // Each Svg sits in its own 22 x 20 wrapper, shifted by the left border 3 and the
                // top border 2.
                EXPECT_EQ (wrapper->getChildComponent (0)->getTransform(), juce::AffineTransform::translation (3.0f, 2.0f));
            }
            else
            {
                EXPECT_NE (dynamic_cast<Svg*> (child), nullptr);
            }
        }
    }
}

TEST (MenuBuilder, ItemsAlsoBecomeElementsOfAControl)
{
    test::MenuTestServices services;
    CompositeControl control (services, {});
    CallbackPopupMenu menu (services, StyleWrapper());
    menu.getBuilder().setControl (&control, true);

    MenuItemOptions withIcons;
    withIcons.icons = eightSquares();
    menu.getBuilder().addItem ("A", 3, withIcons, true, false);
    MenuItemOptions none;
    menu.getBuilder().addItem ("B", 4, none, true, false); // no images: no element
    MenuItemOptions named;
    named.icons = eightSquares();
    named.elementId = ElementId ("menuIcon");
    menu.getBuilder().addItem ("C", 5, named, true, false);
    MenuItemOptions off;
    off.icons = eightSquares();
    off.addElement = false;
    menu.getBuilder().addItem ("D", 6, off, true, false);

    // Item A, with id 3, becomes element 2, one less than its id. B has no icons, so nothing
    // appears under 3.
    EXPECT_NE (dynamic_cast<SvgElement*> (control.findElement (2)), nullptr);
    EXPECT_EQ (control.findElement (3), nullptr);
    // An elementId replaces the numeric key, and addElement false keeps D out, which leaves two
    // elements.
    EXPECT_NE (control.findElement (ElementId ("menuIcon")), nullptr);
    EXPECT_EQ (control.getElements().size(), 2u);
}

TEST (MainMenuBuilder, KeepsFillersPerSectionInOrder)
{
    MainMenuBuilder builder;
    std::vector<int> order;
    // Two fillers for section 6 run in the order they were added.
    builder.addToSection (6, [&order] (CallbackPopupMenu&) { order.push_back (1); });
    builder.addToSection (6, [&order] (CallbackPopupMenu&) { order.push_back (2); });
    // Fillers for -1 and 12 never run, because getSection gives nothing for those, matching the
    // twelve section titles numbered 0 to 11.
    builder.addToSection (-1, [&order] (CallbackPopupMenu&) { order.push_back (-1); });
    builder.addToSection (12, [&order] (CallbackPopupMenu&) { order.push_back (12); });

    test::MenuTestServices services;
    CallbackPopupMenu menu (services, StyleWrapper());
    for (int s = -1; s <= 12; ++s)
        for (const auto& filler : builder.getSection (s))
            filler (menu);
    EXPECT_EQ (order, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (builder.getSection (6).size(), 2u);
    EXPECT_EQ (MainMenuBuilder::getSectionTitles().size(), 12);
    EXPECT_EQ (MainMenuBuilder::getSectionTitles()[6], "SCALING");
    EXPECT_EQ (MainMenuBuilder::getSectionTitles()[11], "");
}
} // namespace
} // namespace lullspan::MenuBuilderTest
