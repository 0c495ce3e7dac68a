#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// One file embedded in the plug-in: its name with extension and its bytes.
// Records are module-wide constants made before the first instance; their
// address is their identity (caches index by it), so pass them by reference.
struct EmbeddedResource
{
    juce::String name;
    const char* data = nullptr;
    int size = 0;
};
} // namespace lullspan
