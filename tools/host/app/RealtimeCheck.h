#pragma once

#include <juce_core/juce_core.h>

namespace lullspan::host
{
// lullspan_host --realtime-check --plugin <bundle> [--format vst3|lv2]
//   [--lv2-uri <uri>] [--oversized-tolerance <x>] [--oversized-may-allocate]
//   [--no-heap-counts]
//
// Drives the plug-in as a host's audio thread does and checks from the
// host's side that after a warm-up its blocks neither allocate nor free on
// that thread (steady, with every parameter changing in every block, with
// the transport stopping and starting), and that blocks larger than the
// prepared size (1024, 4097 and 40000 samples after 512) give the same
// output as the same input in blocks of the prepared size, sample for
// sample and without allocating. The two options after the URI state a
// build's known limits; --no-heap-counts plays everything but leaves the
// heap out, for a process whose allocator a sanitizer runtime owns. Prints one "ok" or "FAIL" line per check and returns the exit
// status: 0 all passed, 1 a check failed, 2 an error (such as a plug-in
// that does not load).
int runRealtimeCheck (const juce::StringArray& args);
} // namespace lullspan::host
