#include <gtest/gtest.h>

#include "product/editor/support/EditorHarness.h"
#include "product/editor/support/MovingPlayHead.h"
#include "screens/main/MainScreen.h"

#include <atomic>
#include <cmath>
#include <thread>

// The editor with its whole view opened and closed on the message thread
// while a host thread processes blocks with a moving transport (feeding the
// oscilloscope and the effect's level the view reads) and automates the
// band split, and the processor's timer ticks the editor. Built with
// ThreadSanitizer by the test script.
namespace lullspan::test::FullViewCyclesStressTest
{
namespace
{
TEST (StressFullViewCycles, OpenAndCloseWhileTheHostProcessesAndAutomates)
{
    constexpr int blockSize = 256;
    PluginInstance instance;
    auto& processor = *instance.processor;
    MovingPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, blockSize);
    auto* splitLow = processor.getParameters()[24];
    auto* power = processor.getParameters()[4];

    std::atomic<bool> stop { false };
    std::thread host ([&]
                      {
                          juce::AudioBuffer<float> buffer (2, blockSize);
                          juce::MidiBuffer midi;
                          juce::Random random (11);
                          for (int block = 0; ! stop.load(); ++block)
                          {
                              for (int ch = 0; ch < 2; ++ch)
                                  for (int i = 0; i < blockSize; ++i)
                                      buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
                              splitLow->setValueNotifyingHost ((float) (block % 50) / 50.0f);
                              if (block % 40 == 0)
                                  power->setValueNotifyingHost (block % 80 == 0 ? 1.0f : 0.0f);
                              {
                                  const juce::ScopedLock lock (processor.getCallbackLock());
                                  processor.processBlock (buffer, midi);
                              }
                              playHead.position += blockSize;
                              std::this_thread::yield();
                          }
                      });

    for (int cycle = 0; cycle < 15; ++cycle)
    {
        auto* editor = instance.openEditor();
        ASSERT_NE (editor, nullptr) << cycle;
        ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); })) << cycle;
        for (int tick = 0; tick < 4; ++tick)
        {
            processor.timerCallback();
            pumpMessages (2);
        }
        // What a window would paint of the view after those ticks.
        juce::Image image (juce::Image::ARGB, 500, 335, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        editor->getMainScreen()->paintEntireComponent (g, true);
        instance.closeEditor();
        processor.timerCallback();
    }
    stop = true;
    host.join();
    processor.releaseResources();
    processor.setPlayHead (nullptr);
    EXPECT_EQ (instance.services().getRegistrationCount (ServiceDomain::Editor), 0);
}
} // namespace
} // namespace lullspan::test::FullViewCyclesStressTest
