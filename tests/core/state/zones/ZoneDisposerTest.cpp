/*
 * Checks where ActiveZoneDisposer and LocalZoneDisposer send what they are given. The local
 * disposer and an inactive one release objects at once. An active disposer with an attached
 * receiver instead sends a shared reference or text through its modifier, with audio kind,
 * notDirtyingFlag and acrossGenerationsFlag, and the object dies only when the receiver lets it
 * go. Further tests cover the direct modifier, clones, the type descriptor and the zone contexts'
 * fallbacks.
 */
#include "core/state/StateTestSupport.h"

#include "core/state/zones/ActiveZoneContext.h"
#include "core/state/zones/ActiveZoneDisposer.h"

#include <gtest/gtest.h>

namespace lullspan::test::ZoneDisposerTest
{
namespace
{
// Adds one to the caller's counter when destroyed, so tests can see when an object is released and
// that it happens only once.
struct Counted : Deletable
{
    explicit Counted (int& counter) : destroyed (counter) {}
    ~Counted() override { ++destroyed; }
    int& destroyed;
};

TEST (ZoneDisposer, InactiveAndLocalDisposersReleaseAtOnce)
{
    ActiveZoneDisposer inactive;
    Disposer* disposers[] = { &LocalZoneDisposer::get(), &inactive };

    for (auto* disposer : disposers)
    {
        int destroyed = 0;
        std::shared_ptr<void> shared = std::make_shared<Counted> (destroyed);
        disposer->dispose (shared);
        EXPECT_EQ (shared, nullptr);
        EXPECT_EQ (destroyed, 1);

        disposer->dispose (new Counted (destroyed));
        EXPECT_EQ (destroyed, 2);

        // A null pointer and an empty shared_ptr must be accepted and release nothing: destroyed
        // stays at 2.
        disposer->dispose (static_cast<Deletable*> (nullptr));
        std::shared_ptr<void> empty;
        disposer->dispose (empty);
        EXPECT_EQ (destroyed, 2);
    }
}

TEST (ZoneDisposer, AnActiveDisposerSendsTheReferenceThroughItsModifier)
{
    ActiveZoneDisposer disposer;
    // The receiver records each value the disposer's modifier sends.
    auto receiver = attachReceiver (disposer, false, StateUpdateContext::audioKind);
    disposer.setActive (true);

    int destroyed = 0;
    std::shared_ptr<void> shared = std::make_shared<Counted> (destroyed);
    const void* object = shared.get();
    disposer.dispose (shared);

    EXPECT_EQ (shared, nullptr);
    EXPECT_EQ (destroyed, 0);
    ASSERT_EQ (receiver->received.size(), 1u);
    const auto& r = receiver->received[0];
    EXPECT_EQ (r.path, "value");
    EXPECT_EQ (r.context.getKind(), StateUpdateContext::audioKind);
    EXPECT_TRUE (r.context.hasFlag (StateUpdateContext::notDirtyingFlag));
    EXPECT_TRUE (r.context.hasFlag (StateUpdateContext::acrossGenerationsFlag));
    EXPECT_EQ (r.value.index(), ModificationValueVariant::sharedAlternative);
    EXPECT_EQ (r.value.getShared().get(), object);

    receiver->received.clear();
    EXPECT_EQ (destroyed, 1);
}

TEST (ZoneDisposer, APlainPointerTravelsAsASharedReferenceAndIsDeletedOnce)
{
    ActiveZoneDisposer disposer;
    auto receiver = attachReceiver (disposer, false, StateUpdateContext::audioKind);
    // With applies set, the direct modifier also runs. It keeps shared values and does not delete
    // them, so the object is not destroyed twice.
    receiver->applies = true; // the sending side applies it too
    disposer.setActive (true);

    int destroyed = 0;
    // The raw pointer is wrapped in a shared reference before sending, so it is deleted once, when
    // the receiver clears its copy.
    disposer.dispose (new Counted (destroyed));
    ASSERT_EQ (receiver->received.size(), 1u);
    EXPECT_EQ (receiver->received[0].value.index(), ModificationValueVariant::sharedAlternative);
    EXPECT_EQ (destroyed, 0);

    receiver->received.clear();
    EXPECT_EQ (destroyed, 1);
}

TEST (ZoneDisposer, ATextTravelsWithItsCharactersAndLeavesNothingBehind)
{
    const juce::String original ("The tide turns slowly");
    const auto* characters = original.getCharPointer().getAddress();

    // Active: the caller's reference moves into the value sent, unchanged.
    ActiveZoneDisposer disposer;
    auto receiver = attachReceiver (disposer, false, StateUpdateContext::audioKind);
    disposer.setActive (true);
    juce::String text = original;
    disposer.dispose (text);
    EXPECT_TRUE (text.isEmpty());
    ASSERT_EQ (receiver->received.size(), 1u);
    const auto& r = receiver->received[0];
    EXPECT_EQ (r.value.index(), ModificationValueVariant::textAlternative);
    ASSERT_NE (r.value.getText(), nullptr);
    // The same address shows the sent value holds the caller's string, not a copy of its
    // characters.
    EXPECT_EQ (r.value.getText()->getCharPointer().getAddress(), characters);
    EXPECT_TRUE (r.context.hasFlag (StateUpdateContext::acrossGenerationsFlag));

    // Inactive and local: released at once.
    ActiveZoneDisposer inactive;
    for (Disposer* releasing : { static_cast<Disposer*> (&inactive), static_cast<Disposer*> (&LocalZoneDisposer::get()) })
    {
        juce::String other = original;
        releasing->dispose (other);
        EXPECT_TRUE (other.isEmpty());
    }
    // Releasing a copy drops only that reference, and original is untouched.
    EXPECT_EQ (original, "The tide turns slowly");
}

TEST (ZoneDisposer, AnActiveDisposerOutsideAnyDispatcherReleasesAtOnce)
{
    ActiveZoneDisposer disposer;
    disposer.setActive (true);
    int destroyed = 0;
    std::shared_ptr<void> shared = std::make_shared<Counted> (destroyed);
    // Active, but with no receiver attached, so the object is released at once.
    disposer.dispose (shared);
    EXPECT_EQ (destroyed, 1);
}

TEST (ZoneDisposer, TheDirectModifierDeletesAPointerValueAndKeepsSharedOnes)
{
    ActiveZoneDisposer disposer;
    int destroyed = 0;
    StateUpdateContext context;
    disposer.getDirectModifier().applyValue (ModificationValueVariant (new Counted (destroyed)), context);
    EXPECT_EQ (destroyed, 1);

    ModificationValueVariant shared (std::shared_ptr<void> (std::make_shared<Counted> (destroyed)));
    disposer.getDirectModifier().applyValue (shared, context);
    EXPECT_EQ (destroyed, 1);
    // The shared value survived applyValue and dies only when the variant lets go of it.
    shared.reset();
    EXPECT_EQ (destroyed, 2);
}

TEST (ZoneDisposer, ClonesKeepTheFlagAndTheDescriptorMakesInactiveOnes)
{
    ActiveZoneDisposer disposer;
    disposer.setActive (true);
    auto copy = disposer.clone();
    auto* copied = dynamic_cast<ActiveZoneDisposer*> (copy.get());
    ASSERT_NE (copied, nullptr);
    // The clone keeps the active flag, while the descriptor's create() below starts inactive.
    EXPECT_TRUE (copied->isActive());
    EXPECT_EQ (copied->getNodeIndex(), -1);

    const auto& descriptor = disposer.getTypeDescriptor();
    EXPECT_EQ (descriptor.getTypeName(), "ActiveZoneDisposerDescriptor");
    auto made = descriptor.create();
    ASSERT_NE (made, nullptr);
    EXPECT_FALSE (static_cast<ActiveZoneDisposer*> (made.get())->isActive());
}

TEST (ZoneDisposer, ZonesAnswerTheirKindAndDisposer)
{
    ActiveZoneDisposer disposer;
    ActiveZoneContext audio (StateUpdateContext::audioKind, &disposer);
    // For ActiveZoneContext, audioKind reads as 2.
    EXPECT_EQ (audio.getKind(), 2);
    EXPECT_EQ (&audio.getDisposer(), &disposer);

    ActiveZoneContext withoutDisposer (StateUpdateContext::messageKind, nullptr);
    // Without a disposer, the zone falls back to the LocalZoneDisposer singleton. The direct
    // modifier likewise runs in the local zone.
    EXPECT_EQ (&withoutDisposer.getDisposer(), &LocalZoneDisposer::get());
    EXPECT_EQ (&disposer.getDirectModifier().getZoneContext(), &LocalZoneContext::get());
}
} // namespace
} // namespace lullspan::test::ZoneDisposerTest
