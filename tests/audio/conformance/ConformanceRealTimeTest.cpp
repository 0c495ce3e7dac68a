// The audio thread's rules, checked on the product's processor: nothing is
// allocated once the first blocks have run, also under automation of every
// parameter far denser than the message thread drains, nothing is freed
// when a loaded state reaches the audio copy in a block, a block longer than
// the host announced is handled without allocating, and processing never
// takes the lock that the message thread uses to drain the audio queue.

#include "ConformanceHarness.h"

#include "audio/bridge/DawParameter.h"
#include "audio/math/AudioMath.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/adapters/ValueAdapter.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/plugin/PluginStateBase.h"
#include "core/tasks/TaskQueue.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace lullspan::ConformanceRealTimeTest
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

// The leaves of every bound parameter whose message copy differs from the
// audio copy.
int countCopiesThatDiffer (AudioProcessor& processor)
{
    auto* targets = processor.getProductFactory().getService<StateModelTreeTargetProvider> (ServiceDomain::Message);
    int differ = 0;
    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<DawParameter*> (p);
        if (parameter == nullptr || parameter->getState() == nullptr)
            continue;
        auto* audio = dynamic_cast<ValueAdapter*> (parameter->getState());
        auto* view = dynamic_cast<ValueAdapter*> (targets->getNode (parameter->getState()->getNodeIndex()));
        if (audio == nullptr || view == nullptr)
            ++differ;
        else if (audio->isContinuous() ? audio->getNormalised() != view->getNormalised()
                                       : audio->getIndex() != view->getIndex())
            ++differ;
    }
    return differ;
}

TEST (ConformanceRealTime, DenseAutomationOfEveryParameterAllocatesNothing)
{
    // Every parameter gets a new value every 32 samples for 3 s of audio,
    // the host splitting its blocks at the automation points; once with the
    // message thread draining meanwhile, once with it busy elsewhere (or an
    // offline render far faster than its timer).
    constexpr int step = 32;
    constexpr int blocks = 3 * 48000 / step;
    for (const bool draining : { true, false })
    {
        SCOPED_TRACE (draining ? "message thread draining" : "message thread not draining");
        HostSession session (48000.0, 512);
        session.playHead.playing = true;
        for (int i = 0; i < 20; ++i)
        {
            session.randomiseParameters();
            session.process (512);
            session.runMessageThread();
        }

        auto& parameters = session.processor->getParameters();
        std::atomic<bool> processing { true };
        std::size_t allocations = 0;
        int bad = 0;
        std::thread audio ([&]
                           {
                               juce::AudioBuffer<float> buffer (2, step);
                               juce::MidiBuffer midi;
                               for (int block = 0; block < blocks; ++block)
                               {
                                   test::fillNoise (buffer, session.random);
                                   test::AllocationCounter counter;
                                   for (int p = 0; p < parameters.size(); ++p)
                                       parameters[p]->setValue (std::fmod (0.37f * (float) p + 0.0071f * (float) block, 1.0f));
                                   session.processor->processBlock (buffer, midi);
                                   allocations += counter.count();
                                   bad += test::countBadSamples (buffer);
                                   session.playHead.advance (step, 48000.0);
                               }
                               processing = false;
                           });
        // This thread is the message thread.
        while (draining && processing.load())
        {
            session.runMessageThread();
            juce::Thread::sleep (1);
        }
        audio.join();
        session.runMessageThread();

        EXPECT_EQ (allocations, 0u);
        EXPECT_EQ (bad, 0);
        // The message copy ends with the newest value of every parameter.
        EXPECT_EQ (countCopiesThatDiffer (*session.processor), 0);
    }
}

TEST (ConformanceRealTime, ALoadLandingDuringABlockFreesNothingThere)
{
    HostSession session (48000.0, 512);
    session.playHead.playing = true;
    for (int i = 0; i < 10; ++i)
    {
        session.process (512);
        session.runMessageThread();
    }
    // Documents whose texts differ from the running state's.
    juce::MemoryBlock chunks[2];
    const juce::String names[] = { "Slow Tide", "Half Moon" };
    for (int i = 0; i < 2; ++i)
    {
        session.processor->changeProgramName (0, names[i]);
        chunks[i] = session.processor->saveState();
    }

    auto& audioState = session.processor->getAudioState();
    std::size_t allocations = 0;
    std::size_t frees = 0;
    for (int i = 0; i < 20; ++i)
    {
        // The host's audio thread is inside a block while the load runs, so
        // the loaded state reaches the audio copy in the next block.
        juce::WaitableEvent locked, done;
        std::thread host ([&]
                          {
                              const juce::ScopedLock lock (session.processor->getCallbackLock());
                              locked.signal();
                              done.wait();
                          });
        locked.wait();
        const auto& chunk = chunks[i % 2];
        EXPECT_TRUE (session.processor->loadState (chunk.getData(), (int) chunk.getSize()));
        done.signal();
        host.join();
        EXPECT_GT (session.processor->getAudioQueue().getPendingCount(), 0);

        test::fillNoise (session.buffer, session.random);
        {
            test::AllocationCounter counter;
            session.processor->processBlock (session.buffer, session.midi);
            allocations += counter.count();
            frees += counter.frees();
        }
        EXPECT_EQ (audioState.metaData.programName.getValue(), names[i % 2]);
        session.playHead.advance (512, 48000.0);
        // What the audio copy gave up is released here.
        session.runMessageThread();
    }
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (frees, 0u);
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
} // namespace lullspan::ConformanceRealTimeTest
