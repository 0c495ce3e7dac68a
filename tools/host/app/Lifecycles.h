#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lullspan::host
{
// lullspan_host --lifecycles <n> --plugin <bundle> [--plugin <bundle> ...]
//
// What a DAW does to a plug-in over a working session, without an editor,
// from this (the host's) thread while the plug-in's own message thread runs
// the timers of another instance: for each bundle, n times over, load an
// instance, prepare it, restore the state the previous cycle saved, play a
// few blocks, change a parameter, save, release and unload. Meanwhile one
// instance of every bundle stays loaded and plays on an audio thread of its
// own. Each restore must give back the parameter value saved before it.
// Meant for builds with the thread checkers; prints one line per bundle and
// returns 0 when every cycle passed, 1 when a check failed, 2 on an error.
//
// Returns none when the arguments are not of this mode.
std::optional<int> runLifecycles (const juce::StringArray& args);
} // namespace lullspan::host
