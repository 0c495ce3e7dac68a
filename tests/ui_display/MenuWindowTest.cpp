/*
 * Drives real JUCE popup menus on an X display and checks what this project's look-and-feel and
 * click absorber make of them. The fixture registers a StylesCache, a BwLookAndFeel and a
 * PopupCloseClickAbsorber in the provider's Editor domain, and puts a desktop editor with a
 * counting button, an opener and the hidden absorber on screen. Each test opens a menu
 * asynchronously, pumps the system message queue so that JUCE builds and shows its window, and
 * reads the open windows back through the look-and-feel's window handler. Clicks go through
 * xdotool, so they arrive as real X events, and each click is followed by a pump so its effects
 * can be asserted.
 */
#include "ui/menu/BwLookAndFeel.h"
#include "ui/menu/CallbackPopupMenu.h"
#include "ui/menu/MenuHeaderItem.h"
#include "ui/menu/PopupCloseClickAbsorber.h"
#include "ui/style/StylesCache.h"
#include "support/MessageLoopStep.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <X11/Xlib.h>

// Real popup-menu windows on an X display: what the look-and-feel learns of
// them, and the click absorber with clicks made by the X test extension
// (xdotool). Run by the test script under Xvfb; skipped without a display.

namespace lullspan::MenuWindowTest
{
namespace
{
using test::xdotool;

// Runs the system message loop until the deadline, sleeping 2 ms whenever no message is waiting,
// so the wait does not spin the CPU.
void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

// Moves the pointer and presses button 1 in one xdotool call, then pumps 250 ms so the press and
// release are handled. It returns only whether xdotool succeeded.
bool clickAt (juce::Point<int> screen)
{
    const bool ok = xdotool ({ "mousemove", juce::String (screen.x), juce::String (screen.y), "click", "1" });
    pump (250);
    return ok;
}

// Counts the presses that reach it.
struct CountingButton : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

// Records what the window handler tells.
struct RecordingWindowListener : MenuWindowListener
{
    // The open and close flags are counted separately, so a call that sets neither one leaves both
    // counts unchanged. The last flag is ignored.
    void menuWindowChanged (juce::Component&, bool opened, bool closed, bool) override
    {
        openings += opened ? 1 : 0;
        closings += closed ? 1 : 0;
    }
    int openings = 0, closings = 0;
};

// An editor window on the desktop: a counting button beneath, the control
// that opens menus, the absorber over both; the services menus look up.
struct MenuWindowFixture : ::testing::Test
{
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "no X display; the test script runs this under xvfb-run";
        if (! xdotool ({ "version" }))
            GTEST_SKIP() << "xdotool is not installed";
        // A plug-in leaves X errors to its host, which keeps them from ending
        // the process (JUCE asks for window properties a bare server may lack).
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });

        // The provider owns all three services. The fixture keeps raw pointers, which are valid
        // only until closeLevel in TearDown.
        provider.addService (ServiceDomain::Editor, std::make_unique<StylesCache> (provider));
        lookAndFeel = &provider.addService (ServiceDomain::Editor, std::make_unique<BwLookAndFeel> (provider));
        absorber = &provider.addService (ServiceDomain::Editor, std::make_unique<PopupCloseClickAbsorber> (provider));

        editor = std::make_unique<juce::Component>();
        editor->setBounds (100, 100, 500, 335);
        editor->addToDesktop (0);
        editor->setVisible (true);
        beneath.setBounds (300, 150, 150, 100);
        editor->addAndMakeVisible (beneath);
        opener.setBounds (20, 20, 60, 30);
        editor->addAndMakeVisible (opener);
        // The absorber is added hidden. The tests expect it to show itself once a menu opens.
        editor->addChildComponent (*absorber);
        // An open menu closes itself when no window of the process has the
        // keyboard focus (a host's editor has it); Xvfb runs no window
        // manager that would give it.
        editor->setWantsKeyboardFocus (true);
        // Gives the window time to map before it is checked and focused. Keyboard focus can only
        // be grabbed once the window is showing.
        pump (300);
        ASSERT_TRUE (editor->isShowing());
        editor->grabKeyboardFocus();
        pump (100);
        ASSERT_TRUE (editor->hasKeyboardFocus (true));
    }

    void TearDown() override
    {
        // Open menus are closed first, so no menu window outlives the look-and-feel that
        // closeLevel destroys.
        juce::PopupMenu::dismissAllActiveMenus();
        pump (100);
        if (editor != nullptr)
        {
            // The editor does not own the absorber, so it is detached before closeLevel deletes
            // it. The null check covers a SetUp that skipped before the editor existed.
            editor->removeChildComponent (absorber);
            editor->removeFromDesktop();
        }
        provider.closeLevel (ServiceDomain::Editor);
        editor.reset();
    }

    juce::Point<int> onBeneath() const { return beneath.getScreenBounds().getCentre(); }

    juce::Component* openMenuWindow() const
    {
        // The last visible window is the one most recently opened, which is the one each test has
        // just opened.
        const auto& windows = lookAndFeel->getWindowHandler().getVisibleWindows();
        return windows.isEmpty() ? nullptr : windows.getLast();
    }

    ServiceProvider provider;
    BwLookAndFeel* lookAndFeel = nullptr;
    PopupCloseClickAbsorber* absorber = nullptr;
    std::unique_ptr<juce::Component> editor;
    CountingButton beneath;
    CountingButton opener;
};

