/*
 * These tests cover the editor's zoom steps, which run from 75 to 200 in steps of 25. Every
 * fixture test starts with the saved scaling preference cleared, an editor that has finished its
 * start-up, and a display area of 2000 x 1200. The display area is replaced through
 * DisplayAreaSource lambdas that ignore the point they are given. The tests check how the largest
 * fitting step depends on the display and the host scale, the fallbacks for a missing display or a
 * broken scale, the size of each step, a host that refuses a resize, how saved text is read, and
 * the main menu's scaling section.
 */
#include <gtest/gtest.h>

#include "core/preferences/PreferenceKeys.h"
#include "core/preferences/Preferences.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MainMenuBuilder.h"
#include "ui/menu/MenuHeaderItem.h"

#include <algorithm>
#include <limits>

namespace lullspan::test::EditorZoomTest
{
namespace
{
    // The returned source gives the same rectangle at the origin whatever point it is asked about.
    AudioEditorBase::DisplayAreaSource area (int w, int h)
    {
        return [w, h] (juce::Point<int>) { return std::optional<juce::Rectangle<int>> ({ 0, 0, w, h }); };
    }

    void writeScaling (const juce::String& text)
    {
        Preferences::writeString ("de.brackwater.lullspan", PreferenceKeys::scaling, text);
    }

    struct ZoomFixture : ::testing::Test
    {
        void SetUp() override
        {
            // This clears any scaling text left by TheSavedTextPicksTheStep before the editor
            // opens.
            writeScaling ({});
            editor = &instance.openStartedEditor();
            editor->setDisplayAreaSource (area (2000, 1200));
        }
        PluginInstance instance;
        AudioEditor* editor = nullptr;
    };

TEST_F (ZoomFixture, TheLargestFittingStepFollowsTheDisplayAndTheHostScale)
{
    struct Case
    {
        int w, h;
        float scale;
        int expected;
    };
    // The 1440 x 900 case at scale 2.0 expects 100. That is below the 175 expected for the smaller
    // 1280 x 720 at scale 1.0, so the host scale reduces the fit.
    const Case cases[] = {
        { 510, 415, 1.0f, 75 },    // p = 100: strictly below gives 75
        { 2000, 1200, 1.0f, 200 }, // p = 334
        { 200, 150, 1.0f, 75 },    // nothing fits: the first step
        { 1280, 720, 1.0f, 175 },  // p = 191
        { 1440, 900, 2.0f, 100 },  // p = 122
        { 5, 5, 1.0f, 75 },        // negative p
    };
    for (const auto& c : cases)
    {
        editor->setDisplayAreaSource (area (c.w, c.h));
        editor->setScaleFactor (c.scale);
        EXPECT_EQ (editor->getLargestFittingZoom(), c.expected) << c.w << " x " << c.h << " at " << c.scale;
    }
}

TEST_F (ZoomFixture, WithoutADisplayOrWithABrokenScaleTheZoomIsNotLimited)
{
    // With no display area at all, the fit is the largest step, 200.
    editor->setDisplayAreaSource ([] (juce::Point<int>) { return std::optional<juce::Rectangle<int>>(); });
    EXPECT_EQ (editor->getLargestFittingZoom(), 200);
    editor->setZoom (200);
    EXPECT_EQ (editor->getZoom(), 200);

    editor->setDisplayAreaSource (area (1280, 720));
    for (const float broken : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        editor->setScaleFactor (broken);
        // Each broken factor is replaced by 1.0, so the fit for 1280 x 720 equals the 175 it gives
        // at scale 1.0.
        EXPECT_EQ (editor->getHostScaleFactor(), 1.0f) << broken;
        EXPECT_EQ (editor->getLargestFittingZoom(), 175) << broken;
    }
    // A tiny but valid factor makes the fit huge, not undefined.
    editor->setScaleFactor (1.0e-30f);
    EXPECT_EQ (editor->getLargestFittingZoom(), 200);
}

TEST_F (ZoomFixture, EachStepGivesItsSizeAndScalesTheScreen)
{
    // The heights are 335 × step / 100 with the fraction dropped: 251.25 gives 251 at 75 and
    // 418.75 gives 418 at 125.
    const std::pair<int, juce::Point<int>> sizes[] = { { 75, { 375, 251 } },  { 100, { 500, 335 } },
                                                       { 125, { 625, 418 } }, { 150, { 750, 502 } },
                                                       { 175, { 875, 586 } }, { 200, { 1000, 670 } } };
    for (const auto& [step, size] : sizes)
    {
        editor->setZoom (step);
        EXPECT_EQ (editor->getZoom(), step);
        EXPECT_EQ (editor->getWidth(), size.x) << step;
        EXPECT_EQ (editor->getHeight(), size.y) << step;
        auto* screen = editor->getMainScreen();
        // The screen keeps its 500-pixel width and only its size in the parent grows, so zooming
        // is done by the screen's transform.
        EXPECT_EQ (screen->getWidth(), 500);
        EXPECT_EQ (screen->getBoundsInParent().getWidth(), size.x);
    }
    // A request beyond the fit is reduced to it.
    editor->setDisplayAreaSource (area (1280, 720));
    // For 1280 x 720 the fit is 175, the same value as in the broken-scale test.
    editor->setZoom (200);
    EXPECT_EQ (editor->getZoom(), 175);
}

TEST_F (ZoomFixture, ARefusedResizeKeepsTheZoom)
{
    editor->setZoom (100);
    // A host that holds the window at its size.
    struct Refuser : juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
        {
            if (wasResized && ! busy)
            {
                const juce::ScopedValueSetter<bool> guard (busy, true);
                c.setSize (500, 335);
            }
        }
        bool busy = false;
    } refuser;
    editor->addComponentListener (&refuser);
    editor->setZoom (150);
    editor->removeComponentListener (&refuser);
    // When the host's size wins, the editor must keep zoom 100 with an identity transform rather
    // than take on 150.
    EXPECT_EQ (editor->getZoom(), 100);
    EXPECT_EQ (editor->getWidth(), 500);
    EXPECT_TRUE (editor->getMainScreen()->getTransform().isIdentity());
}

TEST_F (ZoomFixture, TheSavedTextPicksTheStep)
{
    // The leading digits are read after spaces, a plus sign and trailing characters, as in "150%"
    // and "  +175x". Values that are not steps, empty, negative, non-numeric or overflowing all
    // fall back to 100.
    const std::pair<const char*, int> texts[] = { { "125", 125 }, { "80", 100 }, { "", 100 },   { "150%", 150 },
                                                  { "  +175x", 175 }, { "-75", 100 }, { "abc", 100 },
                                                  { "99999999999999999999", 100 } };
    for (const auto& [text, step] : texts)
    {
        writeScaling (text);
        editor->applySavedZoom();
        EXPECT_EQ (editor->getZoom(), step) << text;
    }
}

namespace
{
    struct MenuItemView
    {
        juce::String text;
        bool header, enabled, ticked;
    };

