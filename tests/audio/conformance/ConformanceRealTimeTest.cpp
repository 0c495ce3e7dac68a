// The audio thread's rules, checked on the product's processor: nothing is
// allocated once the first blocks have run, a block longer than the host
// announced is handled without allocating, and processing never takes the
// lock that the message thread uses to drain the audio queue.

#include "ConformanceHarness.h"

#include "audio/math/AudioMath.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace lullspan
{
namespace
{
using test::HostSession;

TEST (ConformanceRealTime, ProcessingAllocatesNothingAfterTheFirstBlocks)
{
    HostSession session (48000.0, 512);
    session.playHead.playing = true;
    for (int i = 0; i < 50; ++i)
    {
        session.randomiseParameters();
        session.process (512);
        session.runMessageThread();
    }

    std::size_t allocations = 0;
    int bad = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Host automation, transport starts, stops and jumps, and the
        // message thread's drains between the blocks.
        session.randomiseParameters();
        session.playHead.playing = (i / 40) % 2 == 0;
        if (i % 97 == 0)
            session.playHead.ppq += 3.0;
        session.buffer.setSize (2, 512, false, false, true);
        test::fillNoise (session.buffer, session.random);
        {
            test::AllocationCounter counter;
            session.processor->processBlock (session.buffer, session.midi);
            allocations += counter.count();
        }
        bad += test::countBadSamples (session.buffer);
        session.playHead.advance (512, 48000.0);
        if (i % 3 == 0)
            session.runMessageThread();
    }
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (bad, 0);
}

TEST (ConformanceRealTime, ABlockLargerThanPreparedNeedsNoAllocation)
{
    HostSession session (48000.0, 512);
    session.playHead.playing = true;
    for (int i = 0; i < 10; ++i)
        session.process (512);
    const int historySize = session.processor->getAudioMath().getHistorySize();

    for (int size : { 4097, 40000, 100000 })
    {
        juce::AudioBuffer<float> big (2, size);
        test::fillNoise (big, session.random);
        {
            test::AllocationCounter counter;
            session.processor->processBlock (big, session.midi);
            EXPECT_EQ (counter.count(), 0u) << size;
        }
        EXPECT_EQ (test::countBadSamples (big), 0) << size;
        session.playHead.advance (size, 48000.0);
        EXPECT_EQ (session.processor->getAudioMath().getHistorySize(), historySize);
    }
    EXPECT_EQ (session.process (512), 0);
}

TEST (ConformanceRealTime, ProcessingDoesNotWaitForTheCallbackLock)
{
    HostSession session (48000.0, 512);
    session.playHead.playing = true;
    session.process (512);

    // The message thread holds the lock it drains the audio queue under;
    // a block on the audio thread still completes.
    const juce::ScopedLock lock (session.processor->getCallbackLock());
    juce::WaitableEvent done;
    std::thread audio ([&]
                       {
                           session.randomiseParameters();
                           session.process (512);
                           done.signal();
                       });
    EXPECT_TRUE (done.wait (5000));
    audio.join();
}
} // namespace
} // namespace lullspan
