/*
 * Tests ClickControl's click rules using synthetic pen events sent straight to the mouse handlers,
 * and checks blocking by disabled ancestors and deletion of a control from its own callback. It
 * then tests CompositeControl: elements found by index or by name, value and state changes passed
 * to every element, one style index spread across elements with different list counts, and a hit
 * shape that lets clicks outside it reach the component behind. Probe counts or logs the
 * notifications an element receives and forwards them to ControlElement.
 */
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/HelperIntBasedState.h"
#include "ui/controls/ClickControl.h"
#include "ui/support/EditorTestServices.h"
#include "ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lullspan::ClickControlTest
{
namespace
{
using juce::ModifierKeys;

enum class Act
{
    enter,
    down,
    drag,
    up,
    exit
};

// Sends pen events (hit-tested by position) to a control of 100 x 20.
void send (juce::Component& target, Act act, juce::Point<float> at, ModifierKeys mods = {})
{
    const auto e = test::eventAt (target, at, test::penSource(), mods);
    switch (act)
    {
        case Act::enter: target.mouseEnter (e); break;
        case Act::down: target.mouseDown (e); break;
        case Act::drag: target.mouseDrag (e); break;
        case Act::up: target.mouseUp (e); break;
        case Act::exit: target.mouseExit (e); break;
    }
}

class CountingClick : public ClickControl
{
public:
    // With bounds of 100 x 20, (50, 10) is inside and (150, 10) is outside.
    explicit CountingClick (const ServiceProvider& p) : ClickControl (p, {}) { setBounds (0, 0, 100, 20); }
    // Logs its call so the test can check that clicked runs before onClick.
    void clicked (ModifierKeys) override { order.push_back ("clicked"); }
    std::vector<std::string> order;
};

struct Step
{
    Act act;
    juce::Point<float> at;
};

// By default, a click needs the release to happen inside, and leaving and coming back still
// counts. With clickOnMouseDown the click fires on the press, and releasing outside does not undo
// it. Holding Control, Option and Command together blocks the click in both modes.
TEST (ClickControl, ClickRules)
{
    const juce::Point<float> in { 50.0f, 10.0f }, out { 150.0f, 10.0f };
    const ModifierKeys all (ModifierKeys::ctrlModifier | ModifierKeys::altModifier | ModifierKeys::commandModifier);
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool onDown;
        ModifierKeys mods;
        int clicks;
        int clicksAfterPress; // with clickOnMouseDown: counted right after the press
    };
    const Case cases[] = {
        { "release inside", { { Act::enter, in }, { Act::down, in }, { Act::up, in } }, false, {}, 1, 0 },
        { "release outside", { { Act::enter, in }, { Act::down, in }, { Act::drag, out }, { Act::up, out } }, false, {}, 0, 0 },
        { "out and back in", { { Act::enter, in }, { Act::down, in }, { Act::drag, out }, { Act::drag, in }, { Act::up, in } },
          false, {}, 1, 0 },
        { "on the press", { { Act::enter, in }, { Act::down, in }, { Act::up, in } }, true, {}, 1, 1 },
        { "on the press, released outside", { { Act::enter, in }, { Act::down, in }, { Act::drag, out }, { Act::up, out } },
          true, {}, 1, 1 },
        { "Control Option Command", { { Act::enter, in }, { Act::down, in }, { Act::up, in } }, false, all, 0, 0 },
        { "Control Option Command on the press", { { Act::enter, in }, { Act::down, in }, { Act::up, in } }, true, all, 0, 0 },
    };

    test::EditorTestServices services;
    test::StandInWindow window;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CountingClick control (services);
        window.addAndMakeVisible (control);
        control.clickOnMouseDown = c.onDown;
        int onClicks = 0;
        // Each click logs two entries, clicked and then onClick, which the size check below relies
        // on.
        control.onClick = [&] (ModifierKeys) { control.order.push_back ("onClick"), ++onClicks; };
        for (const auto& s : c.steps)
        {
            send (control, s.act, s.at, c.mods);
            if (s.act == Act::down)
            {
                // With clickOnMouseDown the count must already be final at this point, before any
                // drag or release.
                EXPECT_EQ (onClicks, c.clicksAfterPress);
            }
        }
        EXPECT_EQ (onClicks, c.clicks);
        EXPECT_EQ (static_cast<int> (control.order.size()), 2 * c.clicks);
        if (c.clicks > 0)
        {
            EXPECT_EQ (control.order[0], "clicked");
        }
    }
}

