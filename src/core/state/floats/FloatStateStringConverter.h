#pragma once

#include "core/state/adapters/SimpleStateStringConverter.h"

#include <functional>
#include <memory>

namespace lullspan
{
// Writes a float as a plain number (general format, six significant digits:
// 0.643, 1, 1e-06, 2.5e+06) and reads a number back (0 without one).
class FloatStateStringConverter : public SimpleStateStringConverter<float>
{
public:
    juce::String toString (float value) const override;
    float fromString (const juce::String& text) const override;

    // The process-wide converter of float states without a formatter.
    static std::shared_ptr<const FloatStateStringConverter> getDefault();
};

struct StringConverterFactory
{
    // A converter whose texts come from formatter (which must not be empty);
    // it still reads texts back as plain numbers.
    static std::shared_ptr<const FloatStateStringConverter> createForFloat (std::function<juce::String (float)> formatter);
};
} // namespace lullspan
