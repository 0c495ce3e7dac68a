// The whole processor at 48 kHz with a playing transport, per stereo frame:
// with the settings of the graph benchmark's typical case (defaults, 1 Bar,
// 2x), so the two figures compare, and with a band split and a 70 % mix
// added; and the cost of building and destroying an instance.

#include "audio/product/AudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <memory>

namespace
{
// Reports a transport that is always playing at 120 bpm, at a quarter-note position the benchmark
// loop moves on.
class PlayingHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        // At 120 bpm a quarter note lasts 0.5 s, so the time is half the ppq position.
        info.setTimeInSeconds (ppq / 2.0);
        return info;
    }

    double ppq = 0.0;
};

struct Juce
{
    juce::ScopedJuceInitialiser_GUI initialiser;
};

void setParameter (juce::AudioProcessor& processor, int slot, const juce::String& text)
{
    auto* parameter = processor.getParameters()[slot];
    // The text goes through the parameter's own conversion to its normalised value.
    parameter->setValue (parameter->getValueForText (text));
}

void processorPerStereoFrame (benchmark::State& state)
{
    static Juce juce;
    const int blockSize = (int) state.range (0);
    lullspan::AudioProcessor processor;
    PlayingHead head;
    processor.setPlayHead (&head);
    // Rate and block size are set before prepareToPlay and before any parameter is changed.
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    setParameter (processor, 8, "1 Bar");
    setParameter (processor, 12, "2x");
    // The split pair and the 70 % mix named in the file's header.
    if (state.range (1) != 0)
    {
        setParameter (processor, 24, "0.2");
        setParameter (processor, 25, "0.8");
        setParameter (processor, 28, "0.7");
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
    const juce::AudioBuffer<float> input (buffer);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        // The block's length in seconds times two quarters per second: a 512-sample block moves
        // the position about 0.0213 quarters.
        head.ppq += blockSize / 48000.0 * 2.0;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    // The head is declared after the processor and so is destroyed first; detaching it keeps the
    // processor from holding a dangling pointer.
    processor.setPlayHead (nullptr);
    state.SetItemsProcessed (state.iterations() * blockSize);
    // The frame count divided by the elapsed time, then inverted, gives the time per stereo frame.
    state.counters["ns_per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (processorPerStereoFrame)
    ->ArgNames ({ "block", "splitAndMix" })
    ->Args ({ 64, 0 })
    ->Args ({ 512, 0 })
    ->Args ({ 4096, 0 })
    ->Args ({ 512, 1 })
    ->Unit (benchmark::kMicrosecond);

void buildAndDestroyInstance (benchmark::State& state)
{
    static Juce juce;
    for (auto _ : state)
    {
        auto processor = std::make_unique<lullspan::AudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}
// Each iteration takes milliseconds, so the run is fixed at five builds.
BENCHMARK (buildAndDestroyInstance)->Unit (benchmark::kMillisecond)->Iterations (5);
} // namespace