// A disabled parent must block performClick as well as mouse clicks, and the same call works again
// once the parent is enabled.
TEST (ClickControl, ADisabledAncestorStopsEveryClick)
{
    test::EditorTestServices services;
    test::StandInWindow window;
    juce::Component panel;
    panel.setBounds (0, 0, 200, 100);
    window.addAndMakeVisible (panel);
    CountingClick control (services);
    panel.addAndMakeVisible (control);
    int clicks = 0;
    control.setOnClick ([&] { ++clicks; });
    panel.setEnabled (false);
    control.performClick ({});
    send (control, Act::enter, { 5.0f, 5.0f });
    send (control, Act::down, { 5.0f, 5.0f });
    send (control, Act::up, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 0);
    EXPECT_TRUE (control.order.empty());
    panel.setEnabled (true);
    control.performClick ({});
    EXPECT_EQ (clicks, 1);
    panel.removeChildComponent (&control);
    window.removeChildComponent (&panel);
}

// The callback deletes its own control and then reads its capture. The test expects the capture to
// stay readable, so the callback being run must outlive the control that stored it.
TEST (ClickControl, AControlDeletedByItsClickCallbackIsLeftAlone)
{
    test::EditorTestServices services;
    test::StandInWindow window;
    auto* control = new CountingClick (services);
    window.addAndMakeVisible (control);
    std::string captured = "a capture that must stay readable";
    std::string seen;
    control->onClick = [control, captured, &seen] (ModifierKeys)
    {
        delete control;
        seen = captured;
    };
    send (*control, Act::enter, { 5.0f, 5.0f });
    send (*control, Act::down, { 5.0f, 5.0f });
    send (*control, Act::up, { 5.0f, 5.0f });
    EXPECT_EQ (seen, captured);
}

class Probe : public ControlElement
{
public:
    // The log is cleared after replaceLists so that notifications from construction are not
    // counted.
    explicit Probe (const ServiceProvider& p, int listCount = 1) : ControlElement (p)
    {
        replaceLists (AttributeListSet (static_cast<std::size_t> (listCount)));
        log.clear();
    }
    void valueChanged (ValueAdapter& a, StateUpdateContext c) override
    {
        ++values;
        ControlElement::valueChanged (a, c);
    }
    void controlStateChanged() override
    {
        ++states;
        ControlElement::controlStateChanged();
    }
    void styleIndexChanged() override { log.push_back ("index"); }
    void stylesChanged() override
    {
        log.push_back ("styles");
        ControlElement::stylesChanged();
    }
    int values = 0;
    int states = 0;
    std::vector<std::string> log;
};

// Indexed slots can have gaps: empty slots and slots past the end give nullptr, and the count is
// the highest index plus one, so 3 gives 4. A repeated name finds the later element, and all four
// elements become child components in the order they were added.
TEST (CompositeControl, ElementsByIndexWithGapsAndByName)
{
    ServiceProvider provider;
    CompositeControl control (provider, {});
    auto* third = new Probe (provider);
    control.addElement (3, third);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (control.findElement (i), nullptr) << i;
    EXPECT_EQ (control.findElement (4), nullptr);
    auto* first = new Probe (provider);
    control.addElement (1, first);
    EXPECT_EQ (control.findElement (1), first);
    EXPECT_EQ (control.findElement (3), third);
    EXPECT_EQ (control.getNumIndexedElements(), 4);

    // Same name twice: the later one is found, both are drawn.
    auto* a = new Probe (provider);
    auto* b = new Probe (provider);
    control.addElement ("LABEL", a);
    control.addElement (juce::Identifier ("LABEL"), b);
    EXPECT_EQ (control.findElement ("LABEL"), b);
    EXPECT_EQ (control.findElement ("OTHER"), nullptr);
    EXPECT_EQ (control.getNumChildComponents(), 4);
    EXPECT_EQ (a->getParentControl(), &control);
    EXPECT_EQ (control.getElements(), (std::vector<ControlElement*> { third, first, a, b }));
}

