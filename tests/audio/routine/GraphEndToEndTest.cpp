#include "audio/routine/ProductGraph.h"
#include "audio/smoothing/ValueSmootherProcessor.h"
#include "audio/support/AudioTestContext.h"
#include "audio/support/HostTransport.h"
#include "testkit/TestStates.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace lullspan::test::GraphEndToEndTest
{
namespace
{
constexpr double pi = 3.141592653589793;
constexpr double sampleRate = 48000.0;

// The whole graph driven like the processor drives it: host blocks of
// `hostBlock` samples, the transport moving on by itself from its start
// position, sub-blocks of at most 512 samples.
struct Player
{
    Player()
        : context (sampleRate),
          ports (std::make_unique<AllPorts> (states.mix, states.splitLow, states.splitHigh)),
          smoothers (context.provider),
          graph (context.provider, *ports, states.graphStates(), &smoothers, &shared, 1 << 18)
    {
        addSmoothedPorts (smoothers, *ports);
        states.smoothLength.setValue (0.5f); // hard restarts
        states.mode.setValue (Defs::Mode::two);
    }

    // Plays totalSamples of signal (left; the right channel gets it negated)
    // and returns the left output.
    std::vector<float> play (int totalSamples, double tempo, double startPosition, int hostBlock,
                             const std::function<float (int)>& signal)
    {
        smoothers.reset();
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, hostBlock);
        for (int offset = 0; offset < totalSamples; offset += hostBlock)
        {
            const int n = std::min (hostBlock, totalSamples - offset);
            for (int i = 0; i < n; ++i)
            {
                buffer.setSample (0, i, signal (offset + i));
                buffer.setSample (1, i, -signal (offset + i));
            }
            if (offset == 0)
                transport.beginBlock (n, true, tempo, startPosition);
            else
                transport.beginBlock (n, true, tempo);
            for (int sub = 0; sub < n; sub += 512)
            {
                const int length = std::min (512, n - sub);
                graph.processSubBlock (buffer, sub, length, 2, 2);
                transport.endSubBlock (length);
            }
            for (int i = 0; i < n; ++i)
            {
                out.push_back (buffer.getSample (0, i));
                rightMatches = rightMatches && buffer.getSample (1, i) == -buffer.getSample (0, i);
            }
        }
        return out;
    }

    AudioTestContext context;
    HostTransport transport { context.audioMath };
    TestStates states;
    SharedObjects shared;
    std::unique_ptr<AllPorts> ports;
    ValueSmootherProcessor smoothers;
    ProductGraph graph;
    bool rightMatches = true;
};

// Positions of the peaks of isolated clicks: samples above the threshold
// that are the largest within +-40 samples.
std::vector<int> clickPositions (const std::vector<float>& signal, float threshold)
{
    std::vector<int> peaks;
    const int n = (int) signal.size();
    for (int i = 0; i < n; ++i)
    {
        if (std::abs (signal[(size_t) i]) < threshold)
            continue;
        bool largest = true;
        for (int j = std::max (0, i - 40); j < std::min (n, i + 41) && largest; ++j)
            largest = j == i || std::abs (signal[(size_t) j]) < std::abs (signal[(size_t) i])
                      || (std::abs (signal[(size_t) j]) == std::abs (signal[(size_t) i]) && j > i);
        if (largest)
            peaks.push_back (i);
    }
    return peaks;
}

// Magnitude spectrum (Hann window) of `size` samples from `from`.
std::vector<float> spectrum (const std::vector<float>& signal, int from, int order)
{
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    juce::dsp::WindowingFunction<float> window ((size_t) size, juce::dsp::WindowingFunction<float>::hann, false);
    std::vector<float> data ((size_t) size * 2, 0.0f);
    std::copy (signal.begin() + from, signal.begin() + from + size, data.begin());
    window.multiplyWithWindowingTable (data.data(), (size_t) size);
    fft.performFrequencyOnlyForwardTransform (data.data(), true);
    data.resize ((size_t) size / 2);
    return data;
}

float level (const std::vector<float>& magnitudes, int bin)
{
    return std::max ({ magnitudes[(size_t) bin - 1], magnitudes[(size_t) bin], magnitudes[(size_t) bin + 1] });
}

float decibels (float ratio) { return juce::Decibels::gainToDecibels (ratio, -200.0f); }

TEST (GraphEndToEnd, ClickTrainIsReplayedAtHalfSpeedAndRestartsOnEveryCycle)
{
    // "1/8" at 120 bpm: cycles of 12,000 samples. The transport starts 0.37
    // quarter notes into the song, so the cycles start 3,120 samples into the
    // run and every 12,000 samples after, inside host blocks of 480.
    Player player;
    player.states.loopLength.setValue (Defs::LfoLength::eighth);
    const int spacing = 700, firstClick = 50, total = 12 * 12000;
    const auto clicks = [=] (int g) { return g >= firstClick && (g - firstClick) % spacing == 0 ? 0.8f : 0.0f; };
    const auto out = player.play (total, 120.0, 0.37, 480, clicks);
    EXPECT_TRUE (player.rightMatches);

    // What the output shows: click times, their spacing inside a cycle and
    // where each cycle starts again.
    const auto found = clickPositions (out, 0.3f);
    std::vector<int> cycleStarts;
    for (int start = 3120; start < total; start += 12000)
        cycleStarts.push_back (start);

    // Each cycle replays the input from its own start at half speed: the
    // click at c comes out at start + 2 (c - start), for as long as that lies
    // inside the cycle.
    std::vector<int> expected;
    for (int start : cycleStarts)
        for (int c = firstClick; c < total; c += spacing)
        {
            const int at = start + 2 * (c - start);
            if (c >= start && at < std::min (start + 12000, total))
            {
                ASSERT_GT (start + 12000 - at, 70) << "a click would straddle the restart";
                expected.push_back (at);
            }
        }
    ASSERT_EQ (found.size(), expected.size());
    for (size_t j = 0; j < found.size(); ++j)
        EXPECT_NEAR (found[j], expected[j], 1) << j;

    // Read from the output alone: inside a cycle the clicks lie twice as far
    // apart as in the input; across a cycle start the spacing breaks and the
    // first click after it is the first input click after it, at twice its
    // distance.
    size_t next = 0;
    for (size_t c = 0; c < cycleStarts.size(); ++c)
    {
        const int start = cycleStarts[c];
        const int end = start + 12000;
        std::vector<int> inCycle;
        for (; next < found.size() && found[next] < end; ++next)
            if (found[next] >= start)
                inCycle.push_back (found[next]);
        if (start + 12000 > total)
            break;
        ASSERT_GE (inCycle.size(), 8u) << "cycle from " << start;
        for (size_t j = 1; j < inCycle.size(); ++j)
            EXPECT_NEAR (inCycle[j] - inCycle[j - 1], 2 * spacing, 1) << "cycle from " << start;
        const int firstInput = firstClick + ((start - firstClick + spacing - 1) / spacing) * spacing;
        EXPECT_NEAR (inCycle.front() - start, 2 * (firstInput - start), 1) << "cycle from " << start;
    }
    // Before the first cycle start the replay reaches back before the
    // recording began: silence.
    for (int g = 0; g < 3120; ++g)
        ASSERT_EQ (out[(size_t) g], 0.0f) << g;
}

TEST (GraphEndToEnd, OnlyTheMiddleOfThreeTonesMovesDown)
{
    // Tones on FFT bins (16,384 points at 48 kHz): 29.3 Hz, 937.5 Hz and
    // 12,000 Hz; crossovers near 200 Hz and 3 kHz (the product's 6 dB
    // slopes); "1 Bar" at 120 bpm in mode "2x": the middle band plays at half
    // speed, one octave down.
    const int order = 14;
    const int size = 1 << order;
    const double binWidth = sampleRate / size;
    const int lowBin = 10, middleBin = 320, highBin = 4096;

    Player player;
    player.states.loopLength.setValue (Defs::LfoLength::oneBar);
    player.states.splitLow.setValue ((float) (std::log2 (200.0 / 25.0) / 9.5));
    player.states.splitHigh.setValue ((float) (std::log2 (3000.0 / 25.0) / 9.5));
    const auto tones = [=] (int g)
    {
        const double t = (double) g / sampleRate;
        return (float) (0.3 * std::sin (2.0 * pi * lowBin * binWidth * t) + 0.3 * std::sin (2.0 * pi * middleBin * binWidth * t)
                        + 0.3 * std::sin (2.0 * pi * highBin * binWidth * t));
    };
    const auto out = player.play (96000 + 8000 + size, 120.0, 0.0, 512, tones);

    // Inside the second cycle, clear of its start.
    std::vector<float> in;
    for (int g = 0; g < (int) out.size(); ++g)
        in.push_back (tones (g));
    const auto before = spectrum (in, 96000 + 8000, order);
    const auto after = spectrum (out, 96000 + 8000, order);
    const auto change = [&] (int outBin, int inBin) { return decibels (level (after, outBin) / level (before, inBin)); };

    // The outer tones keep their frequencies and nearly their level (the
    // one-pole high-pass gives up about 2 dB two octaves above its corner).
    EXPECT_GT (change (lowBin, lowBin), -1.0f);
    EXPECT_GT (change (highBin, highBin), -3.0f);
    // The middle tone moves down an octave; what stays at its frequency is
    // only what the gentle crossover slopes leave in the outer bands.
    EXPECT_GT (change (middleBin / 2, middleBin), -1.5f);
    EXPECT_LT (change (middleBin, middleBin), -20.0f);
    // The outer tones' octave-down copies come from their share of the
    // middle band only.
    EXPECT_LT (change (lowBin / 2, lowBin), -12.0f);
    EXPECT_LT (change (highBin / 2, highBin), -8.0f);
}
} // namespace
} // namespace lullspan::test::GraphEndToEndTest
