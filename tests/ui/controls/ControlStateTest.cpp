/*
 * Checks how ReactiveControl and its MouseStateHandler turn synthetic pointer events into a mouse
 * state, seen here as 0 away, 1 over and 2 pressed, and into a ControlState. The tests also cover
 * how a child ControlElement borrows state and adapters from its parent control, and when
 * notifications, hooks and repaints fire. ProbeControl counts its mouse-state and control-state
 * notifications. send builds an event with eventAt and calls the matching handler, and runSteps
 * replays a table of events, checking both states and the running notification count after each
 * one. Each test puts the control in a StandInWindow first, since visibility, enablement and
 * modality all affect the outcome.
 */
#include "core/state/intbased/EnumState.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/mouse/MouseStateHandler.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullspan::ControlStateTest
{
namespace
{
namespace controlstate
{
// A stepping value with three positions.
enum class Step : int
{
    // Enumerators are 0, 1 and 2, so second is index 2, which later shows that any nonzero index
    // counts as on.
    off,
    first,
    second
};
} // namespace controlstate
} // namespace
} // namespace lullspan::ControlStateTest

namespace lullspan
{
// Tells EnumState that Step has three values. The specialization has to live in lullspan, beside
// the primary template.
template <>
struct EnumStateTraits<ControlStateTest::controlstate::Step> : EnumCountTraits<3>
{
};
} // namespace lullspan

namespace lullspan::ControlStateTest
{
namespace
{
using test::eventAt;
using StepState = EnumState<controlstate::Step>;

// A reactive control that counts what its handler and its state tell it.
class ProbeControl : public ReactiveControl
{
public:
    // Fixed 100 by 20 bounds: (50, 10) is inside, while (150, 10) and (50, 80) fall outside.
    explicit ProbeControl (const ServiceProvider& p, ValueAdapterCarrier carrier = {}) : ReactiveControl (p, carrier)
    {
        setBounds (0, 0, 100, 20);
    }

    // Counts the call, then forwards it so the base still recomputes the control state and runs
    // its hooks.
    void mouseStateChanged() override
    {
        ++mouseNotifications;
        ReactiveControl::mouseStateChanged();
    }

    // Counts each control-state change that actually reaches the control.
    void controlStateChanged() override
    {
        ++stateNotifications;
        ReactiveControl::controlStateChanged();
    }

    int mouseNotifications = 0;
    int stateNotifications = 0;
};

enum class Action
{
    enter,
    exit,
    down,
    drag,
    up
};

// Builds the event at `at` relative to the target and sends it through the handler method for that
// action.
void send (ControlElement& target, Action action, juce::Point<float> at, const juce::MouseInputSource& source)
{
    const auto e = eventAt (target, at, source);
    switch (action)
    {
        case Action::enter: target.mouseEnter (e); break;
        case Action::exit: target.mouseExit (e); break;
        case Action::down: target.mouseDown (e); break;
        case Action::drag: target.mouseDrag (e); break;
        case Action::up: target.mouseUp (e); break;
    }
}

// One row of a scripted interaction: the event to send, then the mouse state, control state and
// cumulative mouse notification count expected afterwards.
struct MouseStep
{
    const char* name;
    Action action;
    juce::Point<float> at;
    int mouseState;
    ControlState controlState;
    int notifications; // mouse-state notifications so far
};

// Checks run after every event, with the step name in any failure message, so the first wrong step
// is easy to spot.
void runSteps (ProbeControl& control, const juce::MouseInputSource& source, const std::vector<MouseStep>& steps)
{
    for (const auto& s : steps)
    {
        send (control, s.action, s.at, source);
        EXPECT_EQ (control.getMouseState(), s.mouseState) << s.name;
        EXPECT_EQ (control.getControlState(), s.controlState) << s.name;
        EXPECT_EQ (control.mouseNotifications, s.notifications) << s.name;
    }
}

const juce::Point<float> inside { 50.0f, 10.0f };
const juce::Point<float> outside { 150.0f, 10.0f };
const juce::Point<float> farOutside { 50.0f, 80.0f };

// Repeated enter, up and exit events keep the count steady, so notifications fire only on real
// changes. A drag further out stays at 0 and adds nothing, and the drag back in restores 2.
TEST (MouseStateHandler, PressDragOutAndBackRelease)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);

