#pragma once

#include "host/core/WavFile.h"

namespace lullspan::host
{
struct Comparison
{
    bool equal = false;
    float maxDifference = 0.0f; // largest absolute sample difference
    juce::String summary;       // one line for the user
};

// Equal when both have the same sample rate, channel count and length and no
// sample differs by more than the tolerance.
Comparison compareAudio (const AudioData& a, const AudioData& b, double tolerance);
} // namespace lullspan::host
