/*
 * Writes and reads indices as decimal text and hands out one process-wide shared converter.
 */
#include "core/state/intbased/IntBasedStateStringConverter.h"

#include "core/state/model/NumberConversion.h"

namespace lullspan
{
juce::String IntBasedStateStringConverter::toString (int index) const
{
    return juce::String (index);
}

int IntBasedStateStringConverter::fromString (const juce::String& text) const
{
    return readLeadingInt (text);
}

std::shared_ptr<const IntBasedStateStringConverter> IntBasedStateStringConverter::getShared()
{
    // The function-local static is built once, on the first call, and every caller gets a shared
    // pointer to that same instance.
    static const std::shared_ptr<const IntBasedStateStringConverter> instance =
        std::make_shared<const IntBasedStateStringConverter>();
    return instance;
}
} // namespace lullspan
