/*
 * The test opens and closes the editor fifty times while a second thread loops on processBlock
 * under the processor's callback lock and moves the play head on by one block after each call.
 * Each cycle waits until the editor reports it has initialised, runs the timer three times with
 * message pumping between ticks, then closes the editor and runs the timer once more. The audio
 * thread is stopped and joined before resources are released and the play head is detached. The
 * test then expects the open flag to be cleared and no Editor-domain registrations to remain.
 */
#include <gtest/gtest.h>

#include "product/editor/support/EditorHarness.h"
#include "product/editor/support/MovingPlayHead.h"

#include <atomic>
#include <thread>

// The editor opened and closed on the message thread while a host thread
// processes blocks with a moving transport and the processor's timer ticks
// the editor. Built with ThreadSanitizer by the test script.
namespace lullspan::test::EditorCyclesStressTest
{
namespace
{
TEST (StressEditorCycles, OpenAndCloseWhileAnotherThreadProcesses)
{
    constexpr int blockSize = 256;
    PluginInstance instance;
    auto& processor = *instance.processor;
    MovingPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, blockSize);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, blockSize);
                           juce::MidiBuffer midi;
                           // A fixed seed gives the same input noise on every run, so a failure
                           // can be repeated.
                           juce::Random random (7);
                           while (! stop.load())
                           {
                               for (int ch = 0; ch < 2; ++ch)
                                   for (int i = 0; i < blockSize; ++i)
                                       buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
                               {
                                   const juce::ScopedLock lock (processor.getCallbackLock());
                                   processor.processBlock (buffer, midi);
                               }
                               // This runs after the locked scope ends, so the position never
                               // moves during a processBlock call.
                               playHead.position += blockSize;
                               std::this_thread::yield();
                           }
                       });

    for (int cycle = 0; cycle < 50; ++cycle)
    {
        auto* editor = instance.openEditor();
        ASSERT_NE (editor, nullptr) << cycle;
        ASSERT_TRUE (pumpUntil ([editor] { return editor->isInitialised(); })) << cycle;
        for (int tick = 0; tick < 3; ++tick)
        {
            processor.timerCallback();
            pumpMessages (2);
        }
        instance.closeEditor();
        // This tick runs with no editor open, so the timer must cope with a closed editor on every
        // cycle.
        processor.timerCallback();
    }
    // The loop must stop and be joined before releaseResources and setPlayHead (nullptr);
    // otherwise processBlock could still be running while the processor is released or the play
    // head it reads is taken away.
    stop = true;
    audio.join();
    processor.releaseResources();
    processor.setPlayHead (nullptr);
    EXPECT_FALSE (instance.editorOpenFlag());
    EXPECT_EQ (instance.services().getRegistrationCount (ServiceDomain::Editor), 0);
}
} // namespace
} // namespace lullspan::test::EditorCyclesStressTest
