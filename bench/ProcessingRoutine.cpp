// Cost of the product's per-sub-block routine: input, fade, band split with
// the slow-down effect, dry/wet mix and output, on stereo 512-sample
// sub-blocks while the host plays.

#include "audio/filters/FilterAudioMath.h"
#include "audio/math/AudioMath.h"
#include "audio/routine/ProductGraph.h"
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "core/services/ServiceProvider.h"
#include "OneBarTwoX.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
using namespace lullspan;

using Parameters = bench::OneBarTwoX;

struct Rig
{
    Rig (double sampleRate, bool split)
    {
        audioMath = &provider.addService (ServiceDomain::Shared, std::make_unique<AudioMath> (provider));
        provider.addService (ServiceDomain::Shared, std::make_unique<FilterAudioMath> (*audioMath));
        // The sub-block size given here, 512, matches the 512 samples that subBlock() processes
        // and advances.
        audioMath->setSampleRate (sampleRate, 512);
        // Without a split the band-split states keep their construction defaults; with one, the
        // band runs from 0.3 to 0.7 with 24 dB slopes on both edges.
        if (split)
        {
            parameters.splitLow.setValue (0.3f);
            parameters.splitHigh.setValue (0.7f);
            parameters.splitLowSlope.setValue (CrossoverFilterSlope::dB24);
            parameters.splitHighSlope.setValue (CrossoverFilterSlope::dB24);
        }
        parameters.mix.setValue (0.7f);
        // The ports are built after the states are set, and the smoothers are attached to them
        // before the graph, which takes a pointer to that processor, is built.
        ports = std::make_unique<AllPorts> (parameters.mix, parameters.splitLow, parameters.splitHigh);
        smoothers = std::make_unique<ValueSmootherProcessor> (provider);
        addSmoothedPorts (*smoothers, *ports);
        graph = std::make_unique<ProductGraph> (provider, *ports, parameters.graphStates(), smoothers.get(), &shared);

        // A sine in each channel, the right one a phase of 1 radian ahead of the left.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                input.setSample (c, i, (float) std::sin (0.01 * i + c));
        audioMath->setPlaying (true);
        audioMath->setTempo (120.0);
        // Only this first position update passes true; every processed sub-block passes false.
        audioMath->updatePositionHistory (512, true);
    }

    // Each call restores the same input, so the graph never reprocesses its own output, then
    // updates the position, processes and moves the clock 512 samples on.
    void subBlock()
    {
        buffer.makeCopyOf (input, true);
        audioMath->updatePositionHistory (512, false);
        graph->processSubBlock (buffer, 0, 512, 2, 2);
        audioMath->advance (512);
    }

    ServiceProvider provider;
    AudioMath* audioMath = nullptr;
    Parameters parameters;
    SharedObjects shared;
    std::unique_ptr<AllPorts> ports;
    std::unique_ptr<ValueSmootherProcessor> smoothers;
    std::unique_ptr<ProductGraph> graph;
    juce::AudioBuffer<float> input { 2, 512 };
    juce::AudioBuffer<float> buffer { 2, 512 };
};

void processingRoutine (benchmark::State& state)
{
    // The first argument is the sample rate and the second, when non-zero, turns the split on.
    Rig rig ((double) state.range (0), state.range (1) != 0);
    // Past the first cycle's silent start, so every sample is a full read.
    for (int i = 0; i < 200; ++i)
        rig.subBlock();

    for (auto _ : state)
    {
        rig.subBlock();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[511]);
    }
    // One item is one 512-sample sub-block.
    state.SetItemsProcessed (state.iterations());
    // Audio seconds per wall-clock second: at 48000 Hz each iteration is 512 / 48000, about 10.7
    // ms of audio, and kIsRate divides the total by the elapsed time, so 100 means a hundred times
    // faster than real time.
    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * 512.0 / (double) state.range (0),
                                                        benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processingRoutine)
    ->ArgNames ({ "rate", "split" })
    ->Args ({ 44100, 0 })
    ->Args ({ 48000, 0 })
    ->Args ({ 96000, 0 })
    ->Args ({ 48000, 1 })
    ->Args ({ 96000, 1 })
    ->Unit (benchmark::kMicrosecond);