    // The iterator is built without recursion, so only the menu's top-level items are listed.
    std::vector<MenuItemView> listItems (const juce::PopupMenu& menu)
    {
        std::vector<MenuItemView> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back ({ item.text, isMenuHeaderItem (item), item.isEnabled, item.isTicked });
        }
        return items;
    }
} // namespace

TEST_F (ZoomFixture, TheScalingSectionOffersTheStepsThatFit)
{
    editor->setDisplayAreaSource (area (1280, 720));
    editor->setZoom (125);
    CallbackPopupMenu menu (instance.services(), StyleWrapper {});
    MainMenu::fillMenu (instance.services(), menu);
    const auto all = listItems (menu);
    auto it = std::find_if (all.begin(), all.end(), [] (const auto& i) { return i.header && i.text == "SCALING"; });
    ASSERT_NE (it, all.end());
    // After the header (and the menu's leading spacer when the section
    // comes first): six steps, then the section's spacer.
    ++it;
    // Spacers are header items whose text begins with "##", and they are skipped here.
    while (it != all.end() && it->header && it->text.startsWith ("##"))
        ++it;
    // Seven items are needed: the six steps plus the section's closing spacer.
    ASSERT_GE (std::distance (it, all.end()), 7);
    const juce::StringArray steps { "75%", "100%", "125%", "150%", "175%", "200%" };
    for (int i = 0; i < 6; ++i, ++it)
    {
        EXPECT_EQ (it->text, steps[i]);
        EXPECT_FALSE (it->header);
        // At 1280 x 720 the fit is 175, so only 200 (index 5) is disabled, and only the current
        // 125 (index 2) is ticked.
        EXPECT_EQ (it->enabled, i < 5) << steps[i];
        EXPECT_EQ (it->ticked, i == 2) << steps[i];
    }
    EXPECT_TRUE (it->header);
    EXPECT_EQ (it->text, "##3");
}

TEST_F (ZoomFixture, AnEmptySectionShowsNothingAndASectionWithoutTitleNoHeader)
{
    auto* builder = instance.services().getService<MainMenuBuilder> (ServiceDomain::Editor, "MainMenuBuilder");
    // Section 11 is given an item but no title, so it should appear without a header.
    builder->addToSection (11, [] (CallbackPopupMenu& m) { m.addItem ([] {}, "Last"); });
    CallbackPopupMenu menu (instance.services(), StyleWrapper {});
    MainMenu::fillMenu (instance.services(), menu);
    const auto items = listItems (menu);
    // The untitled last section: its item right after the spacer that ends
    // the section before it, then its own spacer; no empty section's title.
    ASSERT_GE (items.size(), 3u);
    // The last item is the section's own spacer, so "Last" sits second from the end.
    const auto last = items.size() - 2;
    EXPECT_EQ (items[last].text, "Last");
    EXPECT_FALSE (items[last].header);
    EXPECT_TRUE (items[last - 1].header);
    EXPECT_EQ (items[last - 1].text, "##3");
    EXPECT_TRUE (items[last + 1].header);
    EXPECT_EQ (items[last + 1].text, "##3");
    for (const auto& item : items)
        EXPECT_NE (item.text, "MIDI");
}
} // namespace
} // namespace lullspan::test::EditorZoomTest
