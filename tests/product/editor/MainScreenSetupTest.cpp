/*
 * Checks how the fields of a MainScreenSetup shape a main screen built on a started editor.
 * SetupFixture gives each test its own instance and editor. The first test inspects the editor's
 * own screen with the product's set-up. The others call screenWith, which copies the domain's
 * default set-up, lets a lambda change fields, registers the result as a new
 * MainScreenSetupProvider and builds a second MainScreen on the same editor. Results are read
 * through the screen's getters or findChild, and compared as bounds, parents and mouse-click flags
 * against the 500 x 335 editor.
 */
#include <gtest/gtest.h>

#include "product/editor/domain/EditorDomain.h"
#include "product/editor/resources/ProductImages.h"
#include "product/editor/support/EditorHarness.h"
#include "screens/images/Splash.h"
#include "screens/main/MainMenu.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenSetupProvider.h"
#include "ui/controls/ClickControl.h"
#include "ui/tips/TipView.h"

#include <functional>

namespace lullspan::test::MainScreenSetupTest
{
namespace
{
    // A second screen on a started editor, made from a changed set-up: the
    // newest "MainScreenSetupProvider" is the one the screen finds.
    MainScreen& screenWith (PluginInstance& instance, AudioEditor& editor,
                            const std::function<void (MainScreenSetup&)>& change)
    {
        // Starting from the product's default set-up means each test changes only the fields its
        // lambda names.
        auto setup = EditorDomain::makeMainScreenSetup();
        change (setup);
        // The provider is registered under the same name every time, and the screen built next
        // reads it.
        instance.services().addService (ServiceDomain::Editor, std::make_unique<MainScreenSetupProvider> (setup),
                                        "MainScreenSetupProvider");
        return *new MainScreen (editor);
    }

    // Searches only the direct children, returns the first that casts to T, and returns nullptr
    // when none does; grandchildren are never looked at.
    template <typename T>
    T* findChild (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* match = dynamic_cast<T*> (child))
                return match;
        return nullptr;
    }

    struct SetupFixture : ::testing::Test
    {
        // The editor pointer is taken in SetUp and stays valid for the whole test because the
        // instance member lives as long as the fixture.
        void SetUp() override { editor = &instance.openStartedEditor(); }
        PluginInstance instance;
        AudioEditor* editor = nullptr;
    };

TEST_F (SetupFixture, TheProductsSetupHasNoTipViewAndNoOverlay)
{
    auto* screen = editor->getMainScreen();
    EXPECT_EQ (findChild<TipView> (*screen), nullptr);
    // With the product's set-up the header controls sit directly on the screen, since no control
    // overlay exists.
    EXPECT_EQ (screen->getControlOverlay(), nullptr);
    EXPECT_EQ (screen->getMainMenu()->getButton()->getParentComponent(), screen);
    EXPECT_EQ (screen->getProductLink()->getParentComponent(), screen);
    EXPECT_EQ (screen->getHelpButton()->getParentComponent(), screen);
}

TEST_F (SetupFixture, ModeZeroMakesATipViewAtItsBounds)
{
    auto& screen = screenWith (instance, *editor,
                               [] (MainScreenSetup& s)
                               {
                                   // Mode 0 asks for a tip view; the bounds given here must come
                                   // back unchanged, in screen coordinates.
                                   s.tipViewMode = 0;
                                   s.tipViewBounds = { 10, 300, 200, 20 };
                               });
    auto* tipView = findChild<TipView> (screen);
    ASSERT_NE (tipView, nullptr);
    EXPECT_EQ (tipView->getBounds(), juce::Rectangle<int> (10, 300, 200, 20));
    for (const char* name : { "BACK_ELEMENT", "TEXT_ELEMENT", "LEFT_GRADIENT_ELEMENT", "RIGHT_GRADIENT_ELEMENT" })
        EXPECT_NE (tipView->findElement (ElementId (name)), nullptr) << name;
    // Both flags start true, the opposite of the expected values, so a read that writes nothing
    // would fail.
    bool self = true, children = true;
    tipView->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (SetupFixture, AnOverlayCarriesTheControlsAndLetsClicksThrough)
{
    auto& screen = screenWith (instance, *editor, [] (MainScreenSetup& s) { s.controlsOnOverlay = true; });
    auto* overlay = screen.getControlOverlay();
    ASSERT_NE (overlay, nullptr);
    // The overlay belongs to the editor, not to the screen, and covers the editor's full 500 x 335
    // area.
    EXPECT_EQ (overlay->getParentComponent(), editor);
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 500, 335));
    // The starting values are the opposite of those expected, so the checks below prove
    // getInterceptsMouseClicks wrote both.
    bool self = true, children = false;
    overlay->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    // The splash is shown first, so the check proves that showing it does not move the controls
    // off the overlay.
    screen.showSplash (ProductImages::splash());
    for (juce::Component* c : { (juce::Component*) screen.getMainMenu()->getButton(),
                                (juce::Component*) screen.getProductLink(), (juce::Component*) screen.getMakerLink(),
                                (juce::Component*) screen.getHelpButton() })
        EXPECT_EQ (c->getParentComponent(), overlay);
}

