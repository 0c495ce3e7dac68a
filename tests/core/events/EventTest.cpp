/*
 * Tests the event path. EventDispatcher delivers to the responders registered for an event id. An
 * EventFactory posts pooled copies of events through a task queue, or inside post when the queue
 * is immediate. Linked factories forward events to the other side, and a CollectingEventFactory
 * holds errors until flushed. Catcher logs each event as "name:id:text" into a shared journal and
 * keeps its payload. Its optional hook lets a test act during delivery. EventWiring wires an audio
 * and a shared side the way one instance does, and standalone tests cover dispatcher edge cases
 * and event kinds.
 */
#include "core/events/AbstractEventDispatcher.h"
#include "core/events/CollectingEventFactory.h"
#include "core/events/EventFactory.h"
#include "core/tasks/ImmediateTaskQueue.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lullspan::EventTest
{
namespace
{
struct Catcher : EventResponder
{
    // The base constructor ties the catcher to the dispatcher. The journal is shared so that the
    // order across several catchers shows up in one list.
    Catcher (AbstractEventDispatcher& d, std::string n, std::vector<std::string>& log)
        : EventResponder (&d), name (std::move (n)), journal (log)
    {
    }

    void handleEvent (const Event& e) override
    {
        // The entry is logged before onEvent runs, so an event posted from the hook is logged
        // after the one that caused it.
        journal.push_back (name + ":" + std::to_string (e.id) + ":" + e.text().toStdString());
        last.kind = e.kind;
        last.intValue = e.intValue();
        last.second = e.secondIntValue();
        last.flag = e.flag();
        if (onEvent)
            onEvent (e);
    }

    struct
    {
        int kind = 0, intValue = 0, second = 0;
        bool flag = false;
    } last;

    std::string name;
    std::vector<std::string>& journal;
    std::function<void (const Event&)> onEvent;
};

// The event wiring of one instance: an audio and a shared dispatcher, their
// queued factories linked both ways, and the two direct factories.
struct EventWiring : ::testing::Test
{
    // Declared so that queues go before the factories they refer to, and
    // factories before their dispatchers.
    EventDispatcher shared, audio;
    CollectingEventFactory sharedFactory { shared };
    CollectingEventFactory messageDirect { shared };
    TaskQueue ui { 1000 }, audioQueue { 1000 };
    ImmediateTaskQueue iaudio, iui;
    EventFactory* audioFactory = nullptr;
    EventFactory* audioDirect = nullptr;
    std::vector<std::string> log;

    // ui runs the shared collecting factory. audioFactory is queued on audioQueue, and audioDirect
    // runs on the immediate iaudio. A direct factory forwards through the links of its link owner.
    // Registering both collecting factories for Error on shared lets them hold errors that other
    // factories deliver there. The last two lines link audio and shared both ways.
    void SetUp() override
    {
        ui.setName ("ui");
        audioQueue.setName ("audio");
        ui.addTaskFactoryRef (sharedFactory);
        audioFactory = static_cast<EventFactory*> (&audioQueue.addTaskFactory (std::make_unique<EventFactory> (audio)));
        audioDirect = static_cast<EventFactory*> (&iaudio.addTaskFactory (std::make_unique<EventFactory> (audio)));
        audioDirect->setLinkOwner (audioFactory);
        messageDirect.setLinkOwner (&sharedFactory);
        iui.addTaskFactoryRef (messageDirect);
        shared.addResponder (&sharedFactory, EventId::Error);
        shared.addResponder (&messageDirect, EventId::Error);
        LinkableTaskFactory::link (*audioFactory, sharedFactory);
        LinkableTaskFactory::link (sharedFactory, *audioFactory);
    }

    void TearDown() override
    {
        // The links are removed before the queues drain, so no leftover task forwards into the
        // other side during teardown.
        sharedFactory.unlinkAll();
        audioQueue.drain();
        ui.drain();
    }
};

TEST_F (EventWiring, AudioEventReachesAudioThenSharedRespondersOnce)
{
    Catcher onAudio (audio, "audio", log), onShared (shared, "shared", log);
    audio.addResponder (&onAudio, EventId::PlaybackStarted);
    shared.addResponder (&onShared, EventId::PlaybackStarted);

    // A queued factory delivers nothing inside post. The audio responder sees the event when
    // audioQueue drains, and the shared one when ui drains.
    audioFactory->post (ActionEvent (EventId::PlaybackStarted));
    EXPECT_TRUE (log.empty());
    audioQueue.drain();
    EXPECT_EQ (log, std::vector<std::string> { "audio:5:" });
    ui.drain();
    // These extra drains check that the event, once it reached shared, is not forwarded back to
    // audio and delivered again.
    audioQueue.drain();
    ui.drain();
    EXPECT_EQ (log, (std::vector<std::string> { "audio:5:", "shared:5:" }));
}

TEST_F (EventWiring, SharedEventCrossesToTheAudioSide)
{
    Catcher onAudio (audio, "audio", log);
    audio.addResponder (&onAudio, EventId::Message);
    // Travelling the other way takes two drains: ui runs the shared factory's task, which forwards
    // to audioFactory, and then audioQueue delivers.
    sharedFactory.post (StringEvent (EventId::Message, "hello"));
    ui.drain();
    audioQueue.drain();
    EXPECT_EQ (log, std::vector<std::string> { "audio:1:hello" });
}

TEST_F (EventWiring, DirectFactoriesDeliverInsidePostAndMayPostAgain)
{
    Catcher onAudio (audio, "audio", log);
    audio.addResponder (&onAudio, EventId::Prepared);
    audio.addResponder (&onAudio, EventId::Released);
    // A responder that posts through the same immediate factory must not deadlock.
    onAudio.onEvent = [&] (const Event& e)
    {
        if (e.id == EventId::Prepared)
            audioDirect->post (ActionEvent (EventId::Released));
    };
    // On the immediate queue, delivery happens inside post. The hook's nested post of Released is
    // delivered before the outer post returns, so the log reads Prepared (4), then Released (3).
    audioDirect->post (ActionEvent (EventId::Prepared));
    EXPECT_EQ (log, (std::vector<std::string> { "audio:4:", "audio:3:" }));

    // Both also travel to the shared side over the audio factory's links.
    EXPECT_EQ (ui.getPendingCount(), 2);
}

TEST_F (EventWiring, PayloadsSurviveThePooledCopy)
{
    Catcher onAudio (audio, "audio", log);
    audio.addResponder (&onAudio, 42);
    // The pooled copy keeps both ints and the flag. The ActionEvent that follows shows that a
    // reused slot reports its own kind.
    audioFactory->post (IntEvent (42, 7, -3, true));
    audioQueue.drain();
    EXPECT_EQ (onAudio.last.kind, Event::IntKind);
    EXPECT_EQ (onAudio.last.intValue, 7);
    EXPECT_EQ (onAudio.last.second, -3);
    EXPECT_TRUE (onAudio.last.flag);

    audioFactory->post (ActionEvent (42));
    audioQueue.drain();
    EXPECT_EQ (onAudio.last.kind, Event::ActionKind);
    EXPECT_EQ (log.back(), "audio:42:");
}

TEST_F (EventWiring, PostingBeforeActivationIsDropped)
{
    EventFactory detached (audio);
    Catcher onAudio (audio, "audio", log);
    audio.addResponder (&onAudio, EventId::Message);
    // The factory belongs to no queue yet, so this post is dropped. After the queue is added,
    // later posts are delivered on drain.
    detached.post (StringEvent (EventId::Message, "early"));
    TaskQueue late (4);
    late.addTaskFactoryRef (detached);
    late.drain();
    EXPECT_TRUE (log.empty());
    detached.post (StringEvent (EventId::Message, "now"));
    late.drain();
    EXPECT_EQ (log, std::vector<std::string> { "audio:1:now" });
}

TEST_F (EventWiring, CollectingFactoryHoldsTheFirstHundredErrorsUntilFlushed)
{
    Catcher dialogs (shared, "dialogs", log);
    shared.addResponder (&dialogs, EventId::Error);
    // Only the first 100 of 150 errors are held and the other 50 are dropped. Flushing releases
    // them in posting order, 0 to 99, and ends collecting.
    for (int i = 0; i < 150; ++i)
        sharedFactory.post (StringEvent (EventId::Error, juce::String (i)));
    ui.drain();
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (sharedFactory.getHeldCount(), 100);

    sharedFactory.flushCollected();
    EXPECT_FALSE (sharedFactory.isCollecting());
    ui.drain();
    ASSERT_EQ (log.size(), 100u);
    EXPECT_EQ (log.front(), "dialogs:2:0");
    EXPECT_EQ (log.back(), "dialogs:2:99");

    // Once flushed, errors pass straight through.
    sharedFactory.post (StringEvent (EventId::Error, "late"));
    ui.drain();
    EXPECT_EQ (log.back(), "dialogs:2:late");
}

TEST_F (EventWiring, ErrorOnMessageDirectFactoryIsForwardedAndHeld)
{
    Catcher dialogs (shared, "dialogs", log);
    shared.addResponder (&dialogs, EventId::Error);
    // messageDirect forwards to its link owner sharedFactory, which holds the error. messageDirect
    // itself holds none.
    messageDirect.post (StringEvent (EventId::Error, "oops"));
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (messageDirect.getHeldCount(), 0);
    EXPECT_EQ (sharedFactory.getHeldCount(), 1);

    // An error delivered on the shared dispatcher by another factory is held too.
    EventFactory plain (shared);
    TaskQueue plainQueue (4);
    plainQueue.addTaskFactoryRef (plain);
    // A plain factory delivers to dialogs at once. Because sharedFactory is an Error responder on
    // shared, it also holds a copy, which brings its count to 2.
    plain.post (StringEvent (EventId::Error, "other"));
    plainQueue.drain();
    EXPECT_EQ (log, std::vector<std::string> { "dialogs:2:other" });
    EXPECT_EQ (sharedFactory.getHeldCount(), 2);
}

TEST_F (EventWiring, DrainingAndPostingPooledEventsAllocatesNothing)
{
    Catcher onAudio (audio, "audio", log);
    audio.addResponder (&onAudio, EventId::PlaybackStopped);
    log.reserve (1000);
    const juce::String text ("ready");

    // Warm up once so that lazily built statics exist.
    audioFactory->post (ActionEvent (EventId::PlaybackStopped));
    audioQueue.drain();
    ui.drain();

    test::AllocationCounter counter;
    for (int i = 0; i < 200; ++i)
    {
        audioFactory->post (ActionEvent (EventId::PlaybackStopped));
        audioFactory->post (StringEvent (EventId::Message, text));
        audioFactory->post (IntEvent (EventId::ShowNotification, i));
    }
    audioQueue.drain(); // also forwards every event to the shared factory
    EXPECT_EQ (counter.count(), 0u);
    // 600 is 200 rounds of three events, each forwarded to the shared factory on ui.
    EXPECT_EQ (ui.getPendingCount(), 600);
}

TEST (EventDispatcher, ResponderLeavingDuringDeliveryDoesNotSkipTheNext)
{
    std::vector<std::string> log;
    EventDispatcher d;
    auto first = std::make_unique<Catcher> (d, "first", log);
    Catcher second (d, "second", log);
    d.addResponder (first.get(), 1);
    d.addResponder (&second, 1);
    // Registering the same responder twice for an id keeps one entry, so the count is 1 once first
    // is gone.
    d.addResponder (&second, 1); // registered once only
    // Destroying the responder inside its own handler unregisters it. Delivery must still reach
    // second.
    first->onEvent = [&] (const Event&) { first.reset(); };
    d.deliver (ActionEvent (1));
    EXPECT_EQ (log, (std::vector<std::string> { "first:1:", "second:1:" }));
    EXPECT_EQ (d.getResponderCount (1), 1);
}

TEST (EventDispatcher, LastResponderLeavingErasesTheIdMidDelivery)
{
    std::vector<std::string> log;
    EventDispatcher d;
    auto only = std::make_unique<Catcher> (d, "only", log);
    d.addResponder (only.get(), 3);
    // When the only responder leaves, the id's entry is erased, so the second deliver reaches
    // nobody and the log stays at one entry.
    only->onEvent = [&] (const Event&) { only.reset(); };
    d.deliver (ActionEvent (3));
    EXPECT_EQ (d.getResponderCount (3), 0);
    d.deliver (ActionEvent (3));
    EXPECT_EQ (log.size(), 1u);
}

TEST (EventDispatcher, DispatcherDestroyedDuringDeliveryStopsIt)
{
    std::vector<std::string> log;
    auto d = std::make_unique<EventDispatcher>();
    Catcher first (*d, "first", log), second (*d, "second", log);
    d->addResponder (&first, 1);
    d->addResponder (&second, 1);
    // The dispatcher is destroyed inside the first handler. Delivery stops before second, and both
    // catchers lose their dispatcher pointer. raw keeps the pointer for the call because d is
    // reset during it.
    first.onEvent = [&] (const Event&) { d.reset(); };
    auto* raw = d.get();
    raw->deliver (ActionEvent (1));
    EXPECT_EQ (log, std::vector<std::string> { "first:1:" });
    EXPECT_EQ (first.getDispatcher(), nullptr);
    EXPECT_EQ (second.getDispatcher(), nullptr);
}

TEST (Event, KindsAndDefaults)
{
    EXPECT_EQ (ActionEvent (5).text(), juce::String());
    EXPECT_EQ (ActionEvent (5).intValue(), 0);
    EXPECT_EQ (StringEvent (1, "t").kind, Event::TextKind);
    EXPECT_EQ (IntEvent (9, 4).kind, Event::IntKind);
    // Pooled elements of different event types report one shared type id, namely
    // EventDispatchBase::typeId().
    EventFactory::Pool<ActionEvent>::RecyclableElement action;
    EventFactory::Pool<StringEvent>::RecyclableElement text;
    EXPECT_EQ (action.getTypeId(), text.getTypeId());
    EXPECT_EQ (action.getTypeId(), EventDispatchBase::typeId());
}
} // namespace
} // namespace lullspan::EventTest
