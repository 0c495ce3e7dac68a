// Cost of the whole sound graph per stereo frame while the host plays (or
// stands still), at 48 and 192 kHz, in three situations:
//   typical: construction defaults, effect on, "1 Bar" loop, mode "2x";
//   worst:   "1/16" loop with the longest fade-from-previous smoothing (nearly
//            every sample reads the history twice), both splits and the mix
//            gliding in every sub-block;
//   stopped: defaults with the transport stopped (pass-through).
// Counters: per_frame (seconds per stereo frame) and core_percent (the share
// of one core, in percent, that the graph takes at the run's sample rate;
// the console shows it with a trailing "s" because it is an inverted rate).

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

constexpr int subBlock = 512;

enum Situation
{
    typical = 0,
    worst = 1,
    stopped = 2
};

using Parameters = bench::OneBarTwoX;

struct Rig
{
    Rig (double sampleRate, Situation situationToRun) : situation (situationToRun)
    {
        audioMath = &provider.addService (ServiceDomain::Shared, std::make_unique<AudioMath> (provider));
        provider.addService (ServiceDomain::Shared, std::make_unique<FilterAudioMath> (*audioMath));
        audioMath->setSampleRate (sampleRate, subBlock);

        if (situation == worst)
        {
            parameters.loopLength.setValue (Defs::LfoLength::sixteenth);
            parameters.mode.setValue (Defs::Mode::four);
            parameters.smoothLength.setValue (1.0f);
        }

        ports = std::make_unique<AllPorts> (parameters.mix, parameters.splitLow, parameters.splitHigh);
        smoothers = std::make_unique<ValueSmootherProcessor> (provider);
        addSmoothedPorts (*smoothers, *ports);
        graph = std::make_unique<ProductGraph> (provider, *ports, parameters.graphStates(), smoothers.get(), &shared);

        // Broadband material, different in the two channels.
        juce::Random random (1234);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < subBlock; ++i)
                input.setSample (c, i, 0.5f * (float) std::sin (0.013 * i + c) + 0.25f * (random.nextFloat() - 0.5f));

        audioMath->setPlaying (situation != stopped);
        audioMath->setTempo (120.0);
        audioMath->updatePositionHistory (subBlock, true);
    }

    void run()
    {
        if (situation == worst)
        {
            // New targets in every sub-block: the smoothers never settle, so
            // the split and mix ports stay per-sample.
            flip = ! flip;
            parameters.splitLow.setValue (flip ? 0.25f : 0.35f);
            parameters.splitHigh.setValue (flip ? 0.75f : 0.65f);
            parameters.mix.setValue (flip ? 0.4f : 0.8f);
        }
        buffer.makeCopyOf (input, true);
        audioMath->updatePositionHistory (subBlock, false);
        graph->processSubBlock (buffer, 0, subBlock, 2, 2);
        audioMath->advance (subBlock);
    }

    Situation situation;
    bool flip = false;
    ServiceProvider provider;
    AudioMath* audioMath = nullptr;
    Parameters parameters;
    SharedObjects shared;
    std::unique_ptr<AllPorts> ports;
    std::unique_ptr<ValueSmootherProcessor> smoothers;
    std::unique_ptr<ProductGraph> graph;
    juce::AudioBuffer<float> input { 2, subBlock };
    juce::AudioBuffer<float> buffer { 2, subBlock };
};

void graphPerFrame (benchmark::State& state)
{
    const auto sampleRate = (double) state.range (1);
    Rig rig (sampleRate, (Situation) state.range (0));
    // Well into the replay: the delays reach far enough back that every read
    // takes the full kernel, and the fades have settled.
    const int warmUp = (int) (4.5 * sampleRate / subBlock);
    for (int i = 0; i < warmUp; ++i)
        rig.run();

    for (auto _ : state)
    {
        rig.run();
        benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[subBlock - 1]);
        benchmark::ClobberMemory();
    }

    using Counter = benchmark::Counter;
    state.SetItemsProcessed (state.iterations() * subBlock);
    state.counters["per_frame"] = Counter ((double) subBlock, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["core_percent"] = Counter ((double) subBlock / (sampleRate * 100.0),
                                              Counter::kIsIterationInvariantRate | Counter::kInvert);
}
} // namespace

BENCHMARK (graphPerFrame)
    ->ArgNames ({ "situation", "rate" })
    ->ArgsProduct ({ { typical, worst, stopped }, { 48000, 192000 } })
    ->Unit (benchmark::kMicrosecond);
