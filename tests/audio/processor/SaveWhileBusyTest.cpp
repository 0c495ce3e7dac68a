#include "ProcessorHarness.h"

#include "core/util/MessageThreadExclusion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullspan::SaveWhileBusyTest
{
namespace
{
// A host saves its project from a thread of its own while the message thread
// is busy (here: waiting for that very save). The document then comes from
// the copy the timer keeps, which holds every change made before its last
// tick: an editor change and host automation alike.
TEST (SaveWhileBusy, TheDocumentHoldsTheChangesOfTheLastTimerTick)
{
    auto processor = test::makePreparedProcessor();
    auto& message = static_cast<PluginState&> (processor->getMessageState());

    test::pumpMessages (120);
    message.mix.setValue (0.3f, StateUpdateContext (StateUpdateContext::messageKind));
    processor->getParameters()[24]->setValue (0.6f); // "Split Low" from the host
    test::pumpMessages (120);
    ASSERT_EQ (message.splitLow.getValue(), 0.6f);

    juce::MemoryBlock chunk;
    std::thread host ([&] { processor->getStateInformation (chunk); });
    host.join();

    AudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    const auto& loaded = static_cast<PluginState&> (restored.getMessageState());
    EXPECT_EQ (loaded.mix.getValue(), 0.3f);
    EXPECT_EQ (loaded.splitLow.getValue(), 0.6f);
}

// A host call that keeps the message thread out (creation, prepare, release
// and the like do) stands in for it: a save or a restore it makes runs at
// once on its own thread, with the change it made just before, instead of
// waiting for the message thread it holds still.
TEST (SaveWhileBusy, AHostThreadThatKeepsTheMessageThreadOutSavesAndRestoresItself)
{
    auto processor = test::makePreparedProcessor();
    AudioProcessor restored;
    test::pumpMessages (120);

    juce::MemoryBlock chunk;
    float restoredMix = -1.0f;
    std::atomic<bool> finished { false };
    std::thread host ([&]
                      {
                          const ScopedMessageThreadExclusion exclusion;
                          auto& message = static_cast<PluginState&> (processor->getMessageState());
                          message.mix.setValue (0.3f, StateUpdateContext (StateUpdateContext::messageKind));
                          processor->getStateInformation (chunk);
                          restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
                          // Still holding the message thread: the restore has run.
                          restoredMix = static_cast<PluginState&> (restored.getMessageState()).mix.getValue();
                          finished = true;
                      });
    while (! finished.load())
        test::pumpMessages (5);
    host.join();

    EXPECT_EQ (restoredMix, 0.3f);
}
} // namespace
} // namespace lullspan::SaveWhileBusyTest
