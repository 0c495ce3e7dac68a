#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace lullspan
{
class ValueAdapter;

// What a label shows: a fixed text (kind 0), a text formatted from the
// bound value (kind 1) or the value's own text (kind 2). Any other kind, and
// kinds 1 and 2 without an adapter, show nothing.
struct LabelText
{
    LabelText() = default;
    LabelText (const juce::String& fixed);
    LabelText (const char* fixed);
    // Kind 1 formatting the normalised value; kind 2 when f is empty.
    explicit LabelText (std::function<juce::String (float)> f);
    // Kind 1 formatting the value's index; kind 2 when f is empty.
    explicit LabelText (std::function<juce::String (int)> f);

    juce::String getText (const ValueAdapter* adapter) const;

    int kind = 0;
    juce::String text;
    std::function<juce::String (const ValueAdapter&)> formatter;
};
} // namespace lullspan