TEST_F (MenuWindowFixture, TheCloseListenerHearsShowingAndClosingOnce)
{
    int shown = 0, closed = 0;
    // The close listener is attached to the target as a property under the look-and-feel's id. Its
    // first function counts showings and its second counts closings.
    opener.getProperties().set (lookAndFeel->getSettings().menuCloseListenerId,
                                juce::var (new MenuCloseListener ([&] { ++shown; }, [&] { ++closed; })));
    RecordingWindowListener windows;
    lookAndFeel->getWindowHandler().addListener (&windows);

    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addItem (1, "One");
    menu.addItem (2, "Two");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener));
    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (closed, 0);
    EXPECT_EQ (windows.openings, 1);
    EXPECT_EQ (lookAndFeel->getWindowHandler().getVisibleWindows().size(), 1);
    // Once the menu is shown, the look-and-feel no longer holds a close listener waiting for the
    // next window.
    EXPECT_EQ (lookAndFeel->getPendingCloseListener(), nullptr);
    // The window does not take keyboard focus at first. It asks for it only after a delay, which
    // the 250 ms pump covers.
    EXPECT_FALSE (window->getWantsKeyboardFocus());
    pump (250);
    EXPECT_TRUE (window->getWantsKeyboardFocus()); // after 100 ms

    juce::PopupMenu::dismissAllActiveMenus();
    pump (200);
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (windows.closings, 1);
    EXPECT_TRUE (lookAndFeel->getWindowHandler().getVisibleWindows().isEmpty());
    EXPECT_EQ (lookAndFeel->getWindowHandler().size(), 0);
}

TEST_F (MenuWindowFixture, AWindowClosedWithinTheDelayIsLeftAlone)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addItem (1, "One");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener));
    ASSERT_NE (openMenuWindow(), nullptr);
    juce::PopupMenu::dismissAllActiveMenus();
    // The menu is closed before the focus delay runs out, so the delayed step must find the window
    // gone and do nothing.
    pump (250); // the delayed focus step finds no window (clean under ASan)
    EXPECT_EQ (lookAndFeel->getWindowHandler().size(), 0);
}

TEST_F (MenuWindowFixture, TheLookAndFeelMayGoWhileAMenuIsOpen)
{
    auto own = std::make_unique<BwLookAndFeel> (provider);
    juce::PopupMenu menu;
    menu.setLookAndFeel (own.get());
    menu.addItem (1, "One");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener));
    const auto& windows = own->getWindowHandler().getVisibleWindows();
    ASSERT_EQ (windows.size(), 1);
    // A SafePointer becomes null when JUCE deletes the window, so it can be checked after the
    // look-and-feel is gone.
    juce::Component::SafePointer<juce::Component> window (windows.getFirst());
    own.reset(); // unregisters from the window, which stays
    pump (150);
    ASSERT_NE (window, nullptr);
    // The window repaints with its look-and-feel already destroyed, which must not reach the
    // deleted object.
    window->repaint();
    pump (50);
    juce::PopupMenu::dismissAllActiveMenus();
    pump (200);
    EXPECT_EQ (window, nullptr);
}

TEST_F (MenuWindowFixture, AnOutsideClickClosesTheMenuAndReachesNothingBeneath)
{
    int actions = 0, menuClosed = 0, closed = 0;
    CallbackPopupMenu menu (provider, StyleWrapper());
    menu.addItem ([&] { ++actions; }, "One");
    menu.addItem ([&] { ++actions; }, "Two");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener), [&] { ++menuClosed; },
                        [&] { ++closed; });
    pump (400);
    ASSERT_NE (openMenuWindow(), nullptr);
    EXPECT_TRUE (absorber->isVisible());
    EXPECT_TRUE (absorber->isMenuShown());
    // While a menu is open, the absorber covers the whole editor, so clicks outside the menu land
    // on it rather than on controls.
    EXPECT_EQ (absorber->getBounds(), editor->getLocalBounds());

    ASSERT_TRUE (clickAt (onBeneath()));
    pump (200);
    EXPECT_EQ (openMenuWindow(), nullptr);
    EXPECT_EQ (beneath.presses, 0);
    EXPECT_EQ (actions, 0);
    // The press and release on the layer close it and release the target's
    // close listener before JUCE closes the menu on that release: the
    // menu-closed function goes with the listener, uncalled.
    EXPECT_LE (menuClosed, 1);
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (absorber->isVisible());
    EXPECT_EQ (absorber->getTarget(), nullptr);
    EXPECT_FALSE (opener.getProperties().contains (lookAndFeel->getSettings().menuCloseListenerId));

    // With the absorber hidden again, the same click reaches the button beneath, and the close
    // function is not called a second time.
    ASSERT_TRUE (clickAt (onBeneath())); // the next click is the control's again
    EXPECT_EQ (beneath.presses, 1);
    EXPECT_EQ (closed, 1);
}