    // A pen source is hit-tested by the event's position.
    runSteps (control, test::penSource(),
              {
                  { "enter", Action::enter, inside, 1, ControlState::OVER, 1 },
                  { "enter again", Action::enter, inside, 1, ControlState::OVER, 1 },
                  { "press", Action::down, inside, 2, ControlState::DOWN, 2 },
                  { "drag inside", Action::drag, inside, 2, ControlState::DOWN, 2 },
                  { "drag out", Action::drag, outside, 0, ControlState::NORMAL, 3 },
                  { "drag further out", Action::drag, farOutside, 0, ControlState::NORMAL, 3 },
                  { "drag back", Action::drag, inside, 2, ControlState::DOWN, 4 },
                  { "release inside", Action::up, inside, 1, ControlState::OVER, 5 },
                  { "release again", Action::up, inside, 1, ControlState::OVER, 5 },
                  { "exit", Action::exit, outside, 0, ControlState::NORMAL, 6 },
                  { "exit again", Action::exit, outside, 0, ControlState::NORMAL, 6 },
              });
    // Each of the six mouse-state changes maps to a different control state, so the control hears
    // of six control-state changes too.
    EXPECT_EQ (control.stateNotifications, 6);
}

// A release outside drops straight from 2 to 0 without passing through OVER.
TEST (MouseStateHandler, ReleaseOutsideEndsWithoutOver)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);

    runSteps (control, test::penSource(),
              {
                  { "enter", Action::enter, inside, 1, ControlState::OVER, 1 },
                  { "press", Action::down, inside, 2, ControlState::DOWN, 2 },
                  { "release outside", Action::up, outside, 0, ControlState::NORMAL, 3 },
              });
}

TEST (MouseStateHandler, StayingOverWhileDraggingSkipsTheHitTest)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);
    // With stayOverWhileDragging set, dragging out keeps state 2 with no notification; only the
    // release outside drops to 0.
    control.getMouseStateHandler()->stayOverWhileDragging = true;

    runSteps (control, test::penSource(),
              {
                  { "enter", Action::enter, inside, 1, ControlState::OVER, 1 },
                  { "press", Action::down, inside, 2, ControlState::DOWN, 2 },
                  { "drag out", Action::drag, outside, 2, ControlState::DOWN, 2 },
                  { "release outside", Action::up, outside, 0, ControlState::NORMAL, 3 },
              });
}

// A mouse source is hit-tested at the real pointer position, which is over no component here. That
// is why a drag at an inside position gives 0, and the release after it changes nothing.
TEST (MouseStateHandler, MouseDragsAskWhereThePointerReallyIs)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);

    // The real pointer is over no component here, whatever the event says:
    // a mouse drag even at an inside position counts as outside.
    runSteps (control, test::mouseSource(),
              {
                  { "enter", Action::enter, inside, 1, ControlState::OVER, 1 },
                  { "press", Action::down, inside, 2, ControlState::DOWN, 2 },
                  { "drag", Action::drag, inside, 0, ControlState::NORMAL, 3 },
                  { "release", Action::up, inside, 0, ControlState::NORMAL, 3 },
              });
}

TEST (MouseStateHandler, ForcedStateReplacesTheComputedOne)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);
    // A forced state of 2 wins over every computed value, so the first enter moves from 0 to 2
    // (one notification) and exit changes nothing.
    control.getMouseStateHandler()->forcedState = 2;

    runSteps (control, test::penSource(),
              {
                  { "enter", Action::enter, inside, 2, ControlState::DOWN, 1 },
                  { "exit", Action::exit, outside, 2, ControlState::DOWN, 1 },
              });
}

// An invisible control ignores the enter completely, with no state and no notification, and a
// modal component elsewhere blocks it too.
TEST (MouseStateHandler, InvisibleOrModallyBlockedElementsAreNotOver)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    test::StandInWindow window;
    window.addAndMakeVisible (control);
    control.setVisible (false);
    send (control, Action::enter, inside, test::penSource());
    EXPECT_EQ (control.getMouseState(), 0);
    EXPECT_EQ (control.mouseNotifications, 0);

    control.setVisible (true);
    juce::Component modal;
    // false means the modal component does not take keyboard focus.
    modal.enterModalState (false);
    send (control, Action::enter, inside, test::penSource());
    EXPECT_EQ (control.getMouseState(), 0);

    // Once the modal state ends, the same enter event makes the control OVER.
    modal.exitModalState (0);
    send (control, Action::enter, inside, test::penSource());
    EXPECT_EQ (control.getMouseState(), 1);
}