TEST (CompositeControl, ValueAndStateChangesReachEveryElement)
{
    ServiceProvider provider;
    BoolState value (false);
    CompositeControl control (provider, { &value, false });
    control.onFollowsValue = true;
    auto* first = new Probe (provider);
    auto* second = new Probe (provider);
    control.addElement (0, first);
    control.addElement (1, second);
    // Taken after the elements are added, so only the state change caused by setIndex is counted.
    const int statesBefore = first->states;

    // Each element's valueChanged runs once. Because onFollowsValue is set, index 1 makes the
    // control ON, and that state reaches each element as one more state change.
    value.setIndex (1, {});
    EXPECT_EQ (first->values, 1);
    EXPECT_EQ (second->values, 1);
    EXPECT_EQ (control.getControlState(), ControlState::ON);
    EXPECT_EQ (first->getControlState(), ControlState::ON);
    EXPECT_EQ (first->states, statesBefore + 1);
    EXPECT_EQ (second->getValueAdapter(), &value);
}

// Each element gets an index within its own list count; the numbers match index modulo that count:
// 5 gives 1, 2 and 0, and 3 gives 1 and 0. A changed element logs "index" and then "styles", and
// an element whose index stays the same logs nothing.
TEST (CompositeControl, SelectingAStyleIndexSelectsTheMatchingListInEveryElement)
{
    ServiceProvider provider;
    CompositeControl control (provider, {});
    control.replaceLists (AttributeListSet (6));
    auto* two = new Probe (provider, 2);
    auto* three = new Probe (provider, 3);
    auto* one = new Probe (provider, 1);
    control.addElement (0, two);
    control.addElement (1, three);
    control.addElement (2, one);

    control.setSelectedIndex (5);
    EXPECT_EQ (two->getSelectedIndex(), 1);
    EXPECT_EQ (three->getSelectedIndex(), 2);
    EXPECT_EQ (one->getSelectedIndex(), 0);
    EXPECT_EQ (two->log, (std::vector<std::string> { "index", "styles" }));
    EXPECT_TRUE (one->log.empty()); // unchanged: nothing runs

    control.setSelectedIndex (3);
    EXPECT_EQ (two->getSelectedIndex(), 1);
    EXPECT_EQ (two->log.size(), 2u);
    EXPECT_EQ (three->getSelectedIndex(), 0);
}

// Without a shape the whole bounds take clicks. With a 50 x 50 shape at (10, 10), the point (80,
// 80) falls through to behind.
TEST (ReactiveControlHitShape, ClicksOutsideTheShapePassToTheComponentBehind)
{
    ServiceProvider provider;
    juce::Component parent;
    parent.setBounds (0, 0, 200, 100);
    parent.setVisible (true);
    juce::Component behind;
    behind.setBounds (0, 0, 200, 100);
    parent.addAndMakeVisible (behind);
    CompositeControl control (provider, {});
    control.setBounds (0, 0, 100, 100);
    parent.addAndMakeVisible (control);

    EXPECT_EQ (parent.getComponentAt (80, 80), &control);
    auto shape = std::make_shared<juce::Path>();
    shape->addRectangle (10.0f, 10.0f, 50.0f, 50.0f);
    control.setHitShape (shape);
    EXPECT_EQ (parent.getComponentAt (20, 20), &control);
    EXPECT_EQ (parent.getComponentAt (80, 80), &behind);

    // A shape with only a start point restricts nothing.
    auto empty = std::make_shared<juce::Path>();
    empty->startNewSubPath (1.0f, 1.0f);
    control.setHitShape (empty);
    EXPECT_EQ (parent.getComponentAt (80, 80), &control);

    // A plain element inside the control does not take the click.
    auto* label = new Probe (provider);
    control.addElement (0, label);
    label->setBounds (0, 0, 100, 100);
    EXPECT_EQ (parent.getComponentAt (50, 50), &control);
    parent.removeAllChildren();
}
} // namespace
} // namespace lullspan::ClickControlTest
