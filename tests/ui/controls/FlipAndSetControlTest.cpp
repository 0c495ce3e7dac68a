/*
 * Checks FlipControl, which steps or toggles a shared integer state on each click, and SetControl,
 * which writes its own index into a shared state. FlipControl can wrap, step backwards or stop at
 * the ends or at an upper limit, and it disables itself when no further step is possible. It
 * enables itself again once the value moves back inside the range. The SetControl entries in a row
 * share the row's adapter, and each shows ON while the value equals its index, whether the value
 * changed through a click or from outside.
 */
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/HelperIntBasedState.h"
#include "ui/controls/FlipControl.h"
#include "ui/controls/SetControl.h"
#include "ui/layout/IndexRowControlLayout.h"

#include <gtest/gtest.h>

namespace lullspan::FlipAndSetControlTest
{
namespace
{
// Has no enumerators; it only types the states, whose values are indices: 0 to 10 for Eleven and 0
// to 4 for Five.
enum class Index
{
};
using Eleven = IntBasedState<Index, 11>;
using Five = IntBasedState<Index, 5>;

TEST (FlipControl, TogglesATwoValuedStateAndIsOnWhileItIsOne)
{
    ServiceProvider provider;
    BoolState power (false);
    FlipControl button (provider, { &power, false });
    EXPECT_EQ (button.getControlState(), ControlState::NORMAL);
    button.performClick ({});
    EXPECT_TRUE (power.getValue());
    EXPECT_EQ (button.getControlState(), ControlState::ON);
    button.performClick ({});
    EXPECT_FALSE (power.getValue());
    EXPECT_EQ (button.getControlState(), ControlState::NORMAL);

    // Built over a state that is on already: ON from the start.
    BoolState on (true);
    // The control starts ON when the state is already on at construction, without any click.
    FlipControl lit (provider, { &on, false });
    EXPECT_EQ (lit.getControlState(), ControlState::ON);
}

TEST (FlipControl, StepsThroughElevenValuesWrappingOrStoppingAtTheEnds)
{
    ServiceProvider provider;
    struct Case
    {
        const char* name;
        bool wrap, backwards;
        int start;
        int afterClick;
        bool enabledAfter;
    };
    // Stepping from 9 to 10, the last index, without wrapping leaves no further step, so the
    // button disables itself. Stepping backwards from 1 to 0 does the same.
    const Case cases[] = {
        { "wraps at the end", true, false, 10, 0, true },
        { "steps forward", true, false, 2, 3, true },
        { "wraps backwards", true, true, 0, 10, true },
        { "stops before the end", false, false, 9, 10, false },
        { "stops at the start backwards", false, true, 1, 0, false },
        { "inside the range", false, false, 3, 4, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Eleven fade (Index {});
        FlipControl button (provider, { &fade, false });
        button.wrap = c.wrap;
        button.backwards = c.backwards;
        fade.setIndex (c.start, {});
        ASSERT_TRUE (button.isEnabled());
        button.performClick ({});
        EXPECT_EQ (fade.getIndex(), c.afterClick);
        EXPECT_EQ (button.isEnabled(), c.enabledAfter);
        if (! c.enabledAfter)
        {
            // Disabled: it shows so and ignores clicks; stepping the value
            // back inside enables it again.
            EXPECT_EQ (button.getControlState(), ControlState::DISABLED);
            // A click while disabled leaves the index where it was.
            button.performClick ({});
            EXPECT_EQ (fade.getIndex(), c.afterClick);
            // Index 5 allows a step in either direction, so the button is enabled again.
            fade.setIndex (5, {});
            EXPECT_TRUE (button.isEnabled());
        }
    }

    // Limits narrow the range.
    Eleven fade (Index {});
    FlipControl limited (provider, { &fade, false });
    limited.wrap = false;
    limited.hasLimits = true;
    // With an upper limit of 4, index 3 is the last reachable one, just as 10 is for eleven
    // values. So the step from 2 to 3 disables the button.
    limited.upperLimit = 4;
    fade.setIndex (2, {});
    limited.performClick ({});
    EXPECT_EQ (fade.getIndex(), 3);
    EXPECT_FALSE (limited.isEnabled());
}

TEST (FlipControl, WithoutAnAdapterAClickDoesNothing)
{
    ServiceProvider provider;
    // With no adapter there is nothing to step: the button stays enabled and off.
    FlipControl button (provider, {});
    button.wrap = false;
    button.performClick ({});
    EXPECT_TRUE (button.isEnabled());
    EXPECT_FALSE (button.isOn());
}

TEST (SetControl, SelectorRowOfFiveFollowsClicksAndOutsideChanges)
{
    ServiceProvider provider;
    Five mode (Index {});
    // Entries are built with empty carriers, so they read and write the row's five-valued mode.
    CompositeControl row (provider, { &mode, false }, new IndexRowControlLayout (1, juce::Justification::centred));
    std::vector<SetControl*> entries;
    for (int i = 0; i < 5; ++i)
    {
        entries.push_back (new SetControl (provider, {}, i));
        entries.back()->setSize (30, 16);
        row.addElement (i, entries.back());
    }
    const auto onStates = [&]
    {
        std::vector<bool> on;
        for (auto* e : entries)
            on.push_back (e->getControlState() == ControlState::ON);
        return on;
    };
    // Index 0 at the start makes entry 0 the only one ON.
    EXPECT_EQ (onStates(), (std::vector<bool> { true, false, false, false, false }));

    entries[2]->performClick ({});
    EXPECT_EQ (mode.getIndex(), 2);
    EXPECT_EQ (onStates(), (std::vector<bool> { false, false, true, false, false }));

    // A change made outside the row moves the ON entry too.
    mode.setIndex (4, {});
    EXPECT_EQ (onStates(), (std::vector<bool> { false, false, false, false, true }));

    // Without any adapter an entry is never on and ignores clicks.
    SetControl lonely (provider, {}, 0);
    EXPECT_FALSE (lonely.isOn());
    // The click has no state to write to, and nothing is checked after it.
    lonely.performClick ({});
}
} // namespace
} // namespace lullspan::FlipAndSetControlTest