TEST_F (MenuWindowFixture, ChoosingAnItemClosesTheAbsorber)
{
    int first = 0, second = 0, closed = 0;
    CallbackPopupMenu menu (provider, StyleWrapper());
    menu.addItem ([&] { ++first; }, "One");
    menu.addItem ([&] { ++second; }, "Two");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener), {}, [&] { ++closed; });
    pump (400);
    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);

    // The second item: below the top spacer of 8 px and the first item of
    // 19 px.
    const auto area = window->getScreenBounds();
    // Adding 9 to the 27 px above the second row lands inside that 19 px row, below the spacer and
    // the first item.
    ASSERT_TRUE (clickAt ({ area.getCentreX(), area.getY() + 8 + 19 + 9 }));
    pump (200);
    EXPECT_EQ (first, 0);
    EXPECT_EQ (second, 1);
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (absorber->isVisible());
    EXPECT_EQ (beneath.presses, 0);
}

// An icon of eight state images, each a 10 x 12 block of one colour,
// placed right of the text and centred on it (the builder's name 34).
std::unique_ptr<juce::Drawable> blockIcon (juce::Colour colour)
{
    // All eight images are the same block of one colour, so whichever state the header draws shows
    // the same 10 × 12 pixels.
    auto icon = std::make_unique<juce::DrawableComposite>();
    for (int s = 0; s < 8; ++s)
    {
        auto block = std::make_unique<juce::DrawablePath>();
        juce::Path path;
        path.addRectangle (0.0f, 0.0f, 10.0f, 12.0f);
        block->setPath (path);
        block->setFill (colour);
        icon->addAndMakeVisible (block.release());
    }
    icon->setBoundingBox (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 12.0f));
    icon->setName ("34");
    return icon;
}

// Counts pixels in the area whose colour equals `colour` exactly. A 10 × 12 block drawn in a
// colour used nowhere else gives 120.
int pixelsOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;
    return count;
}

TEST_F (MenuWindowFixture, HeaderAndSpacerRowsTakeTheLookAndFeelsSizesAndShowTheirImages)
{
    const juce::Colour iconColour (0xffff00ff);
    CallbackPopupMenu menu (provider, StyleWrapper());
    juce::PopupMenu& rows = menu;
    // Headers are added through the juce::PopupMenu base, while items go through
    // CallbackPopupMenu's callback form.
    rows.addItem (makeMenuHeaderItem ("[]PRESET", false, blockIcon (iconColour)));
    menu.addItem ([] {}, "One"); // after the builder's leading spacer
    rows.addItem (makeMenuHeaderItem ("SCALING"));
    menu.addItem ([] {}, "Two");
    rows.addItem (makeMenuHeaderItem ("##3"));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&opener));
    pump (300);
    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);

    struct Expected
    {
        juce::String text;
        int height;
        bool header, ticked;
    };
    // Boxed header, leading spacer, item, plain header, item, spacer: the
    // heights the look-and-feel answers, nothing added.
    const Expected expected[] = { { "[]PRESET", 39, true, false }, { "##t", 8, true, true }, { "One", 19, false, false },
                                  { "SCALING", 29, true, false },  { "Two", 19, false, false }, { "##3", 3, true, false } };
    auto children = window->getChildren();
    // The rows are sorted by y so that row i matches expected[i] whatever order the window keeps
    // its children in.
    std::sort (children.begin(), children.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
    ASSERT_EQ (children.size(), (int) std::size (expected));

    int widest = 0, y = 0;
    for (int i = 0; i < children.size(); ++i)
    {
        const auto& e = expected[i];
        SCOPED_TRACE (e.text);
        auto* row = children[i];
        EXPECT_EQ (row->getY(), y);
        EXPECT_EQ (row->getHeight(), e.height);
        // The running y must equal each row's top, which proves the rows stack with no gaps.
        y += row->getHeight();
        auto* header = row->getNumChildComponents() > 0 ? dynamic_cast<MenuHeaderComponent*> (row->getChildComponent (0))
                                                        : nullptr;
        ASSERT_EQ (header != nullptr, e.header);
        if (header != nullptr)
        {
            EXPECT_EQ (header->getText(), e.text);
            ASSERT_NE (header->getItem(), nullptr);
            EXPECT_EQ (header->getItem()->isTicked, e.ticked);
            EXPECT_EQ (header->getBounds(), row->getLocalBounds());
        }
        int w = 0, h = 0;
        // The same size call made for each row: -1 for a header and 0 for an item. Window width
        // must be the widest answer, and height the sum of the row heights.
        lookAndFeel->getIdealPopupMenuItemSize (e.text, false, e.header ? -1 : 0, w, h);
        EXPECT_EQ (h, e.height);
        widest = juce::jmax (widest, w);
    }
    EXPECT_EQ (window->getWidth(), widest);
    EXPECT_EQ (window->getHeight(), y);

    // The boxed header's image lies in its row, right of its title; no
    // other row shows it.
    const auto picture = window->createComponentSnapshot (window->getLocalBounds());
    EXPECT_EQ (pixelsOf (picture, children[0]->getBounds(), iconColour), 10 * 12);
    // Everything below the first row must be free of the icon colour, so only the boxed header
    // draws the image.
    EXPECT_EQ (pixelsOf (picture, window->getLocalBounds().withTrimmedTop (children[0]->getBottom()), iconColour), 0);

    const auto dir = juce::File (LULLSPAN_SNAPSHOT_DIR).getChildFile ("ui_display");
    dir.createDirectory();
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto file = dir.getChildFile ("menu_rows@" + juce::String ((int) scale) + "x.png");
        // JUCE's FileOutputStream writes after any existing content, so the old snapshot is
        // deleted first to avoid appending to it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (
            window->createComponentSnapshot (window->getLocalBounds(), true, scale), out));
    }
}

