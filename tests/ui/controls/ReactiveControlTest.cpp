/*
 * Checks ReactiveControl's handling of value adapters, hooks and tips. On construction the control
 * empties the carrier it is given, and it deletes the adapter only when the carrier marked it
 * owned. A control with no adapter uses its parent control's adapter. A value change that deletes
 * the control from the control-state hook must not then run the value hook. The tip client is
 * created on the first setTipText and reused for later tips.
 */
#include "core/state/intbased/BoolState.h"
#include "ui/controls/ReactiveControl.h"
#include "ui/controls/TipClient.h"
#include "ui/support/EditorTestServices.h"

#include <gtest/gtest.h>

namespace lullspan::ReactiveControlTest
{
namespace
{
// A two-valued state that says when it is destroyed.
class WatchedState : public BoolState
{
public:
    explicit WatchedState (bool& destroyedFlag) : BoolState (false), destroyed (destroyedFlag) {}
    ~WatchedState() override { destroyed = true; }

private:
    bool& destroyed;
};

// Each pass uses a fresh WatchedState, so `destroyed` tells whether the control's destructor
// deleted it.
TEST (ReactiveControl, TakesTheCarrierOverAndDeletesOnlyAnOwnedAdapter)
{
    ServiceProvider provider;
    for (const bool owned : { true, false })
    {
        bool destroyed = false;
        auto* state = new WatchedState (destroyed);
        ValueAdapterCarrier carrier { state, owned };
        {
            ReactiveControl control (provider, carrier);
            // After construction the carrier is empty and no longer owning, so it can't be used to
            // reach the adapter.
            EXPECT_EQ (carrier.adapter, nullptr);
            EXPECT_FALSE (carrier.owned);
            EXPECT_EQ (control.getValueAdapter(), state);
        }
        EXPECT_EQ (destroyed, owned);
        // An unowned state outlives the control; changing it afterwards must reach no listener,
        // and the test then deletes it itself.
        if (! owned)
        {
            // The control's listener left with the control: changes reach nobody.
            state->setIndex (1, {});
            delete state;
        }
    }
}

TEST (ReactiveControl, ChildControlWithoutAdapterUsesItsParents)
{
    ServiceProvider provider;
    BoolState value (true);
    ReactiveControl outer (provider, { &value, false });
    ReactiveControl inner (provider, {});
    // Only setParentControl supplies the borrowed adapter; adding inner as a child component shows
    // the relation in the component tree.
    outer.addChildComponent (inner);
    inner.setParentControl (&outer);
    EXPECT_EQ (inner.getValueAdapter(), &value);

    BoolState own (false);
    ReactiveControl innerWithOwn (provider, { &own, false });
    innerWithOwn.setParentControl (&outer);
    // An adapter of the control's own takes precedence over the parent's.
    EXPECT_EQ (innerWithOwn.getValueAdapter(), &own);
}

TEST (ReactiveControl, ValueChangeHookIsSkippedWhenTheControlWentAway)
{
    ServiceProvider provider;
    BoolState value (false);
    auto* control = new ReactiveControl (provider, { &value, false });
    control->onFollowsValue = true;

    int valueHookCalls = 0;
    control->onValueChange = [&] (ValueAdapter&, StateUpdateContext) { ++valueHookCalls; };
    value.setIndex (1, {});
    EXPECT_EQ (valueHookCalls, 1);
    EXPECT_EQ (control->getControlState(), ControlState::ON);

    // The state change (on to off) runs the state hook, which deletes the
    // control: the value hook must not run on the deleted control.
    control->onControlStateChange = [control] (ControlState) { delete control; };
    // From on to off, the state hook runs first and deletes the control, so the value hook count
    // stays at 1.
    value.setIndex (0, {});
    EXPECT_EQ (valueHookCalls, 1);
}

TEST (ReactiveControl, TipClientIsCreatedOnTheFirstTip)
{
    test::EditorTestServices services;
    ReactiveControl control (services, {});
    EXPECT_EQ (control.getTipClient(), nullptr);

    control.setTipText ("Mix");
    auto* client = control.getTipClient();
    ASSERT_NE (client, nullptr);
    EXPECT_EQ (client->getTipText(), "Mix");

    control.setTipText ("Loop Length");
    // The same client object is reused and only its text changes.
    EXPECT_EQ (control.getTipClient(), client);
    EXPECT_EQ (client->getTipText(), "Loop Length");
}
} // namespace
} // namespace lullspan::ReactiveControlTest
