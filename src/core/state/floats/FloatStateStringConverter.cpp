/*
 * Converts float state values to and from text. The default converter writes locale-independent
 * numbers, and the factory wraps a caller's formatter that changes only how values are written.
 */
#include "core/state/floats/FloatStateStringConverter.h"

#include "core/state/model/NumberConversion.h"

#include <locale>
#include <sstream>

namespace lullspan
{
juce::String FloatStateStringConverter::toString (float value) const
{
    std::ostringstream stream;
    // With the classic locale the decimal separator is always '.', whatever the global locale, so
    // 0.5 writes as "0.5".
    stream.imbue (std::locale::classic());
    // In the default float format this means six significant digits: 0.6430001 writes as "0.643".
    stream.precision (6);
    stream << static_cast<double> (value);
    return juce::String (stream.str());
}

float FloatStateStringConverter::fromString (const juce::String& text) const
{
    // getDoubleValue yields 0 for text that holds no number.
    return narrowToFloat (text.getDoubleValue());
}

std::shared_ptr<const FloatStateStringConverter> FloatStateStringConverter::getDefault()
{
    // A function-local static is created once, with thread-safe initialisation, and every caller
    // shares it.
    static const std::shared_ptr<const FloatStateStringConverter> instance =
        std::make_shared<const FloatStateStringConverter>();
    return instance;
}

namespace
{
    class FormattingConverter final : public FloatStateStringConverter
    {
    public:
        explicit FormattingConverter (std::function<juce::String (float)> f) : formatter (std::move (f)) {}

        // Only writing is replaced; reading still uses the base class fromString.
        juce::String toString (float value) const override { return formatter (value); }

    private:
        std::function<juce::String (float)> formatter;
    };
} // namespace

std::shared_ptr<const FloatStateStringConverter>
    StringConverterFactory::createForFloat (std::function<juce::String (float)> formatter)
{
    jassert (formatter != nullptr);
    return std::make_shared<const FormattingConverter> (std::move (formatter));
}
} // namespace lullspan
