#pragma once

#include "host/core/CommandLine.h"
#include "host/core/WavFile.h"

namespace lullspan::host
{
constexpr double defaultSampleRate = 48000.0;
constexpr double defaultSeconds = 4.0;
constexpr int defaultChannels = 2;

// The audio to play: the --in file (its rate, channels and length unless the
// options say otherwise; never resampled) or the generated --signal.
juce::Result prepareInput (const HostOptions& options, AudioData& input);
} // namespace lullspan::host