TEST_F (SetupFixture, CornerPlacementsTouchTheEditorsEdges)
{
    auto& screen = screenWith (instance, *editor,
                               [] (MainScreenSetup& s)
                               {
                                   // Placement 1 puts the product link in the bottom-left corner
                                   // and the maker link in the bottom-right, touching the editor's
                                   // edges.
                                   s.productLinkPlacement = 1;
                                   s.makerLinkPlacement = 1;
                               });
    const auto product = screen.getProductLink()->getBounds();
    const auto maker = screen.getMakerLink()->getBounds();
    EXPECT_EQ (product.getX(), 0);
    EXPECT_EQ (product.getBottom(), 335);
    EXPECT_EQ (maker.getRight(), 500);
    EXPECT_EQ (maker.getBottom(), 335);
    // A non-zero width rules out a degenerate maker link that would meet the right edge trivially.
    EXPECT_GT (maker.getWidth(), 0);
}

TEST_F (SetupFixture, TheMakerLinkExistsUnlessBothModesSayOtherwise)
{
    int decorated = 0;
    struct Case
    {
        int imageMode, decoratorMode;
        bool exists;
        int decorations;
    };
    // Each case holds image mode, decorator mode, whether the link exists, and how often the
    // decorator runs. The link disappears only when both modes are 1, and the decorator runs once
    // exactly when the decorator mode is 0.
    const Case cases[] = { { 0, 1, true, 0 }, { 1, 0, true, 1 }, { 0, 0, true, 1 }, { 1, 1, false, 0 } };
    for (const auto& c : cases)
    {
        // All screens in the loop share one counter, so it is reset before each screen is built.
        decorated = 0;
        auto& screen = screenWith (instance, *editor,
                                   [&] (MainScreenSetup& s)
                                   {
                                       s.makerLinkImageMode = c.imageMode;
                                       s.makerLinkDecoratorMode = c.decoratorMode;
                                       // The decorator counts its calls through a reference to the
                                       // local counter, which outlives every screen built in the
                                       // loop.
                                       s.makerLinkDecorator = [&decorated] (ClickControl&) { ++decorated; };
                                   });
        // The two modes are streamed so a failure names the case.
        EXPECT_EQ (screen.getMakerLink() != nullptr, c.exists) << c.imageMode << c.decoratorMode;
        EXPECT_EQ (decorated, c.decorations) << c.imageMode << c.decoratorMode;
    }
}

TEST_F (SetupFixture, WithoutAHelpButtonTheHelpScreenStillComes)
{
    // Help button mode 1 leaves no button, yet the splash must still appear when asked for.
    auto& screen = screenWith (instance, *editor, [] (MainScreenSetup& s) { s.helpButtonMode = 1; });
    screen.showSplash (ProductImages::splash());
    EXPECT_NE (screen.getSplash(), nullptr);
    EXPECT_EQ (screen.getHelpButton(), nullptr);
}

TEST_F (SetupFixture, ACustomHelpActionRunsOnThePress)
{
    int actions = 0;
    auto& screen = screenWith (instance, *editor,
                               [&actions] (MainScreenSetup& s)
                               {
                                   // Action mode 0 replaces the help button's action with the one
                                   // given here.
                                   s.helpButtonActionMode = 0;
                                   s.helpButtonAction = [&actions] { ++actions; };
                               });
    screen.showSplash (ProductImages::splash());
    screen.getHelpButton()->performClick ({});
    EXPECT_EQ (actions, 1);
    // Besides running the custom action once, the press hides the splash.
    EXPECT_FALSE (screen.getSplash()->isVisible());
}
} // namespace
} // namespace lullspan::test::MainScreenSetupTest
