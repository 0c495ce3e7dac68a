#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace lullspan
{
/** A text as read from a texts file; replaced by its resolved form the first
    time an entry or a reference needs it. */
struct StoredText
{
    juce::String text;
    bool resolved = false;
};

/** Text id to its stored text. */
using TextMap = std::unordered_map<juce::String, StoredText>;
} // namespace lullspan
