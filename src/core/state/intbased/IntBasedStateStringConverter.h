#pragma once

#include "core/state/adapters/SimpleStateStringConverter.h"

#include <memory>

namespace lullspan
{
// Writes an index in decimal ("0", "10", "-3") and reads it back the way
// atoi does (0 for text without digits).
class IntBasedStateStringConverter : public SimpleStateStringConverter<int>
{
public:
    juce::String toString (int index) const override;
    int fromString (const juce::String& text) const override;

    // The one converter shared by every int-based state without names.
    static std::shared_ptr<const IntBasedStateStringConverter> getShared();
};
} // namespace lullspan
