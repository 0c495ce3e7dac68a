// Both copies changed at once from the editor (message thread), the audio
// thread and a host thread, with loads in between. Named Stress* so that CI
// runs it under ThreadSanitizer.
#include "support/TwoCopyHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace lullspan::test::TwoCopyStressTest
{
namespace
{
// Context kind for host automation, used for every audio-side write here except mode, which takes
// the default kind.
constexpr StateUpdateContext hostChange { StateUpdateContext::hostParameterKind };

// What a host parameter's update does once the audio thread performs it.
struct HostValueTask final : TaskQueue::Task
{
    // Holds a reference to the audio copy, so the task must be performed while that copy exists.
    HostValueTask (PluginState& s, int i) : state (s), index (i) {}
    // Runs when the audio thread drains its queue, so fadeOut on the audio copy is written only
    // there and by loads.
    void perform() override { state.fadeOut.setIndex (index, hostChange); }

    PluginState& state;
    int index;
};

TEST (StressTwoCopies, ChangesFromBothSidesAndAHostThreadConverge)
{
    TwoCopies t;
    // Set once the message loop ends; both worker threads poll it on each pass.
    std::atomic<bool> stop { false };

    // Members are changed from one side each (plus loads), so that the
    // copies must end equal.
    std::thread audioThread (
        [&]
        {
            int i = 0;
            while (! stop.load())
            {
                // Draining first performs the host thread's tasks and any loads before this pass's
                // own writes.
                t.drainAudio();
                auto& s = *t.audioState;
                // v cycles through 0.00 to 0.99, and splitHigh is set to its mirror, e.g. 0.3 and
                // 0.7.
                const float v = static_cast<float> (i % 100) / 100.0f;
                s.splitLow.setNormalised (v, hostChange);
                s.splitHigh.setNormalised (1.0f - v, hostChange);
                s.mode.setIndex (i % 3, {});
                s.fadeIn.setIndex (i % 11, hostChange);
                std::shared_ptr<void> done = std::make_shared<int> (i);
                // Exercises disposal from the audio thread while loads and UI drains run; the
                // object is released on the side that drains the UI queue.
                s.metaData.disposer.dispose (done);
                ++i;
                std::this_thread::yield();
            }
        });

    std::thread hostThread (
        [&]
        {
            int i = 0;
            while (! stop.load())
            {
                // Every host write goes through the audio queue rather than touching the audio
                // copy from this thread.
                t.audioQueue->push (new HostValueTask (*t.audioState, i++ % 11));
                std::this_thread::yield();
            }
        });

    // A fixed seed keeps the message-side values the same on every run.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (int i = 0; i < 3000; ++i)
    {
        auto& s = *t.messageState;
        s.mix.setNormalised (unit (random), {});
        s.smoothLength.setNormalised (unit (random), {});
        s.loopLength.setIndex (i % 9, {});
        s.soloBand.setIndex (i % 2, {});

        // True for i = 50, 150, ..., 2950, so thirty loads interleave with the edits.
        if (i % 100 == 50)
        {
            auto loaded = t.makeLoadedState();
            loaded->mix.setValue (unit (random));
            loaded->splitLow.setValue (unit (random));
            loaded->fadeOut.setIndex (i % 11, {});
            loaded->metaData.programName.setValue ("Load " + juce::String (i));
            t.transmitTarget->transmit (loaded);
        }
        // Applies audio-side changes to the message copy on every pass, so the UI queue does not
        // pile up.
        t.drainUi();
    }

    // Both producers are joined before settle, so the final drains see no further posts.
    stop = true;
    hostThread.join();
    audioThread.join();
    t.settle();

    const auto& a = *t.audioState;
    const auto& m = *t.messageState;
    EXPECT_EQ (a.mix.getValue(), m.mix.getValue());
    EXPECT_EQ (a.smoothLength.getValue(), m.smoothLength.getValue());
    EXPECT_EQ (a.loopLength.getIndex(), m.loopLength.getIndex());
    EXPECT_EQ (a.soloBand.getValue(), m.soloBand.getValue());
    EXPECT_EQ (a.splitLow.getValue(), m.splitLow.getValue());
    EXPECT_EQ (a.splitHigh.getValue(), m.splitHigh.getValue());
    EXPECT_EQ (a.mode.getIndex(), m.mode.getIndex());
    EXPECT_EQ (a.fadeIn.getIndex(), m.fadeIn.getIndex());
    EXPECT_EQ (a.fadeOut.getIndex(), m.fadeOut.getIndex());
    EXPECT_EQ (a.metaData.programName.getValue(), m.metaData.programName.getValue());
    // Equal generations show that the audio copy took the last load as well.
    EXPECT_EQ (t.audioUpdates->getContext().getGeneration(), t.messageUpdates->getContext().getGeneration());
}
} // namespace
} // namespace lullspan::test::TwoCopyStressTest
