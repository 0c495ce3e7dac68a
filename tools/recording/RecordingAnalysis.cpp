/*
 * Checks a four-channel recording of the plug-in against an Expectation and returns a Finding
 * whose lines form the report. analyse finds the transport start from the first bar-marker click,
 * checks that the stopped stretch passes the input through unchanged, and checks bar and click
 * spacing. It then compares the rolling output block by block, by RMS, against a model of the
 * input slowed down and restarted at each bar. The helpers in the unnamed namespace find click
 * onsets, peaks and levels, and report appends each line and clears passed on any failure.
 */
#include "recording/RecordingAnalysis.h"

#include <algorithm>
#include <cmath>

namespace lullspan::recording
{
namespace
{
// Sample indices where a click starts: the first sample above the threshold
// after at least `gap` quiet samples. A click already sounding at `from` is
// not one: its start lies before the range.
std::vector<int> findOnsets (const float* samples, int from, int to, float threshold, int gap)
{
    std::vector<int> onsets;
    // Starting at from makes a sound within the first gap samples count as a continuing click, so
    // it is not an onset.
    int lastLoud = from;
    for (int i = from; i < to; ++i)
    {
        if (std::abs (samples[i]) <= threshold)
            continue;
        // The gap is counted from the last loud sample, so a click's own loud samples never start
        // a new onset; with gap 6000 and the last loud sample at 500, a loud sample at 7000 is an
        // onset.
        if (i - lastLoud > gap)
            onsets.push_back (i);
        lastLoud = i;
    }
    return onsets;
}

float peakOf (const float* samples, int from, int to)
{
    float peak = 0.0f;
    for (int i = from; i < to; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    return peak;
}

double rmsOf (const std::vector<float>& samples, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) samples[(size_t) i] * samples[(size_t) i];
    // Clamping the count at 1 returns 0 for an empty range instead of dividing by zero.
    return std::sqrt (sum / std::max (1, to - from));
}

bool sameBlockLevel (double a, double b, double floor)
{
    // Levels match within a quarter of the larger one plus the floor: 0.4 and 0.5 with floor 0.01
    // differ by 0.1, which is under 0.125 + 0.01.
    return std::abs (a - b) <= 0.25 * std::max (a, b) + floor;
}

// A line of the report: "ok   what" or "FAIL what".
void report (Finding& finding, bool ok, const juce::String& what)
{
    finding.lines.push_back ((ok ? "ok   " : "FAIL ") + what);
    // Once any check fails, passed stays false.
    finding.passed = finding.passed && ok;
}

juce::String spacingText (const std::vector<int>& onsets)
{
    juce::StringArray parts;
    // Fewer than two onsets give an empty string.
    for (size_t i = 1; i < onsets.size(); ++i)
        parts.add (juce::String (onsets[i] - onsets[i - 1]));
    return parts.joinIntoString (" ");
}

bool evenlySpaced (const std::vector<int>& onsets, int spacing)
{
    // Each step may miss the spacing by one sample; with fewer than two onsets this returns true,
    // so callers also require a count.
    for (size_t i = 1; i < onsets.size(); ++i)
        if (std::abs (onsets[i] - onsets[i - 1] - spacing) > 1)
            return false;
    return true;
}
} // namespace

Finding analyse (const Recording& rec, const Expectation& expect)
{
    Finding finding;
    finding.passed = true;
    const int n = rec.length;
    // A quarter of the click spacing separates clicks: 24000 gives 6000 quiet samples, and the
    // minimum of 1 keeps tiny spacings usable.
    const int quietGap = std::max (1, expect.clickSpacing / 4);

    // The transport rolls from the first bar marker on.
    const auto markers = findOnsets (rec.barMarker, 0, n, 1.0e-6f, quietGap);
    if (markers.empty())
    {
        report (finding, false, "the transport rolled during the recording (no bar marker)");
        return finding;
    }
    const int rollStart = markers.front();
    // The stopped range ends one host period before the first marker and is empty when the marker
    // falls within the first period, which then fails the two-click check.
    const int stoppedEnd = std::max (0, rollStart - expect.blockSize);

    const float inputPeak = peakOf (rec.input, 0, n);
    const auto stoppedClicks = findOnsets (rec.input, 0, stoppedEnd, 0.1f * inputPeak, quietGap);
    report (finding, stoppedClicks.size() >= 2,
            "the input clicks while stopped: " + juce::String ((int) stoppedClicks.size()) + " clicks in "
                + juce::String (stoppedEnd) + " samples");

    // Exact float equality is used, and a difference in either channel counts once per sample.
    int stoppedDifferences = 0;
    for (int i = 0; i < stoppedEnd; ++i)
        if (rec.left[i] != rec.input[i] || rec.right[i] != rec.input[i])
            ++stoppedDifferences;
    report (finding, stoppedDifferences == 0,
            "stopped output equals the input exactly: " + juce::String (stoppedDifferences)
                + " differing samples of " + juce::String (stoppedEnd));

    // No lost cycle: the bar marker follows the transport's frames, the input
    // clicks the click client's own count; a lost cycle breaks either spacing.
    const auto inputClicks = findOnsets (rec.input, 0, n, 0.1f * inputPeak, quietGap);
    report (finding, markers.size() >= 3 && evenlySpaced (markers, expect.barLength),
            "bar starts every " + juce::String (expect.barLength) + " samples: " + spacingText (markers));
    report (finding, inputClicks.size() >= 8 && evenlySpaced (inputClicks, expect.clickSpacing),
            "input clicks every " + juce::String (expect.clickSpacing) + " samples: " + spacingText (inputClicks));

    // The slowed model: inside each bar the output plays the input from the
    // bar start on, slowDown times slower.
    std::vector<float> slowed ((size_t) n, 0.0f), input ((size_t) n, 0.0f), left ((size_t) n), right ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        input[(size_t) i] = rec.input[i];
        left[(size_t) i] = rec.left[i];
        right[(size_t) i] = rec.right[i];
        if (i < rollStart)
            continue;
        // Bars are counted from rollStart: with rollStart 1000, barLength 96000, slowDown 2 and i
        // 97300, barStart is 97000 and the source is 97150.
        const int barStart = rollStart + (i - rollStart) / expect.barLength * expect.barLength;
        const double source = barStart + (i - barStart) / expect.slowDown;
        const int s = (int) source;
        // Linear interpolation between neighbouring input samples; source never exceeds i, and the
        // clamp keeps s + 1 inside the recording.
        const double frac = source - s;
        slowed[(size_t) i] = (float) (rec.input[s] * (1.0 - frac) + rec.input[std::min (n - 1, s + 1)] * frac);
    }

