// Drives the product's processor through what hosts do to it, with every
// block (the host's parameter changes and processBlock) inside a real-time
// scope of the real-time sanitizer: an allocation, a free, a lock or a
// blocking system call there ends the run with a report. The locks the
// design still takes are listed, each with its reason, in rtsan.supp.
//
// Built with clang and -fsanitize=realtime (-DLULLSPAN_RTSAN=ON) and run by
// scripts/rtsan-check; exits non-zero when a block produced bad samples or a
// situation did not come about.

#include "audio/processor/ProcessorHarness.h"

#include "core/state/plugin/PluginStateBase.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace lullspan::realtime
{
namespace
{
// What the host does inside one audio callback.
struct HostBlock
{
    juce::AudioProcessor* processor = nullptr;
    juce::AudioBuffer<float>* buffer = nullptr;
    juce::MidiBuffer* midi = nullptr;
    const float* values = nullptr; // one per parameter, or null
};

// The real-time scope: the sanitizer checks everything called from here.
// The calls leave the compile-time effect analysis, which cannot see into
// virtual calls; the sanitizer checks them at run time.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wfunction-effects"
void runBlock (const HostBlock& block) [[clang::nonblocking]]
{
    if (block.values != nullptr)
    {
        const auto& parameters = block.processor->getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            parameters.getUnchecked (i)->setValue (block.values[i]);
    }
    block.processor->processBlock (*block.buffer, *block.midi);
}
#pragma clang diagnostic pop

int failures = 0;

void expect (bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf (stderr, "rtsan-driver: FAILED: %s\n", what);
    ++failures;
}

// The host: the processor, its transport and the audio thread's buffers.
struct Host
{
    Host (double rate, int maximumBlock)
        : sampleRate (rate), processor (test::makePreparedProcessor (rate, maximumBlock)), buffer (2, maximumBlock)
    {
        processor->setPlayHead (&playHead);
        values.resize ((size_t) processor->getParameters().size(), 0.0f);
    }

    ~Host() { processor->setPlayHead (nullptr); }

    // Audio thread: one callback of numSamples, the wrapper holding the
    // callback lock around it as JUCE's wrappers do; with new values for
    // every parameter when automate is set.
    void block (int numSamples, bool automate = false)
    {
        buffer.setSize (2, numSamples, false, false, true);
        test::fillNoise (buffer, random);
        if (automate)
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = std::fmod (0.37f * (float) i + 0.0071f * (float) blocks, 1.0f);
        {
            const juce::ScopedLock lock (processor->getCallbackLock());
            runBlock ({ processor.get(), &buffer, &midi, automate ? values.data() : nullptr });
        }
        bad += test::countBadSamples (buffer);
        playHead.advance (numSamples, sampleRate);
        ++blocks;
    }

    // Message thread: the processor's timer, as often as JUCE's would run it.
    void messageThreadTick() { processor->timerCallback(); }

    // Runs the audio thread's work on a thread of its own; meanwhile this
    // (message) thread ticks every millisecond when draining is set.
    void play (const std::function<void()>& audioWork, bool draining = true,
               const std::function<void()>& messageWork = {})
    {
        std::atomic<bool> done { false };
        std::thread audio ([&]
                           {
                               audioWork();
                               done = true;
                           });
        while (! done.load())
        {
            if (messageWork)
                messageWork();
            if (draining)
                messageThreadTick();
            juce::Thread::sleep (1);
        }
        audio.join();
        messageThreadTick();
    }

    void report (const char* situation)
    {
        std::printf ("rtsan-driver: %-52s %6ld blocks, %d bad samples\n", situation, blocks, bad);
        expect (bad == 0, situation);
        blocks = 0;
        bad = 0;
    }

    double sampleRate;
    std::unique_ptr<AudioProcessor> processor;
    test::TestPlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::Random random { 7 };
    std::vector<float> values;
    long blocks = 0;
    int bad = 0;
};

void steadyPlaying (Host& host)
{
    host.playHead.playing = true;
    host.play ([&]
               {
                   for (int i = 0; i < 600; ++i)
                       host.block (512);
               });
    host.report ("steady playing");
}

void transportChanges (Host& host)
{
    host.play ([&]
               {
                   for (int i = 0; i < 800; ++i)
                   {
                       auto& head = host.playHead;
                       head.playing = (i / 25) % 3 != 2;
                       if (i % 37 == 0)
                           head.ppq += 5.25;
                       if (i % 53 == 0)
                           head.ppq = std::max (0.0, head.ppq - 7.0);
                       if (i % 50 == 0)
                           head.bpm = 60.0 + (double) ((i * 7) % 140);
                       head.denominator = (i / 100) % 2 == 0 ? 4 : 8;
                       head.hasPosition = i % 211 > 3;
                       host.block (i % 5 == 0 ? 96 : 512);
                   }
               });
    host.playHead.hasPosition = true;
    host.playHead.denominator = 4;
    host.report ("transport changes");
}

void denseAutomation (Host& host, bool draining)
{
    // Every parameter gets a new value every 32 samples (the host splits
    // its blocks at the automation points) for 1.5 s of audio.
    host.playHead.playing = true;
    host.play ([&]
               {
                   for (int i = 0; i < 2250; ++i)
                       host.block (32, true);
               },
               draining);
    host.report (draining ? "dense automation, message thread draining"
                          : "dense automation, message thread not draining");
}

// Two documents whose texts and values differ from each other's.
struct Documents
{
    explicit Documents (Host& host)
    {
        for (int i = 0; i < 2; ++i)
        {
            host.processor->changeProgramName (0, names[i]);
            host.processor->getParameters()[28]->setValue (0.2f + 0.6f * (float) i);
            host.messageThreadTick();
            chunks[i] = host.processor->saveState();
        }
    }

    const juce::String names[2] = { "Slow Tide", "Half Moon" };
    juce::MemoryBlock chunks[2];
};

void loadsLandingInBlocks (Host& host)
{
    const Documents documents (host);
    const auto& chunks = documents.chunks;

    // The audio thread holds the callback lock over several blocks at a
    // time, so that most loads reach the audio copy inside a block rather
    // than through the message thread's idle drain.
    auto& audioName = host.processor->getAudioState().metaData.programName;
    std::atomic<bool> loading { true };
    int landedInBlocks = 0;
    int loads = 0;
    host.playHead.playing = true;
    host.play (
        [&]
        {
            while (loading.load())
            {
                const juce::ScopedLock lock (host.processor->getCallbackLock());
                for (int i = 0; i < 8; ++i)
                {
                    const auto before = audioName.getValue();
                    host.block (256);
                    landedInBlocks += audioName.getValue() != before ? 1 : 0;
                }
            }
        },
        true,
        [&]
        {
            if (loads == 60)
            {
                loading = false;
                return;
            }
            const auto& chunk = chunks[loads % 2];
            expect (host.processor->loadState (chunk.getData(), (int) chunk.getSize()), "a state loads");
            ++loads;
        });
    std::printf ("rtsan-driver: %d of %d loads reached the audio copy inside a block\n", landedInBlocks, loads);
    expect (landedInBlocks > 0, "loads landing inside blocks");
    host.report ("state loads landing during blocks");
}

void loadsPilingUpBehindAStalledCallback (Host& host)
{
    // The audio thread is held up inside a callback while the message thread
    // loads state after state; the next block takes them all. Only the
    // newest is copied into the audio copy: the ones it supersedes move the
    // generation on and send nothing back, so the value pool that carries
    // replaced texts to the message thread never runs dry.
    const Documents documents (host);
    constexpr int loads = 100;
    juce::WaitableEvent stalled, loaded;
    std::thread audio ([&]
                       {
                           const juce::ScopedLock lock (host.processor->getCallbackLock());
                           stalled.signal();
                           loaded.wait();
                           host.block (256);
                       });
    stalled.wait();
    for (int i = 0; i < loads; ++i)
    {
        const auto& chunk = documents.chunks[i % 2];
        expect (host.processor->loadState (chunk.getData(), (int) chunk.getSize()), "a state loads");
    }
    loaded.signal();
    audio.join();
    host.messageThreadTick();
    expect (host.processor->getAudioState().metaData.programName.getValue() == documents.names[(loads - 1) % 2],
            "the last of the piled-up loads reached the audio copy");
    host.report ("100 loads piled up behind a stalled callback");
}

void blockLargerThanPrepared (Host& host)
{
    host.playHead.playing = true;
    host.play ([&]
               {
                   for (int size : { 4097, 40000, 100000, 512 })
                   {
                       juce::AudioBuffer<float> big (2, size);
                       std::swap (host.buffer, big);
                       host.block (size);
                       std::swap (host.buffer, big);
                   }
               });
    host.report ("blocks larger than prepared (512)");
}

void sampleRateChange (Host& host)
{
    // The host stops calling back, prepares again on another thread, then
    // plays on at the new rate.
    for (const auto& setting : { std::pair { 96000.0, 256 }, std::pair { 44100.0, 1024 } })
    {
        const double rate = setting.first;
        const int size = setting.second;
        host.processor->releaseResources();
        host.processor->setRateAndBufferSizeDetails (rate, size);
        host.processor->prepareToPlay (rate, size);
        host.sampleRate = rate;
        host.buffer.setSize (2, size);
        host.play ([&]
                   {
                       for (int i = 0; i < 400; ++i)
                           host.block (size);
                   });
    }
    host.report ("sample-rate changes (96 kHz/256, 44.1 kHz/1024)");
}
} // namespace
} // namespace lullspan::realtime

int main()
{
    using namespace lullspan::realtime;
    const juce::ScopedJuceInitialiser_GUI juce;
    {
        Host host (48000.0, 512);
        // The first blocks after preparing, as the plug-in's first blocks
        // in any host, are checked like every other.
        steadyPlaying (host);
        transportChanges (host);
        denseAutomation (host, true);
        denseAutomation (host, false);
        loadsLandingInBlocks (host);
        loadsPilingUpBehindAStalledCallback (host);
        blockLargerThanPrepared (host);
        sampleRateChange (host);
    }
    std::printf ("rtsan-driver: %s\n", failures == 0 ? "every situation ran" : "FAILED");
    return failures == 0 ? 0 : 1;
}
