// The host restores states from a thread of its own while audio runs; the
// two state copies end up equal to the last restored state, and hostile
// chunks never harm the running state.

#include "ConformanceHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace lullspan::StressProcessorStateTest
{
namespace
{
using test::HostSession;

// Builds a throwaway processor, sets parameter 28 to `mix` and parameter 8 to `loopLength / 9`
// (for example 7 gives about 0.778), runs one silent 64-sample block and returns the saved state,
// so the tests can later read these values back as `mix` and `loopLength`.
juce::MemoryBlock chunkWithMix (float mix, int loopLength)
{
    AudioProcessor source;
    source.getParameters()[28]->setValue (mix);
    source.getParameters()[8]->setValue ((float) loopLength / 9.0f);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    source.processBlock (buffer, midi);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    return chunk;
}

TEST (StressProcessorState, StateSetFromAnotherThreadWhileProcessing)
{
    // The two chunks differ in both values, so the last restore can be told apart. The host loop
    // below ends at i = 39, which is odd and picks `chunks[1]`; that is why the expectations are
    // 0.8 and 7.
    const juce::MemoryBlock chunks[] = { chunkWithMix (0.2f, 3), chunkWithMix (0.8f, 7) };

    HostSession session (48000.0, 256);
    session.playHead.playing = true;
    std::atomic<bool> stop { false };
    // Sums what every `process` call returns on the audio thread; the test requires this total to
    // stay 0 throughout the restores.
    std::atomic<int> bad { 0 };
    // The audio thread, holding the callback lock around each block as the
    // plug-in wrappers do.
    std::thread audio ([&]
                       {
                           while (! stop.load())
                           {
                               // The lock is taken per block, so a restore on the host thread can
                               // only fall between blocks, never inside one.
                               const juce::ScopedLock lock (session.processor->getCallbackLock());
                               bad += session.process (256);
                           }
                       });
    // Cleared by the host thread once its 40 restores are done; until then this thread keeps
    // pumping messages so work queued for the message thread is handled during the run.
    std::atomic<bool> restoring { true };
    std::thread host ([&]
                      {
                          for (int i = 0; i < 40; ++i)
                          {
                              const auto& chunk = chunks[i % 2];
                              session.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
                          }
                          restoring = false;
                      });
    // This thread is the message thread.
    while (restoring.load())
        test::pumpMessages (5);
    host.join();
    // After the host has finished, messages are pumped once more and the audio thread keeps
    // running, so both state copies can take in the last restore before audio stops.
    test::pumpMessages (20);
    stop = true;
    audio.join();
    // The message thread is run before and after `releaseResources`, so both the audio-side and
    // message-side copies have settled before they are compared.
    session.runMessageThread();
    session.processor->releaseResources();
    session.runMessageThread();

    EXPECT_EQ (bad.load(), 0);
    auto& audioState = session.processor->getState();
    // The message-side state is reached through the processor and cast to `PluginState` so its
    // fields can be read.
    auto& uiState = static_cast<PluginState&> (session.processor->getMessageState());
    EXPECT_FLOAT_EQ (uiState.mix.getValue(), 0.8f);
    EXPECT_EQ ((int) uiState.loopLength.getValue(), 7);
    EXPECT_FLOAT_EQ (audioState.mix.getValue(), 0.8f);
    EXPECT_EQ ((int) audioState.loopLength.getValue(), 7);
    // Parameter 28 must also report the restored mix, not only the two state copies.
    EXPECT_FLOAT_EQ (session.processor->getParameters()[28]->getValue(), 0.8f);
}

TEST (StressProcessorState, StateSavedFromAnotherThreadWhileProcessing)
{
    HostSession session (48000.0, 256);
    // The value is set and one block is processed before the audio thread starts, so the chunk
    // saved later on another thread must carry 0.45.
    session.processor->getParameters()[28]->setValue (0.45f);
    session.process (256);
    std::atomic<bool> stop { false };
    std::thread audio ([&]
                       {
                           while (! stop.load())
                           {
                               const juce::ScopedLock lock (session.processor->getCallbackLock());
                               session.process (256);
                           }
                       });
    juce::MemoryBlock saved;
    std::atomic<bool> saving { true };
    std::thread host ([&]
                      {
                          // Saving runs on its own thread while the audio thread holds the
                          // callback lock around each block.
                          session.processor->getStateInformation (saved);
                          saving = false;
                      });
    while (saving.load())
        test::pumpMessages (5);
    host.join();
    stop = true;
    audio.join();

    // A separate processor restores the saved chunk, so the check depends only on the bytes that
    // were saved.
    AudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_FLOAT_EQ (restored.getState().mix.getValue(), 0.45f);
}

TEST (StressProcessorState, HostileChunksNeverHarmTheRunningState)
{
    HostSession session;
    session.processor->getParameters()[28]->setValue (0.66f);
    session.process (64);
    session.runMessageThread();
    juce::MemoryBlock good;
    session.processor->getStateInformation (good);

    // A fixed seed makes the 300 hostile chunks the same on every run.
    juce::Random random (99);
    for (int i = 0; i < 300; ++i)
    {
        juce::MemoryBlock chunk;
        // `kind` cycles 0 to 3. 0 gives random bytes, 1 gives a truncated good chunk, and 2 and 3
        // give a good chunk with flipped bytes.
        const int kind = i % 4;
        if (kind == 0) // random bytes
        {
            // `nextInt (600)` gives 0 to 599, so an empty chunk can occur; the size is set with
            // zero-filling before the bits are randomised.
            chunk.setSize ((size_t) random.nextInt (600), true);
            random.fillBitsRandomly (chunk.getData(), chunk.getSize());
        }
        else // a good chunk, truncated or with bytes flipped
        {
            chunk = good;
            // Truncation keeps a random prefix shorter than the good chunk. Flips XOR a byte with
            // 1 to 255, so each flipped byte really changes.
            if (kind == 1)
                chunk.setSize ((size_t) random.nextInt ((int) good.getSize()));
            else
                for (int flips = 0; flips < 1 + random.nextInt (8); ++flips)
                    static_cast<char*> (chunk.getData())[random.nextInt ((int) chunk.getSize())] ^= (char) (1 + random.nextInt (255));
        }
        // A chunk may happen to be an empty or default document; what must
        // hold is that nothing crashes and the copies agree afterwards.
        session.processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        // Every block after a hostile restore must still report 0.
        EXPECT_EQ (session.process (64), 0);
    }
    session.runMessageThread();
    // Once messages are handled, the audio copy and the message copy must agree, whatever the last
    // hostile chunk held.
    EXPECT_EQ (session.processor->getState().mix.getValue(),
               static_cast<PluginState&> (session.processor->getMessageState()).mix.getValue());
    // Restoring the good chunk afterwards must bring back 0.66, so hostile chunks leave nothing
    // behind that blocks a later restore.
    session.processor->setStateInformation (good.getData(), (int) good.getSize());
    session.process (64);
    EXPECT_FLOAT_EQ (session.processor->getState().mix.getValue(), 0.66f);
}
} // namespace
} // namespace lullspan::StressProcessorStateTest