    // Blocks where the model and both outputs stay at or below 1% of the input peak are skipped as
    // silent.
    const double floor = 0.01 * inputPeak;
    int sounding = 0, matching = 0, matchingUnslowed = 0;
    // Only whole blocks from rollStart on are compared, and a trailing partial block is dropped.
    for (int from = rollStart; from + expect.blockSize <= n; from += expect.blockSize)
    {
        const int to = from + expect.blockSize;
        const double expected = rmsOf (slowed, from, to);
        const double l = rmsOf (left, from, to), r = rmsOf (right, from, to), unslowed = rmsOf (input, from, to);
        if (std::max ({ expected, l, r }) <= floor)
            continue;
        ++sounding;
        if (sameBlockLevel (l, expected, floor) && sameBlockLevel (r, expected, floor))
            ++matching;
        // The unslowed count compares the left channel only and is reported for contrast without
        // affecting the result.
        if (sameBlockLevel (l, unslowed, floor))
            ++matchingUnslowed;
    }
    const double share = sounding > 0 ? (double) matching / sounding : 0.0;
    report (finding, sounding >= 8 && share >= expect.minMatchingBlocks,
            "rolling output slowed " + juce::String (expect.slowDown, 2) + " times and restarted every bar in "
                + juce::String (matching) + " of " + juce::String (sounding) + " sounding blocks (the unslowed input would match "
                + juce::String (matchingUnslowed) + ")");

    // The output click positions, as offsets within their bar, go into an informational line
    // without the ok or FAIL prefix and never change passed.
    const auto outputClicks = findOnsets (rec.left, rollStart, n, 0.1f * inputPeak, quietGap);
    juce::StringArray positions;
    for (auto onset : outputClicks)
        positions.add (juce::String ((onset - rollStart) % expect.barLength));
    finding.lines.push_back ("     output clicks at these samples after their bar start: " + positions.joinIntoString (" "));
    return finding;
}
} // namespace lullspan::recording