TEST_F (MenuWindowFixture, ADeletedTargetIsReleasedAndOneClickClosesTheAbsorber)
{
    int actions = 0, closed = 0;
    auto target = std::make_unique<CountingButton>();
    target->setBounds (100, 20, 60, 30);
    editor->addAndMakeVisible (*target);
    {
        // The menu object goes out of scope at once. The shown menu and its callbacks must live on
        // without it.
        CallbackPopupMenu menu (provider, StyleWrapper());
        menu.addItem ([&] { ++actions; }, "One");
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (target.get()), {}, [&] { ++closed; });
    }
    pump (300);
    ASSERT_NE (openMenuWindow(), nullptr);
    target.reset(); // the menu stays open (JUCE compares two empty references)
    pump (300);
    // Deleting the target releases it from the absorber, but the menu stays open and `closed`
    // stays at 0.
    EXPECT_EQ (absorber->getTarget(), nullptr);
    EXPECT_EQ (closed, 0); // releasing the target does not close
    EXPECT_TRUE (absorber->isVisible());

    ASSERT_TRUE (clickAt (onBeneath()));
    pump (200);
    EXPECT_EQ (openMenuWindow(), nullptr);
    EXPECT_EQ (beneath.presses, 0);
    EXPECT_FALSE (absorber->isVisible());
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (actions, 0);
}

TEST_F (MenuWindowFixture, AnEmptyMenuOrNoTargetLeavesNothingAfterOneClick)
{
    struct Case
    {
        const char* what;
        bool empty;
        bool withTarget;
    };
    // An empty menu opens no window, yet the absorber still shows. With no target component, the
    // menu is placed by a screen area. Each case must end after one click.
    const Case cases[] = { { "empty menu", true, true }, { "no target", false, false }, { "empty, no target", true, false } };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.what);
        // The counter is reset for each case because the button beneath is shared by all cases and
        // the second click in each case presses it.
        beneath.presses = 0;
        int closed = 0;
        {
            CallbackPopupMenu menu (provider, StyleWrapper());
            if (! k.empty)
                menu.addItem ([] {}, "One");
            auto options = juce::PopupMenu::Options();
            if (k.withTarget)
                options = options.withTargetComponent (&opener);
            else
                options = options.withTargetScreenArea (opener.getScreenBounds());
            menu.showMenuAsync (options, {}, [&] { ++closed; });
        }
        pump (400);
        EXPECT_EQ (openMenuWindow() != nullptr, ! k.empty);
        EXPECT_TRUE (absorber->isVisible());

        ASSERT_TRUE (clickAt (onBeneath()));
        pump (200);
        EXPECT_EQ (openMenuWindow(), nullptr);
        EXPECT_EQ (beneath.presses, 0);
        EXPECT_FALSE (absorber->isVisible());
        EXPECT_EQ (closed, 1);

        ASSERT_TRUE (clickAt (onBeneath()));
        // After the first click closed everything, the second click reaches the button, and
        // `closed` stays at 1.
        EXPECT_EQ (beneath.presses, 1);
        EXPECT_EQ (closed, 1);
    }
}
} // namespace
} // namespace lullspan::MenuWindowTest
