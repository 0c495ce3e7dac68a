#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lullspan::host
{
// --side-by-side: several plug-in bundles (VST3 and LV2 builds, copies of
// one under other names) loaded into this one process, as a DAW holds the
// plug-ins of a project, and played block by block in turn with one rolling
// transport each. Each one's output goes to <dir>/<n>.wav (n counted from 1
// in the order given), so that it can be compared with the same render made
// with the plug-in alone.
//
//   lullspan_host --side-by-side <dir> --plugin <bundle> --plugin <bundle> ...
//                 [input, transport and --param options as for a render]
//
// Returns the exit status, or none when the arguments are not of this mode.
std::optional<int> runSideBySide (const juce::StringArray& args);
} // namespace lullspan::host
