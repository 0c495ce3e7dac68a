/*
 * Exercises the TwoCopies harness, where a message-thread PluginState and an audio-thread
 * PluginState are kept equal by posting each side's changes to the other's queue. A change is
 * applied at once in the copy where it is made and reaches the other copy only when that side
 * drains (drainAudio or drainUi); it must not come back as an echo, and settle drains both sides
 * until quiet. Loads replace the message copy at once and are posted to the audio copy as roots
 * carrying a generation, and updates of an older generation are dropped. The remaining tests cover
 * the dirty flag, disposal onto the UI-draining thread, acknowledgements, allocation-free audio
 * drains and shutdown order.
 */
#include "support/TwoCopyHarness.h"

#include "support/AllocationCounter.h"

#include "core/services/DestructionService.h"
#include "core/state/dispatch/UserModificationDispatcherEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace lullspan::test::TwoCopyTest
{
namespace
{
using Contexts = std::vector<StateUpdateContext>;

std::unique_ptr<StateListener> record (StateModel& node, Contexts& calls)
{
    // Appends each update context the node reports; calls is captured by reference, so the vector
    // must outlive the returned listener, which the tests hold while recording.
    return node.createFunctionListener ([&calls] (StateUpdateContext c) { calls.push_back (c); });
}

constexpr StateUpdateContext hostChange { StateUpdateContext::hostParameterKind };

// An object made on the message thread that records where it ends.
struct Tracked : Deletable
{
    // Holds references so the test can read the count and the destroying thread after the object
    // is gone.
    Tracked (std::atomic<int>& count, std::thread::id& thread) : destroyed (count), where (thread) {}
    ~Tracked() override
    {
        where = std::this_thread::get_id();
        ++destroyed;
    }

    std::atomic<int>& destroyed;
    std::thread::id& where;
};

//==============================================================================
TEST (TwoCopiesAttach, BothCopiesAreNumberedAlikeAndRoutedThroughTheirDispatchers)
{
    TwoCopies t;
    const auto& audioNodes = t.audioEnvironment->getTargetProvider();
    const auto& messageNodes = t.messageEnvironment->getTargetProvider();
    // Both copies have the same number of nodes: node 0 is each root state and node 1 its
    // metaData.
    ASSERT_EQ (audioNodes.getNodeCount(), messageNodes.getNodeCount());
    EXPECT_EQ (audioNodes.getNode (0), t.audioState);
    EXPECT_EQ (messageNodes.getNode (0), t.messageState);
    EXPECT_EQ (t.messageState->metaData.getNodeIndex(), 1);

    for (int i = 0; i < audioNodes.getNodeCount(); ++i)
    {
        SCOPED_TRACE (i);
        auto* a = audioNodes.getNode (i);
        auto* m = messageNodes.getNode (i);
        // Node i has index i in both copies and the same descriptor, so an update addressed by
        // index lands on the matching member on the other side.
        EXPECT_EQ (a->getNodeIndex(), i);
        EXPECT_EQ (m->getNodeIndex(), i);
        EXPECT_EQ (&a->getTypeDescriptor(), &m->getTypeDescriptor());
        // Audio-copy nodes default to audioKind and message-copy nodes to messageKind; an unset
        // context takes this kind.
        EXPECT_EQ (a->getDefaultKind(), StateUpdateContext::audioKind);
        EXPECT_EQ (m->getDefaultKind(), StateUpdateContext::messageKind);
        // getModifier differs from the direct modifier, so ordinary writes go through the
        // dispatcher that forwards them.
        EXPECT_NE (&a->getModifier(), &a->getDirectModifier());
        EXPECT_NE (&m->getModifier(), &m->getDirectModifier());
    }
}

TEST (TwoCopiesAttach, OnlyPersistentMembersMakeTheStateDirtyAndOnlyTheMetaDataCountsAcknowledgements)
{
    TwoCopies t;
    auto& m = *t.messageState;
    // Persistent leaves, including metaData's version, mark the state dirty; transient ones such
    // as mainVolume, the dirty flag itself and editorOpen do not.
    EXPECT_TRUE (m.mix.getModifier().marksDirty());
    EXPECT_TRUE (m.metaData.version.getModifier().marksDirty());
    EXPECT_FALSE (m.mainVolume.getModifier().marksDirty());
    EXPECT_FALSE (m.metaData.pluginStateDirty.getModifier().marksDirty());
    EXPECT_FALSE (m.metaData.editorOpen.getModifier().marksDirty());

    auto& a = *t.audioState;
    // The audio copy's dispatcher data sits on metaData and is shared by its requester; the
    // disposer, mix and the root carry none.
    auto* metaData = a.metaData.getModifier().getData();
    ASSERT_NE (dynamic_cast<AudioModificationDispatcher::Data*> (metaData), nullptr);
    EXPECT_EQ (a.metaData.requester.getModifier().getData(), metaData);
    EXPECT_EQ (a.metaData.disposer.getModifier().getData(), nullptr);
    EXPECT_EQ (a.mix.getModifier().getData(), nullptr);
    EXPECT_EQ (a.getModifier().getData(), nullptr);
}

//==============================================================================
TEST (TwoCopiesForwarding, AUserChangeIsAppliedOnceInEachCopyAndNeverEchoed)
{
    TwoCopies t;
    Contexts onMessage, onAudio;
    auto lm = record (t.messageState->mix, onMessage);
    auto la = record (t.audioState->mix, onAudio);

    t.messageState->mix.setNormalised (0.25f, {});
    EXPECT_EQ (t.messageState->mix.getValue(), 0.25f);
    // The audio copy stays at its default 1.0 until its queue is drained.
    EXPECT_EQ (t.audioState->mix.getValue(), 1.0f);
    ASSERT_EQ (onMessage.size(), 1u);
    EXPECT_EQ (onMessage[0].getKind(), StateUpdateContext::messageKind);
    EXPECT_TRUE (onAudio.empty());

    t.drainAudio();
    EXPECT_EQ (t.audioState->mix.getValue(), 0.25f);
    ASSERT_EQ (onAudio.size(), 1u);
    // The forwarded update keeps the originating messageKind, not the audio copy's default.
    EXPECT_EQ (onAudio[0].getKind(), StateUpdateContext::messageKind);

    // Settling must not bounce the change back: each listener still saw exactly one update and
    // nothing is left in the UI queue.
    t.settle();
    EXPECT_EQ (onMessage.size(), 1u);
    EXPECT_EQ (onAudio.size(), 1u);
    EXPECT_EQ (t.uiQueue->getPendingCount(), 0);
}

TEST (TwoCopiesForwarding, AudioSideChangesReachTheMessageCopyAndAreNotSentBack)
{
    struct Case
    {
        const char* name;
        StateUpdateContext context;
    };
    // The default-constructed context is unset and takes the audio copy's default kind.
    const Case cases[] = {
        { "host parameter", hostChange },
        { "audio side (default kind)", StateUpdateContext() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TwoCopies t;
        Contexts onMessage, onAudio;
        auto lm = record (t.messageState->mode, onMessage);
        auto la = record (t.audioState->mode, onAudio);

        t.audioState->mode.setIndex (2, c.context);
        EXPECT_EQ (t.audioState->mode.getIndex(), 2);
        EXPECT_EQ (t.messageState->mode.getIndex(), 0);

        t.drainUi();
        EXPECT_EQ (t.messageState->mode.getIndex(), 2);
        ASSERT_EQ (onMessage.size(), 1u);
        // The message listener sees the kind as resolved on the audio side: hostParameterKind
        // stays, and an unset kind becomes audioKind.
        EXPECT_EQ (onMessage[0].getKind(), t.audioState->mode.withDefaultKind (c.context).getKind());

        t.settle();
        EXPECT_EQ (onAudio.size(), 1u);
        EXPECT_EQ (onMessage.size(), 1u);
    }
}

TEST (TwoCopiesForwarding, TheDirtyFlagFollowsChangesOfPersistentValuesOnly)
{
    struct Case
    {
        const char* name;
        std::function<void (TwoCopies&)> change;
        bool dirty;
    };
    // Only the plain changes of the persistent mix, from the editor or from the host, make the
    // state dirty; notDirtyingFlag, a transient leaf, a load and a disposal leave it clean.
    const Case cases[] = {
        { "user change of a parameter", [] (TwoCopies& t) { t.messageState->mix.setNormalised (0.3f, {}); }, true },
        { "host automation of a parameter",
          [] (TwoCopies& t) { t.audioState->mix.setNormalised (0.3f, hostChange); },
          true },
        { "user change of the transient main volume",
          [] (TwoCopies& t) { t.messageState->mainVolume.setNormalised (0.3f, {}); },
          false },
        { "change marked as not dirtying",
          [] (TwoCopies& t)
          {
              t.messageState->mix.setNormalised (
                  0.3f, StateUpdateContext (StateUpdateContext::unsetKind, 0, StateUpdateContext::notDirtyingFlag));
          },
          false },
        { "editor opening",
          [] (TwoCopies& t)
          {
              t.messageState->metaData.editorOpen.setValue (
                  true, StateUpdateContext (StateUpdateContext::unsetKind, 0, StateUpdateContext::notDirtyingFlag));
          },
          false },
        { "load",
          [] (TwoCopies& t)
          {
              auto loaded = t.makeLoadedState();
              loaded->mix.setValue (0.3f);
              t.transmitTarget->transmit (loaded);
          },
          false },
        { "disposal on the audio side",
          [] (TwoCopies& t)
          {
              std::shared_ptr<void> object = std::make_shared<int> (1);
              t.audioState->metaData.disposer.dispose (object);
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TwoCopies t;
        int timesSet = 0;
        // Counts the dirty flag's non-load notifications: a dirtying case must set it exactly
        // once, and both copies must agree after settling.
        auto l = t.messageState->metaData.pluginStateDirty.createFunctionListener (
            [&timesSet] (StateUpdateContext context)
            {
                // A load informs every leaf, changed or not.
                if (context.getKind() != StateUpdateContext::loadKind)
                    ++timesSet;
            });
        c.change (t);
        t.settle();
        EXPECT_EQ (t.messageState->metaData.pluginStateDirty.getValue(), c.dirty);
        EXPECT_EQ (t.audioState->metaData.pluginStateDirty.getValue(), c.dirty);
        EXPECT_EQ (timesSet, c.dirty ? 1 : 0);
    }
}

//==============================================================================
TEST (TwoCopiesRoots, ALoadReplacesTheMessageCopyAtOnceAndTheAudioCopyOnItsDrain)
{
    TwoCopies t;
    // editorOpen is transient, so the load below must leave it true.
    t.messageState->metaData.editorOpen.setValue (true);
    t.settle();

    Contexts onMessage, onAudio;
    auto lm = record (t.messageState->mix, onMessage);
    auto la = record (t.audioState->mix, onAudio);

    auto loaded = t.makeLoadedState();
    loaded->mix.setValue (0.4f);
    loaded->mode.setIndex (2, {});
    loaded->metaData.programName.setValue ("Loaded");
    t.transmitTarget->transmit (loaded);

    // The message copy takes the load at once, during transmit.
    EXPECT_EQ (t.messageState->mix.getValue(), 0.4f);
    EXPECT_EQ (t.messageState->mode.getIndex(), 2);
    EXPECT_EQ (t.messageState->metaData.programName.getValue(), "Loaded");
    EXPECT_TRUE (t.messageState->metaData.editorOpen.getValue());
    ASSERT_EQ (onMessage.size(), 1u);
    // mix is notified once, with loadKind.
    EXPECT_EQ (onMessage[0].getKind(), StateUpdateContext::loadKind);
    EXPECT_EQ (t.audioState->mix.getValue(), 1.0f);
    // The message side moves to generation 1 while the audio side stays at 0 until it drains.
    EXPECT_EQ (t.messageUpdates->getContext().getGeneration(), 1);
    EXPECT_EQ (t.audioUpdates->getContext().getGeneration(), 0);

    t.drainAudio();
    EXPECT_EQ (t.audioState->mix.getValue(), 0.4f);
    EXPECT_EQ (t.audioState->mode.getIndex(), 2);
    EXPECT_EQ (t.audioState->metaData.programName.getValue(), "Loaded");
    ASSERT_EQ (onAudio.size(), 1u);
    EXPECT_EQ (onAudio[0].getKind(), StateUpdateContext::loadKind);
    EXPECT_EQ (t.audioUpdates->getContext().getGeneration(), 1);

    // Settling produces no further notifications on either copy.
    t.settle();
    EXPECT_EQ (onMessage.size(), 1u);
    EXPECT_EQ (onAudio.size(), 1u);
}

TEST (TwoCopiesRoots, UpdatesOfAnOlderGenerationAreDroppedUnlessTheRootsFilterKeepsThem)
{
    struct Case
    {
        const char* name;
        StateModelUpdateFactory::Filter filter;
        bool applied;
    };
    // A filter returns true to drop a stale update; its last argument is the node index.
    const Case cases[] = {
        { "no filter", {}, false },
        { "filter drops", [] (int, int, int) { return true; }, false },
        { "filter keeps the mix", nullptr, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TwoCopies t;
        const int mixIndex = t.messageState->mix.getNodeIndex();
        auto filter = c.filter;
        if (c.applied)
            filter = [mixIndex] (int, int, int index) { return index != mixIndex; };

        // Posted with the audio copy's generation 0 ...
        t.audioState->mix.setNormalised (0.2f, hostChange);
        // ... and performed after a root of generation 1 arrived.
        auto loaded = t.makeLoadedState();
        loaded->mix.setValue (0.7f);
        // The root carries generation 1, while the audio copy's pending host change was posted at
        // 0.
        t.directUpdates->postRoot (StateUpdateContext (StateUpdateContext::loadKind), loaded, 1,
                                   &StateModelUpdateFactory::copyRoot, filter);
        t.drainUi();
        // With no filter, or one that drops it, the stale 0.2 is discarded and the message copy
        // keeps the root's 0.7.
        EXPECT_EQ (t.messageState->mix.getValue(), c.applied ? 0.2f : 0.7f);

        t.drainAudio();
        // The root also reaches the audio copy and overwrites its own 0.2.
        EXPECT_EQ (t.audioState->mix.getValue(), 0.7f);
    }
}

TEST (TwoCopiesRoots, ARootOfAnOlderGenerationIsDroppedAndAnEqualOneAppliedAgain)
{
    TwoCopies t;
    // After this load both sides are at generation 1 with mix 0.6.
    auto first = t.makeLoadedState();
    first->mix.setValue (0.6f);
    t.transmitTarget->transmit (first);
    t.settle();

    const struct
    {
        int generation;
        float mix;
        float expected;
    } cases[] = { { 0, 0.1f, 0.6f }, { 1, 0.2f, 0.2f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.generation);
        auto root = t.makeLoadedState();
        root->mix.setValue (c.mix);
        t.directUpdates->postRoot (StateUpdateContext (StateUpdateContext::loadKind), root, c.generation);
        t.settle();
        EXPECT_EQ (t.messageState->mix.getValue(), c.expected);
        EXPECT_EQ (t.audioState->mix.getValue(), c.expected);
    }
}

TEST (TwoCopiesRoots, LoadsPiledBehindAHeldUpAudioThreadEndInTheNewestWithoutAllocatingThere)
{
    // The audio thread drains nothing while the message thread loads state
    // after state (a host restoring a session while its device is stalled);
    // between the loads the user moves the volume, which loads leave alone,
    // and the mix, which the next load replaces.
    for (const int loads : { 1, 2, 16, 100 })
    {
        SCOPED_TRACE (loads);
        TwoCopies t;
        t.transmitTarget->transmit (t.makeLoadedState()); // first notifications of every node
        t.settle();
        Contexts messageLoads, audioLoads;
        auto lm = record (t.messageState->metaData.programName, messageLoads);
        auto la = record (t.audioState->metaData.programName, audioLoads);
        audioLoads.reserve (static_cast<size_t> (loads)); // the recording itself must not allocate

        // For 1, 2, 16 and 100 loads, the user's edits follow load 0, 1, 8 and 50.
        const int volumeAt = loads / 2;
        for (int i = 0; i < loads; ++i)
        {
            auto loaded = t.makeLoadedState();
            loaded->mix.setValue (0.005f * static_cast<float> (i));
            loaded->metaData.programName.setValue ("Load " + juce::String (i));
            t.transmitTarget->transmit (std::move (loaded));
            EXPECT_EQ (t.messageState->metaData.programName.getValue(), "Load " + juce::String (i));
            if (i == volumeAt)
            {
                t.messageState->mainVolume.setNormalised (0.3f, {});
                t.messageState->mix.setNormalised (0.9f, {});
            }
        }
        // The message copy was notified once per load.
        EXPECT_EQ (static_cast<int> (messageLoads.size()), loads);

        {
            // Neither an allocation nor a free happens during the audio drain, so superseded roots
            // are not released on the audio thread.
            AllocationCounter counter;
            t.drainAudio();
            EXPECT_EQ (counter.count(), 0u);
            EXPECT_EQ (counter.frees(), 0u);
        }
        // With 1 or 2 loads the edit follows the last load, so mix ends at the user's 0.9; with 16
        // loads it is 0.005 × 15 = 0.075, and with 100 loads it is 0.495.
        const float lastMix = loads - 1 == volumeAt ? 0.9f : 0.005f * static_cast<float> (loads - 1);
        EXPECT_EQ (t.audioState->metaData.programName.getValue(), "Load " + juce::String (loads - 1));
        EXPECT_EQ (t.audioState->mix.getValue(), lastMix);
        // mainVolume is transient, so later loads keep the user's value on both copies.
        EXPECT_EQ (t.audioState->mainVolume.getValue(), t.messageState->mainVolume.getValue());
        EXPECT_NE (t.audioState->mainVolume.getValue(), 1.0f);
        EXPECT_EQ (t.audioUpdates->getContext().getGeneration(), t.messageUpdates->getContext().getGeneration());
        // Only the newest root was taken apart on the audio side.
        EXPECT_EQ (audioLoads.size(), 1u);

        t.settle();
        EXPECT_EQ (t.messageState->mix.getValue(), lastMix);
        EXPECT_EQ (t.messageState->metaData.programName.getValue(), "Load " + juce::String (loads - 1));
    }
}

//==============================================================================
TEST (TwoCopiesDisposal, ObjectsDisposedOnTheAudioSideEndOnTheThreadThatDrainsUi)
{
    TwoCopies t;
    std::atomic<int> destroyed { 0 };
    std::thread::id sharedEnd, plainEnd;
    // One object is shared and one is a raw Deletable, so disposal is exercised both ways.
    std::shared_ptr<void> shared = std::make_shared<Tracked> (destroyed, sharedEnd);
    auto* plain = new Tracked (destroyed, plainEnd);

    auto loaded = t.makeLoadedState();
    // Watches the loaded root, which the audio drain takes and then disposes of.
    std::weak_ptr<PluginState> loadedRoot = loaded;
    t.transmitTarget->transmit (std::move (loaded));

    std::thread audioThread (
        [&]
        {
            auto& disposer = t.audioState->metaData.disposer;
            disposer.dispose (shared);
            disposer.dispose (plain);
            t.drainAudio(); // takes the loaded root, then disposes of it
        });
    audioThread.join();

    // dispose took the shared pointer from the caller, leaving it null.
    EXPECT_EQ (shared, nullptr);
    // Nothing is destroyed on the audio thread: both objects and the loaded root wait for the UI
    // side.
    EXPECT_EQ (destroyed.load(), 0);
    EXPECT_FALSE (loadedRoot.expired());

    // Draining the UI queue on this thread destroys them all here.
    t.drainUi();
    EXPECT_EQ (destroyed.load(), 2);
    EXPECT_EQ (sharedEnd, std::this_thread::get_id());
    EXPECT_EQ (plainEnd, std::this_thread::get_id());
    EXPECT_TRUE (loadedRoot.expired());

    // Settling destroys nothing more, and disposal left the state clean.
    t.settle();
    EXPECT_EQ (destroyed.load(), 2);
    EXPECT_FALSE (t.messageState->metaData.pluginStateDirty.getValue());
}

TEST (TwoCopiesDisposal, ADisposalPostedBeforeALoadStillArrives)
{
    TwoCopies t;
    std::atomic<int> destroyed { 0 };
    std::thread::id end;
    std::shared_ptr<void> object = std::make_shared<Tracked> (destroyed, end);
    // Posted at generation 0; the load that follows raises the generation, yet the disposal is not
    // dropped as stale.
    t.audioState->metaData.disposer.dispose (object);

    t.transmitTarget->transmit (t.makeLoadedState());
    EXPECT_EQ (destroyed.load(), 0);
    t.drainUi();
    EXPECT_EQ (destroyed.load(), 1);
}

//==============================================================================
TEST (TwoCopiesEcho, AMessageSideChangeMadeBeforeTheAcknowledgementIsDropped)
{
    TwoCopies t;
    auto& audioRequester = t.audioState->metaData.requester;
    auto& messageRequester = t.messageState->metaData.requester;

    // Both copies change the requester before either side has drained.
    audioRequester.setValue (LoadingRequester::Daw);
    messageRequester.setValue (LoadingRequester::PresetManager);
    // The audio copy keeps Daw: the message-side change arrives while the audio side's own change
    // awaits acknowledgement, and it is dropped.
    t.drainAudio();
    EXPECT_EQ (audioRequester.getValue(), LoadingRequester::Daw);

    t.drainUi(); // applies the audio side's value and acknowledges it
    EXPECT_EQ (messageRequester.getValue(), LoadingRequester::Daw);
    // Delivers the acknowledgement, so the audio side no longer waits.
    t.drainAudio();

    // With nothing outstanding, a message-side change now goes through.
    messageRequester.setValue (LoadingRequester::Unknown);
    t.drainAudio();
    EXPECT_EQ (audioRequester.getValue(), LoadingRequester::Unknown);
    t.settle();
    EXPECT_EQ (messageRequester.getValue(), LoadingRequester::Unknown);
}

TEST (TwoCopiesEcho, ALoadClearsTheOutstandingAcknowledgements)
{
    TwoCopies t;
    t.audioState->metaData.requester.setValue (LoadingRequester::Daw);
    // The load clears the outstanding acknowledgement for Daw, so the later message-side change is
    // applied.
    t.transmitTarget->transmit (t.makeLoadedState());
    t.drainAudio();

    t.messageState->metaData.requester.setValue (LoadingRequester::PresetManager);
    t.drainAudio();
    EXPECT_EQ (t.audioState->metaData.requester.getValue(), LoadingRequester::PresetManager);
}

//==============================================================================
TEST (TwoCopiesAllocation, AudioSideDrainsAndPostsAllocateNothingWhileThePoolsLast)
{
    TwoCopies t;
    // Ten passes of four writes each, forty updates per burst.
    auto burstFromTheEditor = [&t] (float base)
    {
        auto& s = *t.messageState;
        for (int i = 0; i < 10; ++i)
        {
            const float v = base + 0.01f * static_cast<float> (i);
            s.mix.setNormalised (v, {});
            s.smoothLength.setNormalised (v, {});
            s.loopLength.setIndex (i % 9, {});
            s.soloBand.setIndex (i % 2, {});
        }
    };

    burstFromTheEditor (0.1f); // first notifications of every node
    t.settle();

    burstFromTheEditor (0.5f);
    {
        // Draining the second burst's forty queued updates allocates nothing once first
        // notifications are done.
        AllocationCounter counter;
        t.drainAudio();
        EXPECT_EQ (counter.count(), 0u);
    }
    EXPECT_EQ (t.audioState->mix.getValue(), t.messageState->mix.getValue());
    EXPECT_EQ (t.audioState->loopLength.getIndex(), t.messageState->loopLength.getIndex());
    EXPECT_EQ (t.audioState->soloBand.getValue(), t.messageState->soloBand.getValue());

    // Made before counting so that their allocation falls outside it.
    std::vector<std::shared_ptr<void>> released;
    for (int i = 0; i < 20; ++i)
        released.push_back (std::make_shared<int> (i));
    {
        AllocationCounter counter;
        // Forty host posts and twenty disposals from the audio side, then a drain, must all stay
        // within the pools.
        for (int i = 0; i < 40; ++i)
            t.audioState->splitLow.setNormalised (0.01f * static_cast<float> (i), hostChange);
        for (auto& r : released)
            t.audioState->metaData.disposer.dispose (r);
        t.drainAudio();
        EXPECT_EQ (counter.count(), 0u);
    }
    t.settle();
    EXPECT_EQ (t.messageState->splitLow.getValue(), t.audioState->splitLow.getValue());
}

//==============================================================================
TEST (TwoCopiesShutdown, ClosingTheMessageDomainStopsWorkersDrainsAndUnlinksFirst)
{
    // Message-domain service whose destructor runs the checks at the moment that domain is torn
    // down.
    struct Probe : Service
    {
        std::function<void()> onDestroyed;
        ~Probe() override { onDestroyed(); }
    };

    // A worker that loops until waitFor returns false; its destructor stops it with a timeout of
    // 1000.
    struct Job : Worker
    {
        using Worker::Worker;
        ~Job() override { stop (1000); }
        void work() override
        {
            while (waitFor (1000))
            {
            }
        }
    };

    bool checked = false;
    // Filled in after construction, because the factory callback runs while t is being built and
    // the checks run only at shutdown.
    TwoCopies* harness = nullptr;
    Worker* worker = nullptr;

    TwoCopies t (
        [&] (StateProductFactory& f)
        {
            auto probe = std::make_unique<Probe>();
            probe->onDestroyed = [&]
            {
                // Runs after the shutdown, before the message copy goes.
                checked = true;
                // By then workers are stopped, audio updates are unlinked both ways, the
                // dispatcher has no destination and the disposer is inactive.
                EXPECT_FALSE (worker != nullptr && worker->isRunning());
                EXPECT_EQ (harness->audioUpdates->getOutgoingLinkCount(), 0);
                EXPECT_EQ (harness->audioUpdates->getIncomingLinkCount(), 0);
                EXPECT_EQ (harness->audioDispatcher->getDestination(), nullptr);
                EXPECT_FALSE (harness->messageState->metaData.disposer.isActive());
                // Pending changes in both directions were drained first: the audio copy has mix
                // 0.3 and the message copy splitLow 0.6.
                EXPECT_EQ (harness->audioState->mix.getValue(), 0.3f);
                EXPECT_EQ (harness->messageState->splitLow.getValue(), 0.6f);
                EXPECT_EQ (harness->uiQueue->getPendingCount(), 0);
                EXPECT_EQ (harness->audioQueue->getPendingCount(), 0);
            };
            f.addService (ServiceDomain::Message, std::move (probe));
        });
    harness = &t;
    worker = &t.workers->addWorker (std::make_unique<Job> (t.provider, "Job"));
    worker->start();

    // Pending both ways when the instance closes.
    t.messageState->mix.setNormalised (0.3f, {});
    t.audioState->splitLow.setNormalised (0.6f, hostChange);

    // Closes only the message domain, so audio registrations remain.
    t.factory.closeLevel (ServiceDomain::Message);
    EXPECT_TRUE (checked);
    EXPECT_EQ (t.factory.getRegistrationCount (ServiceDomain::Message), 0);
    EXPECT_GT (t.factory.getRegistrationCount (ServiceDomain::Audio), 0);

    // A task still waiting when the audio domain closes (its copy goes
    // before its queue) releases its payload without the copy's disposer.
    std::atomic<int> destroyed { 0 };
    std::thread::id end;
    std::shared_ptr<void> payload = std::make_shared<Tracked> (destroyed, end);
    // Posts a payload update straight onto the audio updates, addressed to the disposer's node.
    StateModelUpdateFactory::postSimpleModificationUpdate (*t.audioUpdates, hostChange, ModificationValueVariant (payload),
                                                           t.audioState->metaData.disposer.getNodeIndex(),
                                                           t.audioUpdates);
    // The queued task now holds the only reference, so its release is what the count observes.
    payload.reset();
    t.close();
    // Closing releases the payload exactly once.
    EXPECT_EQ (destroyed.load(), 1);
}
} // namespace
} // namespace lullspan::test::TwoCopyTest
