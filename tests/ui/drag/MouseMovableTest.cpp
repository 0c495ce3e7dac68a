/*
 * Drives a MouseMovable through a test mouse and a MouseDriver to check value setting, listener
 * notices, snap points, vertical, horizontal and both-axes drags, wheel steps, pointer
 * re-anchoring and the safe display area. MovableFixture owns the provider, the test mouse
 * registered in it, a 50 x 50 component at (400, 600) and the ProbeMovable under test, and the
 * driver sends events to that component and movable. ProbeMovable records its drag hooks and each
 * value that reaches onValueChanged, together with whether the change came from the user or the
 * wheel, while RecordingListener writes listener callbacks into a shared log. Steps that the drag
 * posts, such as putting the pointer back at the anchor, run only when test::pumpMessages is
 * called, so the tests pump before they look at them.
 */
#include "ui/drag/MouseMovableMouseListener.h"
#include "ui/support/TestMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lullspan::MouseMovableTest
{
namespace
{
using juce::ModifierKeys;

// Records its hooks.
class ProbeMovable : public MouseMovable
{
public:
    using MouseMovable::MouseMovable;

    std::vector<std::string> hooks;
    std::vector<float> changes;
    // Captured inside onValueChanged, because the tests show that isChangingByUser and
    // isChangingByWheel read false again once the change has returned.
    bool byUserDuringChange = false;
    bool byWheelDuringChange = false;

protected:
    void onDragStart() override { hooks.push_back ("start"); }
    void onDragEnd() override { hooks.push_back ("end"); }
    void onValueChanged (float v) override
    {
        changes.push_back (v);
        byUserDuringChange = isChangingByUser();
        byWheelDuringChange = isChangingByWheel();
    }
};

class RecordingListener : public MouseMovable::Listener
{
public:
    RecordingListener (std::string n, std::vector<std::string>& l) : name (std::move (n)), log (l) {}
    void dragStarted() override { log.push_back (name + " started"); }
    // Values are logged with three decimals, so 0.25 appears as "0.250".
    void valueChanged (float v) override { log.push_back (name + " " + juce::String (v, 3).toStdString()); }
    void dragEnded() override { log.push_back (name + " ended"); }
    void movableDeleted (MouseMovable*) override { log.push_back (name + " deleted"); }

    std::string name;
    std::vector<std::string>& log;
};

struct MovableFixture : ::testing::Test
{
    // A non-zero position makes local and global coordinates differ, and the pointer-restore and
    // safe-area tests depend on that difference.
    MovableFixture() { component.setBounds (400, 600, 50, 50); }

    // A press in the middle, then the first move up by one pixel, which
    // starts the drag with its anchor there.
    void startDrag (ModifierKeys mods = {})
    {
        driver.press ({ 25.0f, 25.0f }, mods);
        driver.dragTo ({ 25.0f, 24.0f }, mods);
    }

    ServiceProvider provider;
    // Members are built in declaration order, so the mouse is registered in the provider before
    // the movable is built from it.
    test::TestMouse& mouse = test::addTestMouse (provider);
    juce::Component component;
    std::unique_ptr<ProbeMovable> movable = std::make_unique<ProbeMovable> (provider, component);
    // Holds a raw pointer to the movable; tests that destroy the movable set driver.movable to
    // null first.
    test::MouseDriver driver { mouse, component, movable.get() };
};

TEST_F (MovableFixture, SetValueNotifiesOnlyRealChangesLastListenerFirst)
{
    std::vector<std::string> log;
    RecordingListener first ("first", log), second ("second", log);
    movable->addListener (&first);
    movable->addListener (&second);

    movable->setValue (0.25f);
    // The listener added last is told first.
    EXPECT_EQ (log, (std::vector<std::string> { "second 0.250", "first 0.250" }));
    EXPECT_EQ (movable->changes, (std::vector<float> { 0.25f }));

    log.clear();
    // Setting the same value again reaches neither the hook nor the listeners: changes has only
    // one more entry after this line, and it comes from setValueDirectly.
    movable->setValue (0.25f);
    movable->setValueDirectly (0.5f); // the hook runs, the listeners hear nothing
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (movable->changes, (std::vector<float> { 0.25f, 0.5f }));

    // A mapper sees every value before it is stored.
    struct Halve : ValueMapper
    {
        float map (float v) const override { return v / 2.0f; }
    };
    movable->setMapper (std::make_unique<Halve>());
    movable->setValue (0.8f);
    // 0.8 goes through the halving mapper and is stored as 0.4.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.4f);

    movable->removeListener (&first);
    movable->removeListener (&second);
}

TEST_F (MovableFixture, ListenersHearOfTheMovablesDestruction)
{
    std::vector<std::string> log;
    RecordingListener first ("first", log), second ("second", log);
    movable->addListener (&first);
    movable->addListener (&second);
    driver.movable = nullptr;
    movable.reset();
    // Destruction reaches listeners in the same last-added-first order as value changes.
    EXPECT_EQ (log, (std::vector<std::string> { "second deleted", "first deleted" }));
}

TEST (MouseMovableSnapPoints, NearestAndNeighbouringPoints)
{
    ServiceProvider provider;
    test::addTestMouse (provider);
    juce::Component component;
    MouseMovable movable (provider, component);
    // With no snap points, the value comes back unchanged in every direction.
    EXPECT_EQ (movable.findSnapPoint (1, 0.3f), 0.3f); // no points: the value itself

    movable.setSnapPoints ({ 1.0f, 0.0f, 0.5f });
    // Snap points are kept sorted, whatever order they are given in.
    EXPECT_EQ (movable.getSnapPoints(), (std::vector<float> { 0.0f, 0.5f, 1.0f }));

    struct Case
    {
        float value;
        float down, nearest, up;
    };
    // Down and up take the nearest point strictly below or above the value and fall back to the
    // first or last point when there is none, so 0.5 gives 0.0 down and 1.0 up, and 1.0 gives 1.0
    // up. Nearest splits ties upward, so 0.25 gives 0.5 and 0.75 gives 1.0.
    const Case cases[] = {
        { -0.2f, 0.0f, 0.0f, 0.5f }, { 0.0f, 0.0f, 0.0f, 0.5f },  { 0.2f, 0.0f, 0.0f, 0.5f },
        { 0.25f, 0.0f, 0.5f, 1.0f }, // a tie goes up
        { 0.3f, 0.0f, 0.5f, 1.0f },  { 0.5f, 0.0f, 0.5f, 1.0f },  { 0.7f, 0.0f, 0.5f, 1.0f },
        { 0.75f, 0.5f, 1.0f, 1.0f }, { 0.8f, 0.5f, 1.0f, 1.0f },  { 1.0f, 0.5f, 1.0f, 1.0f },
        { 1.3f, 0.5f, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (movable.findSnapPoint (-1, c.value), c.down);
        EXPECT_EQ (movable.findSnapPoint (0, c.value), c.nearest);
        EXPECT_EQ (movable.findSnapPoint (1, c.value), c.up);
    }
}

TEST_F (MovableFixture, TwoHundredPixelsUpGiveTheWholeRangeAndShiftATwentieth)
{
    startDrag();
    EXPECT_EQ (movable->hooks, (std::vector<std::string> { "start" }));
    EXPECT_TRUE (mouse.isCursorHidden());
    // startDrag anchors at y 24, so y -76 is 100 pixels up; that is half of the 200 pixels that
    // span the range, and 0 becomes 0.5.
    driver.dragTo ({ 25.0f, -76.0f });
    EXPECT_FLOAT_EQ (movable->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (movable->getIncrement(), 0.5f);
    // 300 pixels up would give 1.5, but the value stops at 1.
    driver.dragTo ({ 25.0f, -176.0f });
    EXPECT_FLOAT_EQ (movable->getValue(), 1.0f);
    driver.release ({ 25.0f, -176.0f });
    test::pumpMessages();

    // Shift held: the first move switches to fine mode (re-anchored), then
    // 200 pixels give a twentieth.
    movable->setValue (0.0f);
    // startDrag passes no modifiers here, so Shift reaches the listener only through the mouse's
    // real-time modifiers.
    mouse.realtime = ModifierKeys (ModifierKeys::leftButtonModifier | ModifierKeys::shiftModifier);
    startDrag();
    // Entering fine mode re-anchors the drag, so its first move leaves the value unchanged.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.0f);
    test::pumpMessages();
    EXPECT_TRUE (driver.movable->getMouseListener().isFine());
    driver.dragTo ({ 25.0f, -176.0f });
    // 200 pixels up from the new anchor at y 24 give 0.05, one twentieth of the range.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.05f);
}

TEST_F (MovableFixture, ReleasePutsThePointerBackWhereThePressWasAndShowsIt)
{
    component.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The global place of the press: local (25, 25) plus the component's position (400, 600).
    mouse.position = { 425.0f, 625.0f };
    startDrag();
    driver.dragTo ({ 25.0f, 0.0f });
    mouse.moves.clear();
    driver.release ({ 25.0f, 0.0f });
    // On release the pointer is first moved to (-1, -1) and then back to the global place of the
    // press.
    EXPECT_EQ (mouse.moves, (std::vector<juce::Point<float>> { { -1.0f, -1.0f }, { 425.0f, 625.0f } }));
    EXPECT_FALSE (mouse.isCursorHidden());
    // The cursor that was set before the drag is the one left on the component after it.
    EXPECT_EQ (component.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (movable->hooks, (std::vector<std::string> { "start", "end" }));
}

TEST_F (MovableFixture, ReachingAnEndPutsThePointerBackAndDraggingBackMovesAtOnce)
{
    struct Case
    {
        float start;
        float overshoot; // pixels beyond the end, upward positive
        float end;
        float back; // pixels back, upward positive
        float afterBack;
    };
    // First case: from 0.5, 150 pixels up would reach 1.25, so the value stops at 1. The pumped
    // step puts the pointer back at the anchor, so 10 pixels back down give 0.95 at once, with no
    // overshoot to undo. The second case is the same at the 0 end.
    const Case cases[] = { { 0.5f, 150.0f, 1.0f, -10.0f, 0.95f }, { 0.3f, -100.0f, 0.0f, 10.0f, 0.05f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        movable->setValue (c.start);
        startDrag();
        const juce::Point<float> anchor (25.0f, 24.0f);
        driver.dragTo ({ 25.0f, 24.0f - c.overshoot });
        EXPECT_EQ (movable->getValue(), c.end);
        mouse.moves.clear();
        test::pumpMessages();
        ASSERT_EQ (mouse.moves.size(), 1u);
        // The anchor in global coordinates, where the pumped step puts the pointer.
        EXPECT_EQ (mouse.moves[0], component.localPointToGlobal (anchor));
        driver.dragTo ({ 25.0f, 24.0f - c.back });
        EXPECT_NEAR (movable->getValue(), c.afterBack, 1e-6);
        driver.release ({ 25.0f, 0.0f });
    }
}

TEST_F (MovableFixture, EventsBeforeTheReanchoringAreDroppedUnlessTheMarkIsFarAhead)
{
    struct Case
    {
        juce::int64 markAheadOfEvents;
        bool used;
    };
    // From 0.5, 200 pixels up reach 1 and post a step, and the next move, 10 pixels below the
    // anchor, gives 0.95 only if it is used. With the step's clock 500 ahead of the event times,
    // that move counts as older than the re-anchoring and is dropped, so the value stays 1; at
    // 5000 ahead the move is used.
    for (const auto& c : { Case { 500, false }, Case { 5000, true } })
    {
        SCOPED_TRACE (c.markAheadOfEvents);
        movable->setValue (0.5f);
        startDrag();
        driver.dragTo ({ 25.0f, -176.0f });
        // The clock the step reads runs ahead of the event times (or the
        // wall clock stepped back after the step).
        mouse.now = driver.time + c.markAheadOfEvents;
        test::pumpMessages();
        driver.dragTo ({ 25.0f, 34.0f });
        EXPECT_EQ (movable->getValue() < 1.0f, c.used);
        driver.release ({ 25.0f, 0.0f });
        // Reset so that the next case starts with the mouse clock at zero.
        mouse.now = 0;
    }
}

TEST_F (MovableFixture, ControlOptionCommandPressIsIgnoredUntilTheNextPress)
{
    movable->setValue (0.5f);
    const ModifierKeys all (ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::commandModifier);
    startDrag (all);
    driver.dragTo ({ 25.0f, -50.0f }, all);
    // With Control, Option and Command all held, the press is ignored: the value does not change,
    // no hooks run and the cursor is never hidden.
    EXPECT_EQ (movable->getValue(), 0.5f);
    EXPECT_TRUE (movable->hooks.empty());
    EXPECT_TRUE (mouse.cursorVisibility.empty());
    EXPECT_TRUE (movable->getMouseListener().isIgnoring());

    driver.release ({ 25.0f, -50.0f }, all);
    // Ignoring lasts only until the release.
    EXPECT_FALSE (movable->getMouseListener().isIgnoring());
    EXPECT_TRUE (mouse.moves.empty());
    EXPECT_TRUE (movable->hooks.empty());

    startDrag();
    driver.dragTo ({ 25.0f, 14.0f });
    // 10 pixels up from the anchor give 0.5 + 10/200 = 0.55.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.55f);
}

TEST_F (MovableFixture, ControlClickAndDoubleClickRestoreTheResetValue)
{
    std::vector<std::string> log;
    RecordingListener listener ("l", log);
    movable->addListener (&listener);
    movable->setResetValue (0.643f);
    movable->setValue (0.1f);
    log.clear();

    driver.press ({ 25.0f, 25.0f }, ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (movable->getValue(), 0.643f);
    // A Control press resets the value without marking the change as the user's, and listeners
    // hear "started" before the new value.
    EXPECT_FALSE (movable->byUserDuringChange);
    EXPECT_EQ (log, (std::vector<std::string> { "l started", "l 0.643" }));
    driver.release ({ 25.0f, 25.0f });

    movable->setValue (0.1f);
    driver.doubleClick ({ 25.0f, 25.0f });
    EXPECT_FLOAT_EQ (movable->getValue(), 0.643f);
    // The double-click, unlike the Control press, marks the reset as the user's.
    EXPECT_TRUE (movable->byUserDuringChange);
    EXPECT_FALSE (movable->isChangingByUser());
    movable->removeListener (&listener);
}

TEST_F (MovableFixture, WheelStepsBySensitivityModifiersAndSnapPoints)
{
    struct Case
    {
        const char* name;
        float deltaY;
        ModifierKeys mods;
        bool reversed;
        bool snapAlways;
        float expected;
    };
    const ModifierKeys shift (ModifierKeys::shiftModifier), ctrl (ModifierKeys::ctrlModifier);
    // A plain delta of 0.2 steps by 0.005, Control multiplies that by five (0.025), Shift divides
    // it by twenty (0.00025), and Control wins when both are held. Reversed or negative deltas
    // step down, snapAlways moves to the next snap point instead, and a very large delta stops at
    // 1.
    const Case cases[] = {
        { "plain", 0.2f, {}, false, false, 0.505f },
        { "ctrl", 0.2f, ctrl, false, false, 0.525f },
        { "shift", 0.2f, shift, false, false, 0.50025f },
        { "ctrl and shift is coarse", 0.2f, ModifierKeys (ctrl.getRawFlags() | shift.getRawFlags()), false, false, 0.525f },
        { "reversed", 0.2f, {}, true, false, 0.495f },
        { "down", -0.2f, {}, false, false, 0.495f },
        { "snap up", 0.2f, {}, false, true, 1.0f },
        { "snap down", -0.2f, {}, false, true, 0.0f },
        { "past the end", 100.0f, {}, false, false, 1.0f },
    };
    movable->setSnapPoints ({ 0.0f, 0.5f, 1.0f });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Reset for each case, so every expectation is one step away from 0.5.
        movable->setValue (0.5f);
        movable->setSnapAlways (c.snapAlways);
        driver.wheel (c.deltaY, c.mods, c.reversed);
        EXPECT_NEAR (movable->getValue(), c.expected, 1e-6);
        EXPECT_TRUE (movable->byWheelDuringChange);
        EXPECT_FALSE (movable->isChangingByWheel());
    }

    movable->setSnapAlways (false);
    movable->setValue (0.5f);
    // With the wheel disabled, the event leaves the value as it is.
    movable->wheelEnabled = false;
    driver.wheel (0.2f);
    EXPECT_EQ (movable->getValue(), 0.5f);
}

TEST_F (MovableFixture, WheelDuringADragMovesTheDragOn)
{
    movable->setValue (0.5f);
    startDrag();
    driver.wheel (0.2f, ModifierKeys::leftButtonModifier);
    // The wheel adds 0.005 during the drag and carries the drag with it, so the next 10 pixels up
    // add 0.05 on top, giving 0.555.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.505f);
    driver.dragTo ({ 25.0f, 14.0f });
    EXPECT_FLOAT_EQ (movable->getValue(), 0.555f);
}

TEST_F (MovableFixture, BothAxesModeFollowsTheMovement)
{
    movable->dragMode = 2;
    movable->setValue (0.5f);
    startDrag();
    // The first move after the press is vertical, so the estimate starts out vertical.
    EXPECT_FALSE (movable->getMouseListener().isHorizontal());
    // Sideways: the estimate turns horizontal, the drag re-anchors.
    driver.dragTo ({ 35.0f, 24.0f });
    // The sideways move only switches the axis and re-anchors; it changes no value.
    EXPECT_EQ (movable->getValue(), 0.5f);
    test::pumpMessages();
    EXPECT_TRUE (movable->getMouseListener().isHorizontal());
    // The pointer was put back to the anchor: 10 pixels right of it.
    EXPECT_EQ (mouse.position, component.localPointToGlobal (juce::Point<float> (25.0f, 24.0f)));
    driver.dragTo ({ 35.0f, 24.0f });
    // 10 pixels right of the anchor add 10/200, giving 0.55.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.55f);

    // Up for long enough turns it back.
    float y = 24.0f;
    // Capped at 40 moves of 3 pixels, so the loop ends even if the estimate never turns back.
    for (int i = 0; i < 40 && movable->getMouseListener().isHorizontal(); ++i)
    {
        y -= 3.0f;
        driver.dragTo ({ 25.0f, y });
        test::pumpMessages();
    }
    EXPECT_FALSE (movable->getMouseListener().isHorizontal());
}

TEST_F (MovableFixture, HorizontalModeMeasuresRightward)
{
    movable->dragMode = 1;
    driver.press ({ 25.0f, 25.0f });
    driver.dragTo ({ 26.0f, 25.0f });
    driver.dragTo ({ 126.0f, 25.0f });
    // The anchor is at x 26, so x 126 is 100 pixels to the right: half the range.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.5f);
}

TEST_F (MovableFixture, AStepPendingWhenTheControlGoesDoesNothing)
{
    startDrag();
    driver.dragTo ({ 25.0f, -300.0f }); // reaches 1: a step is posted
    driver.movable = nullptr;
    // The movable is destroyed before the posted step runs, and the pumped step must leave the
    // pointer where it is.
    movable.reset();
    mouse.moves.clear();
    test::pumpMessages();
    EXPECT_TRUE (mouse.moves.empty());
}

TEST_F (MovableFixture, AStepPendingAfterTheReleaseDoesNotMoveThePointer)
{
    startDrag();
    driver.dragTo ({ 25.0f, -300.0f });
    // Once the button is released, the step that is still queued no longer moves the pointer.
    driver.release ({ 25.0f, -300.0f });
    mouse.moves.clear();
    test::pumpMessages();
    EXPECT_TRUE (mouse.moves.empty());
}

TEST_F (MovableFixture, WithoutADisplayThePointerIsNeverMoved)
{
    mouse.displays.clear();
    movable->setValue (0.5f);
    startDrag();
    // With no displays, the safe area is made wider than 2^20 pixels, so the drag never has to put
    // the pointer back.
    EXPECT_GT (movable->getMouseListener().getSafeArea().getWidth(), 1 << 20);
    driver.dragTo ({ 25.0f, -300.0f });
    EXPECT_EQ (movable->getValue(), 1.0f);
    test::pumpMessages();
    // The measurement restarts where the pointer is.
    driver.dragTo ({ 25.0f, -290.0f });
    // The pumped step re-anchors at the pointer's current place, y -300, so 10 pixels down from
    // there give 1 - 0.05 = 0.95.
    EXPECT_FLOAT_EQ (movable->getValue(), 0.95f);
    driver.release ({ 25.0f, -290.0f });
    EXPECT_TRUE (mouse.moves.empty());
}

TEST_F (MovableFixture, SafeAreaIsTheDisplayUnderThePressOrTheNearestOne)
{
    mouse.displays = { { 0, 0, 1000, 800 }, { 1000, 0, 1000, 800 }, { 3000, 0, 10, 10 } };
    struct Case
    {
        juce::Point<float> press;
        juce::Rectangle<int> safe;
    };
    // The safe area is the display inset by 10 pixels on each side. A display too small for the
    // inset gets zero size at its inset origin. A press outside every display uses the nearest
    // one, and on a tie the display listed later wins.
    const Case cases[] = {
        { { 1500.0f, 400.0f }, { 1010, 10, 980, 780 } },
        { { 500.0f, 900.0f }, { 10, 10, 980, 780 } },
        { { 3100.0f, 5.0f }, { 3010, 10, 0, 0 } },  // too small: no size
        { { 1000.0f, 2000.0f }, { 1010, 10, 980, 780 } }, // equally near: the later
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.press.toString());
        // The press points are global, so they are turned into the component's local coordinates.
        const auto local = c.press - component.getPosition().toFloat();
        driver.press (local);
        EXPECT_EQ (movable->getMouseListener().getSafeArea(), c.safe);
        driver.release (local);
    }
}
} // namespace
} // namespace lullspan::MouseMovableTest
