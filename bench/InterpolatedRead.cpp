// Cost of one 63-tap interpolated stereo read of the history, the inner
// work of the slow-down effect: reads as the replay makes them (the delay
// growing by a quarter sample per output sample), deep inside a filled
// history. Counter per_read: seconds per stereo read.
//   singleRead: each read computes its own kernel;
//   cachedRead: each read takes its kernel from a cache;
//   replayRun:  512 reads as one replay run (kernels looked up once per run).

#include "audio/slowdown/SincInterpolator.h"
#include "audio/slowdown/SincKernel.h"
#include "audio/slowdown/StereoHistory.h"

#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using namespace lullspan;

constexpr int readsPerIteration = 512;

struct FilledHistory
{
    FilledHistory()
    {
        juce::Random random (99);
        std::vector<float> left (4096), right (4096);
        for (int chunk = 0; chunk < 64; ++chunk)
        {
            for (size_t i = 0; i < left.size(); ++i)
            {
                left[i] = random.nextFloat() - 0.5f;
                right[i] = random.nextFloat() - 0.5f;
            }
            history.append (left.data(), right.data(), (int) left.size());
        }
    }

    StereoHistory history;
};

FilledHistory& filled()
{
    static FilledHistory instance;
    return instance;
}

void countReads (benchmark::State& state)
{
    using Counter = benchmark::Counter;
    state.SetItemsProcessed (state.iterations() * readsPerIteration);
    state.counters["per_read"] = Counter ((double) readsPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// Reads one sample at a time at delays a quarter sample apart, as a caller
// outside a replay run does; read (position, delay, left, right) does one.
template <typename Read>
void readOneByOne (benchmark::State& state, Read&& read)
{
    double startDelay = 10000.37;
    for (auto _ : state)
    {
        for (int i = 0; i < readsPerIteration; ++i)
        {
            float left = 0.0f, right = 0.0f;
            read (readsPerIteration - i, startDelay + 0.25 * i, left, right);
            benchmark::DoNotOptimize (left);
            benchmark::DoNotOptimize (right);
        }
        startDelay += 128.0;
        if (startDelay > 200000.0)
            startDelay = 10000.37;
    }
    countReads (state);
}

void singleRead (benchmark::State& state)
{
    const auto& history = filled().history;
    const SincInterpolatorSettings settings;
    readOneByOne (state, [&] (int position, double delay, float& left, float& right)
                  { readInterpolated (settings, history, position, left, right, delay, 0.75); });
}

void cachedRead (benchmark::State& state)
{
    const auto& history = filled().history;
    SincKernelCache kernels;
    readOneByOne (state, [&] (int position, double delay, float& left, float& right)
                  { readInterpolated (history, kernels, position, left, right, delay, 0.75); });
}

void replayRun (benchmark::State& state)
{
    const auto& history = filled().history;
    SincKernelCache kernels;
    alignas (16) float left[readsPerIteration], right[readsPerIteration];
    // The cycle started this many samples before the block: delays from
    // 10000 samples on, growing by a quarter sample per sample.
    double cycleStart = -40000.0 - 1.48;
    for (auto _ : state)
    {
        readReplayRun (history, kernels, { readsPerIteration, 0, readsPerIteration, cycleStart, 0.25, 0.0 }, left, right);
        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (right);
        benchmark::ClobberMemory();
        cycleStart -= 512.0;
        if (cycleStart < -800000.0)
            cycleStart = -40000.0 - 1.48;
    }
    countReads (state);
}
} // namespace

BENCHMARK (singleRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (cachedRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (replayRun)->Unit (benchmark::kMicrosecond);
