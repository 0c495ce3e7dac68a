#pragma once

#include "host/core/CommandLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan::host
{
// --list-params: the parameters as a host shows them once a project is
// open. A saved state (--load-state) is restored and the --param values are
// set first; a short stretch of silence with the transport stopped lets the
// plug-in tell the host its values as it does while a project is open; the
// state is saved last (--save-state). Returns the exit status.
int listParameters (juce::AudioProcessor& processor, const HostOptions& options, double sampleRate);
} // namespace lullspan::host
