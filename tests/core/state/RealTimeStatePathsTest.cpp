/*
 * Checks that value, gesture and notification paths make no heap allocations once listener storage
 * has grown, counting with AllocationCounter. bindToReceiver installs an ApplyingReceiver on each
 * state, and it sends every value, record or notification straight back through the node's direct
 * modifier, so dispatched changes land synchronously. Direct changes, value variants and nested
 * notifications are measured the same way. Creating a record is the one path expected to allocate.
 */
#include "StateTestSupport.h"

#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace lullspan::test::RealTimeStatePathsTest
{
namespace
{
enum class Slope : int
{
    gentle,
    medium,
    steep
};

// A dispatcher stand-in that applies every change at once, as the audio
// side's dispatcher does, without keeping anything.
struct ApplyingReceiver final : StateModelModificationReceiver
{
    void receiveModification (StateUpdateContext context, StateModelModifier& modifier,
                              std::shared_ptr<StateModelModification> record,
                              std::shared_ptr<StateModelModification>) override
    {
        // A null record is ignored, and the previous record is never used.
        if (record != nullptr)
            record->apply (modifier.getModel().getDirectModifier(), context);
    }

    void receiveValue (StateUpdateContext context, StateModelModifier& modifier,
                       const ModificationValueVariant& value) override
    {
        modifier.getModel().getDirectModifier().applyValue (value, context);
    }

    void receiveNotification (StateUpdateContext context, StateModelModifier& modifier) override
    {
        modifier.getModel().getDirectModifier().notify (context);
    }

    ZoneContext& getZoneContext() override { return LocalZoneContext::get(); }
};

void bindToReceiver (StateModel& node, const std::shared_ptr<ApplyingReceiver>& receiver)
{
    ModifierBinding binding;
    binding.receiver = receiver;
    // Without dirty marking and with the audio default kind, unset contexts reach listeners as
    // audio-kind changes.
    binding.marksDirty = false;
    node.installModifier (node.createModificationModifier (binding));
    node.setDefaultKind (StateUpdateContext::audioKind);
}
} // namespace
} // namespace lullspan::test::RealTimeStatePathsTest

namespace lullspan
{
// EnumState<Slope> needs these traits; the count of 3 covers gentle, medium and steep.
template <>
struct EnumStateTraits<test::RealTimeStatePathsTest::Slope> : EnumCountTraits<3>
{
};
} // namespace lullspan

namespace lullspan::test::RealTimeStatePathsTest
{
namespace
{
TEST (RealTimeStatePaths, ValueChangesThroughADispatcherAllocateNothing)
{
    auto receiver = std::make_shared<ApplyingReceiver>();
    FloatState mix (1.0f);
    EnumState<Slope> slope (Slope::gentle);
    BoolState power (true);
    bindToReceiver (mix, receiver);
    bindToReceiver (slope, receiver);
    bindToReceiver (power, receiver);

    float seen = 0.0f;
    auto listener = mix.createFunctionListener ([&seen, &mix] (StateUpdateContext) { seen = mix.getValue(); });

    // Make the listener lists reach their working size first.
    mix.setNormalised (0.1f, {});

    // Counting starts only after the warm-up set above.
    test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
    {
        mix.setNormalised (static_cast<float> (i) / 100.0f, StateUpdateContext (StateUpdateContext::hostParameterKind));
        // i % 3 cycles through the indices; the last pass, i = 99, gives 0, which is gentle, as
        // checked below.
        slope.setIndex (i % 3, {});
        power.setNormalised ((i % 2) == 0 ? 1.0f : 0.0f, {});
        mix.beginGesture();
        mix.endGesture();
    }
    EXPECT_EQ (counter.count(), 0u);
    // The listener runs synchronously inside each set, so seen holds the value from the last pass,
    // i = 99, set as 99 / 100.
    EXPECT_EQ (seen, 0.99f);
    EXPECT_EQ (slope.getValue(), Slope::gentle);

    // Records (for undo logs) are the allocating path, and are counted.
    test::AllocationCounter records;
    // With no argument, createModification snapshots the current value as a new record, and that
    // allocates.
    auto record = mix.getModifier().createModification();
    EXPECT_NE (record, nullptr);
    EXPECT_GT (records.count(), 0u);
}

TEST (RealTimeStatePaths, DirectChangesVariantsAndNestedNotificationsAllocateNothing)
{
    SimpleStateModel<float> level;
    int depth = 0;
    // The listener sets the same node again from inside its own call, nesting one notification
    // inside another.
    auto nested = level.createFunctionListener ([&] (StateUpdateContext)
                                                {
                                                    // Up to eight nested notifications of one node.
                                                    if (++depth < 8)
                                                        level.setValue (level.getValue() + 1.0f);
                                                });
    // This first run lets the nested-notification storage grow before anything is counted; depth
    // is then reset so the counted run nests again.
    level.setValue (1.0f);
    depth = 0;

    // The variant is built before counting starts, so its construction is not counted.
    const ModificationValueVariant value (0.5f);
    test::AllocationCounter counter;
    level.setValue (2.0f);
    StateUpdateContext context (StateUpdateContext::messageKind);
    level.getDirectModifier().applyValue (value, context);
    level.getDirectModifier().notify (context);
    EXPECT_EQ (counter.count(), 0u);
    // Each of the three counted calls starts the nesting again, so depth reaches at least 8.
    EXPECT_GE (depth, 8);
}
} // namespace
} // namespace lullspan::test::RealTimeStatePathsTest
