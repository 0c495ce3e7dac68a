#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// Common base of the value-to-text converters shared between states.
class SimpleStateStringConverterBase
{
public:
    virtual ~SimpleStateStringConverterBase() = default;
};

// Turns values of type V into texts and back. Converters are immutable and
// may be used from any thread.
template <typename V>
class SimpleStateStringConverter : public SimpleStateStringConverterBase
{
public:
    virtual juce::String toString (V value) const = 0;
    virtual V fromString (const juce::String& text) const = 0;
};
} // namespace lullspan
