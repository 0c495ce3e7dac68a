#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// One stretch of a marked-up text: plain, or bracketed with a kind and
// arguments (a link's first argument is its target). start and end count
// code points of the visible text.
struct TextRun
{
    int start = 0;
    int end = 0;
    juce::String text;
    juce::String kind;
    juce::StringArray arguments;
};
} // namespace lullspan