//==============================================================================
TEST (ControlState, DisabledAncestorForcesDisabled)
{
    // Runs once with each reactWhenDisabled setting; the control's enablement comes from
    // outerPanel, two levels up.
    for (const bool reactWhenDisabled : { false, true })
    {
        SCOPED_TRACE (reactWhenDisabled ? "reacting when disabled" : "not reacting when disabled");
        ServiceProvider provider;
        test::StandInWindow outerPanel;
        juce::Component innerPanel;
        innerPanel.setBounds (outerPanel.getLocalBounds());
        ProbeControl control (provider);
        ControlElement label (provider);
        outerPanel.addAndMakeVisible (innerPanel);
        innerPanel.addAndMakeVisible (control);
        control.addAndMakeVisible (label);
        // Links the label to the control, so the label reports the control's state rather than its
        // own.
        label.setParentControl (&control);
        control.getMouseStateHandler()->reactWhenDisabled = reactWhenDisabled;

        send (control, Action::enter, inside, test::penSource());
        EXPECT_EQ (control.getControlState(), ControlState::OVER);
        EXPECT_EQ (label.getControlState(), ControlState::OVER);

        // Disabling an ancestor turns both the control and the label DISABLED at once, without any
        // pointer event.
        outerPanel.setEnabled (false);
        EXPECT_EQ (control.getControlState(), ControlState::DISABLED);
        EXPECT_EQ (label.getControlState(), ControlState::DISABLED);

        // The next event: the pointer counts only when the handler reacts.
        send (control, Action::enter, inside, test::penSource());
        // While disabled, a reacting handler still records the pointer as over (state 1); either
        // way the visible state stays DISABLED.
        EXPECT_EQ (control.getMouseState(), reactWhenDisabled ? 1 : 0);
        EXPECT_EQ (control.getControlState(), ControlState::DISABLED);

        outerPanel.setEnabled (true);
        // Re-enabling gives OVER straight away only when the handler kept mouse state 1; otherwise
        // the control shows NORMAL until the next enter.
        EXPECT_EQ (control.getControlState(), reactWhenDisabled ? ControlState::OVER : ControlState::NORMAL);
        send (control, Action::enter, inside, test::penSource());
        EXPECT_EQ (control.getControlState(), ControlState::OVER);
    }
}

// With onFollowsValue set, updateControlState turns the control ON at once from the value at index
// 2.
TEST (ControlState, ElementBorrowsFromItsParentControl)
{
    ServiceProvider provider;
    StepState value (controlstate::Step::second);
    ProbeControl control (provider, { &value, false });
    control.onFollowsValue = true;
    control.updateControlState();
    ControlElement label (provider);

    // Not yet in a control: the defaults.
    EXPECT_EQ (label.getControlState(), ControlState::NORMAL);
    EXPECT_EQ (label.getMouseState(), 0);
    EXPECT_FALSE (label.isOn());
    EXPECT_EQ (label.getValueAdapter(), nullptr);
    EXPECT_EQ (label.getParameterValueAdapter(), nullptr);

    int labelNotified = 0;
    label.onControlStateChange = [&] (ControlState) { ++labelNotified; };
    control.addAndMakeVisible (label);
    label.setParentControl (&control);
    // Attaching the parent changes the label's state from NORMAL to ON, so its hook runs exactly
    // once.
    EXPECT_EQ (labelNotified, 1);

    // Index 2, not only 1, is on.
    EXPECT_TRUE (control.isOn());
    EXPECT_TRUE (label.isOn());
    EXPECT_EQ (label.getControlState(), ControlState::ON);
    EXPECT_EQ (label.getValueAdapter(), &value);
    // With no adapter of its own, the label reports its parent's adapter for both the value and
    // the parameter accessor.
    EXPECT_EQ (label.getParameterValueAdapter(), &value);

    send (control, Action::enter, inside, test::penSource());
    send (control, Action::down, inside, test::penSource());
    // The label mirrors the parent's mouse state of 2, and with the value on that gives ON_DOWN.
    EXPECT_EQ (label.getMouseState(), 2);
    EXPECT_EQ (label.getControlState(), ControlState::ON_DOWN);

    // The element's own events go nowhere: it has no handler.
    send (label, Action::up, outside, test::penSource());
    // The label has no handler of its own, so its release changes nothing.
    EXPECT_EQ (label.getMouseState(), 2);
}

