#include "ui/menu/MenuTestServices.h"
#include "support/MessageLoopStep.h"

#include <gtest/gtest.h>

// Menu window tracking without a display: the look-and-feel's hooks are
// called as JUCE calls them for a new menu window, on plain components that
// stand in for the windows.

namespace lullspan::MenuWindowTrackingTest
{
namespace
{
// Every prepared window asks for the keyboard focus 100 ms later. The test
// lets those steps run after its windows are gone: they must leave them
// alone (and their timers are not left pending at exit).
struct MenuWindowTracking : ::testing::Test
{
    void TearDown() override
    {
        const auto end = juce::Time::getMillisecondCounter() + 150;
        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (2);
    }
};

struct Recorder : MenuWindowListener
{
    struct Call
    {
        juce::Component* window;
        bool opened, closed, visible;
    };
    void menuWindowChanged (juce::Component& w, bool opened, bool closed, bool visible) override
    {
        calls.push_back ({ &w, opened, closed, visible });
        if (action)
            action();
    }
    std::vector<Call> calls;
    std::function<void()> action;
};

juce::PopupMenu::Options targeting (juce::Component& target)
{
    return juce::PopupMenu::Options().withTargetComponent (&target);
}

TEST_F (MenuWindowTracking, TheTargetsCloseListenerFollowsItsWindow)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    const auto& id = lf.getSettings().menuCloseListenerId;
    juce::Component target;
    int shown = 0, closed = 0;
    target.getProperties().set (id, juce::var (new MenuCloseListener ([&] { ++shown; }, [&] { ++closed; })));

    EXPECT_TRUE (lf.shouldPopupMenuScaleWithTargetComponent (targeting (target)));
    ASSERT_NE (lf.getPendingCloseListener(), nullptr);
    auto window = std::make_unique<juce::Component>();
    lf.preparePopupMenuWindow (*window);
    EXPECT_EQ (lf.getPendingCloseListener(), nullptr);
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (closed, 0);
    EXPECT_EQ (lf.getWindowHandler().size(), 1);

    // A second window of the process (a sub-menu) is only tracked.
    juce::Component subMenu;
    lf.preparePopupMenuWindow (subMenu);
    EXPECT_EQ (shown, 1);

    window.reset();
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (lf.getWindowHandler().size(), 1);
}

TEST_F (MenuWindowTracking, PropertiesOfAnotherKindOrNoneLeaveNothingPending)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    const auto& id = lf.getSettings().menuCloseListenerId;
    juce::Component withListener, plain, otherKind;
    withListener.getProperties().set (id, juce::var (new MenuCloseListener ({}, {})));
    otherKind.getProperties().set (id, juce::var (new juce::DynamicObject()));

    lf.shouldPopupMenuScaleWithTargetComponent (targeting (withListener));
    lf.shouldPopupMenuScaleWithTargetComponent (targeting (plain)); // leaves it pending
    EXPECT_NE (lf.getPendingCloseListener(), nullptr);
    lf.shouldPopupMenuScaleWithTargetComponent (targeting (otherKind));
    EXPECT_EQ (lf.getPendingCloseListener(), nullptr);
    juce::Component window;
    lf.preparePopupMenuWindow (window);
    EXPECT_EQ (lf.getWindowHandler().size(), 1);
}

// The absorber's close releases the target's property, the only owner of
// the listener, from inside the listener's own callback.
TEST_F (MenuWindowTracking, AListenerReleasedInsideItsCallbackSurvivesTheCall)
{
    test::MenuTestServices services;
    auto& lf = *services.lookAndFeel;
    const auto& id = lf.getSettings().menuCloseListenerId;
    juce::Component target;
    int shown = 0, closed = 0;
    // Each function touches its captures after the release, which a call
    // on the released listener's own function object would not survive.
    target.getProperties().set (id, juce::var (new MenuCloseListener (
                                        [&] {
                                            target.getProperties().remove (id);
                                            ++shown;
                                        },
                                        [&] {
                                            target.getProperties().remove (id);
                                            ++closed;
                                        })));
    lf.shouldPopupMenuScaleWithTargetComponent (targeting (target));
    {
        juce::Component window;
        lf.preparePopupMenuWindow (window); // onShown drops the property: the pending reference keeps it
    }
    EXPECT_EQ (shown, 1);
    EXPECT_EQ (closed, 0); // released listeners say nothing

    target.getProperties().set (id, juce::var (new MenuCloseListener ({}, [&] {
                                        target.getProperties().remove (id); // the last reference
                                        ++closed;
                                    })));
    lf.shouldPopupMenuScaleWithTargetComponent (targeting (target));
    {
        juce::Component window;
        lf.preparePopupMenuWindow (window);
    } // clean under ASan
    EXPECT_EQ (closed, 1);
    EXPECT_FALSE (target.getProperties().contains (id));
}

TEST_F (MenuWindowTracking, TheHandlerTracksVisibilityAndTellsListeners)
{
    MenuWindowHandler handler;
    Recorder first, second;
    handler.addListener (&first);
    handler.addListener (&second);

    juce::Component a, b;
    a.setVisible (true);
    handler.add (&a);
    handler.add (&b);
    EXPECT_EQ (handler.getVisibleWindows(), (juce::Array<juce::Component*> { &a }));
    b.setVisible (true);
    a.setVisible (false);
    a.setVisible (true);
    EXPECT_EQ (handler.getVisibleWindows(), (juce::Array<juce::Component*> { &b, &a }));
    b.setVisible (false);
    EXPECT_EQ (handler.getVisibleWindows(), (juce::Array<juce::Component*> { &a }));
    ASSERT_EQ (first.calls.size(), 6u);
    EXPECT_TRUE (first.calls[0].opened && first.calls[0].visible);
    EXPECT_TRUE (first.calls[1].opened && ! first.calls[1].visible);
    EXPECT_EQ (second.calls.size(), first.calls.size());

    // A listener leaving inside its call does not make the next one miss it.
    first.action = [&] { handler.removeListener (&first); };
    handler.remove (&a);
    EXPECT_TRUE (second.calls.back().closed);
    EXPECT_EQ (second.calls.back().window, &a);
    EXPECT_TRUE (handler.getVisibleWindows().isEmpty());
    a.setVisible (false); // no longer listened to
    EXPECT_EQ (second.calls.back().window, &a);
    EXPECT_TRUE (second.calls.back().closed);
}

TEST_F (MenuWindowTracking, ADestroyedLookAndFeelLeavesItsWindowsAlone)
{
    juce::Component window;
    {
        test::MenuTestServices services;
        services.lookAndFeel->preparePopupMenuWindow (window);
        EXPECT_EQ (services.lookAndFeel->getWindowHandler().size(), 1);
    }
    window.setVisible (true); // reaches no freed listener (ASan)
    window.setBounds (0, 0, 10, 10);
}
} // namespace
} // namespace lullspan::MenuWindowTrackingTest
