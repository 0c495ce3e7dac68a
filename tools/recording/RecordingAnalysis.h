#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lullspan::recording
{
// A recording of four channels taken in the same host cycles: the click
// track going into the plug-in, the plug-in's two outputs, and a marker that
// clicks at the start of every bar while the transport rolls and is silent
// while it is stopped.
struct Recording
{
    const float* input = nullptr;
    const float* left = nullptr;
    const float* right = nullptr;
    const float* barMarker = nullptr;
    int length = 0;
};

struct Expectation
{
    int barLength = 96000;          // samples per bar at the host's tempo and metre
    int clickSpacing = 24000;       // samples between two input clicks
    int blockSize = 512;            // the host's period
    double slowDown = 2.0;          // output time per input time inside a bar
    double minMatchingBlocks = 0.9; // share of sounding rolling blocks that must match
};

struct Finding
{
    bool passed = false;
    std::vector<juce::String> lines; // one per check, "ok" or "FAIL" first
};

// Stopped: both outputs equal the input sample for sample. Rolling: the bar
// markers and the input clicks come at their exact spacing (no cycle was
// lost), and in the blocks that sound the outputs follow the input slowed down
// inside each bar and restarted at every bar start (compared block by block
// through their RMS, which the effect's resampling and smoothing keep).
Finding analyse (const Recording& recording, const Expectation& expectation);
} // namespace lullspan::recording
