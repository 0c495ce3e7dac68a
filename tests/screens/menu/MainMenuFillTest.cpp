#include <gtest/gtest.h>

#include "screens/main/MainMenu.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/MenuHeaderItem.h"
#include "ui/menu/MenuTestServices.h"

#include <map>

namespace lullspan::test::MainMenuFillTest
{
namespace
{
    // What a filler adds: items through the menu's builder, or rows that
    // bypass it (a plain JUCE item, as a product might add), or nothing.
    enum class Adds
    {
        nothing,
        builderItem,
        plainItem
    };

    // The main menu's rows: headers and spacers as "# text" (a ticked one
    // as "#t text"), items by their text.
    juce::StringArray fillAndList (const std::map<int, Adds>& sections)
    {
        MenuTestServices services;
        const auto& provider = services.getProvider();
        auto& builder = provider.addService (ServiceDomain::Editor, std::make_unique<MainMenuBuilder>());
        for (const auto& [section, adds] : sections)
        {
            const auto name = "S" + juce::String (section);
            builder.addToSection (section,
                                  [kind = adds, name] (CallbackPopupMenu& menu)
                                  {
                                      if (kind == Adds::builderItem)
                                          menu.addItem ([] {}, name);
                                      else if (kind == Adds::plainItem)
                                          static_cast<juce::PopupMenu&> (menu).addItem (1000, name);
                                  });
        }
        CallbackPopupMenu menu (provider, StyleWrapper());
        MainMenu::fillMenu (provider, menu);
        juce::StringArray rows;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (! isMenuHeaderItem (item))
            {
                rows.add (item.text);
                continue;
            }
            EXPECT_FALSE (item.isEnabled) << item.text;
            EXPECT_EQ (item.itemID, menuHeaderItemId) << item.text;
            rows.add ((item.isTicked ? "#t " : "# ") + item.text);
        }
        return rows;
    }

TEST (MainMenuFill, HeadersSpacersAndOneLeadingSpacerPerLevel)
{
    struct Case
    {
        const char* what;
        std::map<int, Adds> sections;
        juce::StringArray rows;
    };
    const Case cases[] = {
        { "two sections with items",
          { { 2, Adds::builderItem }, { 6, Adds::builderItem } },
          { "# PRESET", "#t ##t", "S2", "# ##3", "# SCALING", "S6", "# ##3" } },
        // The first section's spacer counts as the level's leading one: the
        // later section's first item adds none.
        { "a section that adds nothing, then one with an item",
          { { 2, Adds::nothing }, { 6, Adds::builderItem } },
          { "# PRESET", "# ##3", "# SCALING", "S6", "# ##3" } },
        { "rows added past the builder, then an item",
          { { 2, Adds::plainItem }, { 8, Adds::builderItem } },
          { "# PRESET", "S2", "# ##3", "# HELP", "S8", "# ##3" } },
        { "the section without a title",
          { { 11, Adds::builderItem } },
          { "#t ##t", "S11", "# ##3" } },
        { "no fillers", {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (fillAndList (c.sections).joinIntoString (" | "), c.rows.joinIntoString (" | "));
    }
}
} // namespace
} // namespace lullspan::test::MainMenuFillTest