// The index goes 0, 1, 2, 1, 0, 2, so every case is a real change and the value hook runs five
// times. The state is ON only when onFollowsValue is set and the index is nonzero.
TEST (ControlState, OnStateFollowsTheValueOnlyWhenAsked)
{
    ServiceProvider provider;
    StepState value (controlstate::Step::off);
    ProbeControl control (provider, { &value, false });
    int hookCalls = 0;
    control.onValueChange = [&] (ValueAdapter&, StateUpdateContext) { ++hookCalls; };

    struct Case
    {
        bool follows;
        int index;
        ControlState expected;
    };
    // Each case changes the index, so the control hears of it.
    const Case cases[] = {
        { false, 1, ControlState::NORMAL }, { false, 2, ControlState::NORMAL }, { true, 1, ControlState::ON },
        { true, 0, ControlState::NORMAL },  { true, 2, ControlState::ON },
    };

    for (const auto& c : cases)
    {
        control.onFollowsValue = c.follows;
        value.setIndex (c.index, {});
        EXPECT_EQ (control.getControlState(), c.expected) << c.follows << " " << c.index;
        EXPECT_EQ (control.isOn(), c.expected == ControlState::ON);
    }
    EXPECT_EQ (hookCalls, 5);

    // isOnProvider decides isOn on its own, even with onFollowsValue cleared; updateControlState
    // applies the result.
    control.isOnProvider = [] { return true; };
    control.onFollowsValue = false;
    control.updateControlState();
    EXPECT_EQ (control.getControlState(), ControlState::ON);
}

TEST (ControlState, UnchangedStateDoesNotRepaint)
{
    ServiceProvider provider;
    ProbeControl control (provider);
    auto& repaints = test::countRepaints (control);
    int hookCalls = 0;
    control.onControlStateChange = [&] (ControlState) { ++hookCalls; };

    // Visits every ControlState, from 0 to controlStateCount - 1.
    for (int s = 0; s < controlStateCount; ++s)
    {
        const auto state = static_cast<ControlState> (s);
        // Calls whose two arguments are equal cause no repaint, no notification and no hook call.
        control.setControlState (state, state);
    }
    EXPECT_EQ (repaints.count, 0);
    EXPECT_EQ (control.stateNotifications, 0);
    EXPECT_EQ (hookCalls, 0);

    // Arguments that differ repaint once, run the hook once and store the first argument as the
    // new state.
    control.setControlState (ControlState::ON, ControlState::NORMAL);
    EXPECT_EQ (repaints.count, 1);
    EXPECT_EQ (hookCalls, 1);
    EXPECT_EQ (control.getControlState(), ControlState::ON);
}

// The mouse-state hook deletes the control. The control-state hook never runs afterwards, so
// nothing may touch the control once that hook returns. The test has no delete of its own because
// the hook already freed the control.
TEST (ControlState, MouseHookMayDeleteTheElement)
{
    ServiceProvider provider;
    auto* control = new ProbeControl (provider);
    int stateHookCalls = 0;
    control->onControlStateChange = [&] (ControlState) { ++stateHookCalls; };
    control->onMouseStateChange = [control] (int) { delete control; };

    send (*control, Action::enter, inside, test::penSource());
    EXPECT_EQ (stateHookCalls, 0);
}

TEST (ControlState, PlainElementsLeaveClicksToTheControl)
{
    ServiceProvider provider;
    test::StandInWindow panel ({ 0, 0, 200, 100 });
    ProbeControl control (provider);
    panel.addAndMakeVisible (control);
    ControlElement label (provider);
    control.addAndMakeVisible (label);
    label.setBounds (control.getLocalBounds());
    label.setParentControl (&control);

    // The label covers the whole control, yet hit-testing returns the control, because plain
    // elements do not take clicks themselves.
    EXPECT_EQ (panel.getComponentAt (50, 10), &control);

    // A hit shape narrows the control's clickable area; outside it the
    // click passes to what lies behind.
    auto shape = std::make_shared<juce::Path>();
    // Only the left 40 px of the 100 px control stay clickable; x = 50 falls through to the panel.
    shape->addRectangle (0.0f, 0.0f, 40.0f, 20.0f);
    control.setHitShape (shape);
    EXPECT_EQ (panel.getComponentAt (20, 10), &control);
    EXPECT_EQ (panel.getComponentAt (50, 10), &panel);

    // A shape of sub-path starts only does not restrict.
    auto starts = std::make_shared<juce::Path>();
    starts->startNewSubPath (1.0f, 1.0f);
    control.setHitShape (starts);
    // A path made only of a sub-path start has no area, so the control counts as fully clickable
    // again.
    EXPECT_EQ (panel.getComponentAt (50, 10), &control);
}
} // namespace
} // namespace lullspan::ControlStateTest
