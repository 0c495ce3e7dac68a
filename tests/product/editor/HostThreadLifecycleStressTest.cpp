// A host creates, prepares, restores, plays, renames, saves, releases and
// destroys processors on a thread of its own, while this thread (the
// message thread) runs the timer of another processor that plays on an
// audio thread. Built with ThreadSanitizer and the thread checks by the test
// script: a host call that reaches message-side objects without keeping the
// message thread out is reported there.

#include "audio/processor/ProcessorHarness.h"

#include "core/util/MessageThreadCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace lullspan::HostThreadLifecycleStressTest
{
namespace
{
constexpr int mixSlot = 28;
constexpr int blockSize = 256;
constexpr int cycles = 12;

std::atomic<int> wrongCalls { 0 };

void countWrongCall (const char*, int)
{
    ++wrongCalls;
}

void play (juce::AudioProcessor& processor, int blocks)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (3);
    for (int b = 0; b < blocks; ++b)
    {
        test::fillNoise (buffer, random, 0.25f);
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (buffer, midi);
    }
}

float mixOf (juce::AudioProcessor& processor)
{
    return processor.getParameters()[mixSlot]->getValue();
}

TEST (StressHostThreadLifecycle, HostCallsFromItsOwnThreadNeverOverlapTheMessageThread)
{
    wrongCalls = 0;
    const auto previousHandler = MessageThreadCheck::setHandler (&countWrongCall);

    auto resident = test::makePreparedProcessor (48000.0, blockSize);
    std::atomic<bool> stop { false };
    std::thread audio ([&]
                       {
                           while (! stop.load())
                           {
                               play (*resident, 1);
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           }
                       });

    std::atomic<bool> finished { false };
    std::vector<std::string> problems;
    std::thread host ([&]
                      {
                          juce::MemoryBlock saved;
                          float savedMix = -1.0f;
                          for (int cycle = 0; cycle < cycles; ++cycle)
                          {
                              std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
                              processor->setRateAndBufferSizeDetails (48000.0, blockSize);
                              processor->prepareToPlay (48000.0, blockSize);
                              if (saved.getSize() > 0)
                              {
                                  processor->setStateInformation (saved.getData(), (int) saved.getSize());
                                  play (*processor, 4);
                                  if (std::abs (mixOf (*processor) - savedMix) > 1.0e-4f)
                                      problems.push_back ("cycle " + std::to_string (cycle) + ": mix "
                                                          + std::to_string (mixOf (*processor)) + " restored, "
                                                          + std::to_string (savedMix) + " saved");
                              }
                              savedMix = (float) (cycle % 5 + 1) / 7.0f;
                              processor->getParameters()[mixSlot]->setValueNotifyingHost (savedMix);
                              play (*processor, 4);
                              const auto name = "Take " + juce::String (cycle);
                              processor->changeProgramName (0, name);
                              if (processor->getProgramName (0) != name)
                                  problems.push_back ("cycle " + std::to_string (cycle) + ": the program name was not taken");
                              saved.reset();
                              processor->getStateInformation (saved);
                              processor->releaseResources();
                              processor.reset();
                          }
                          finished = true;
                      });

    // This thread is the message thread: it delivers what the processors
    // post here and runs the resident's timer meanwhile.
    const auto end = juce::Time::getMillisecondCounter() + 120000;
    while (! finished.load() && juce::Time::getMillisecondCounter() < end)
        test::pumpMessages (5);
    const bool ended = finished.load();
    if (! ended)
        std::abort(); // the host thread is stuck: joining it would hang the suite
    host.join();
    stop = true;
    audio.join();
    resident.reset();
    MessageThreadCheck::setHandler (previousHandler);

    EXPECT_TRUE (problems.empty()) << problems.front();
    EXPECT_EQ (wrongCalls.load(), 0) << "host calls reached message-thread-only code off the message thread";
}
} // namespace
} // namespace lullspan::HostThreadLifecycleStressTest
