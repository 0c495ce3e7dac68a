/*
 * Builds the three kinds of label text and resolves each against an optional value adapter when
 * the text is shown.
 */
#include "ui/elements/LabelText.h"

#include "core/state/adapters/ValueAdapter.h"

namespace lullspan
{
LabelText::LabelText (const juce::String& fixed) : kind (0), text (fixed) {}

LabelText::LabelText (const char* fixed) : kind (0), text (fixed) {}

// An empty function gives kind 2, which shows the adapter's own text. Otherwise the function is
// moved into a formatter that reads the normalised value.
LabelText::LabelText (std::function<juce::String (float)> f) : kind (f ? 1 : 2)
{
    if (f)
        formatter = [format = std::move (f)] (const ValueAdapter& a) { return format (a.getNormalised()); };
}

LabelText::LabelText (std::function<juce::String (int)> f) : kind (f ? 1 : 2)
{
    if (f)
        formatter = [format = std::move (f)] (const ValueAdapter& a) { return format (a.getIndex()); };
}

juce::String LabelText::getText (const ValueAdapter* adapter) const
{
    switch (kind)
    {
        case 0: return text;
        // Kind 1 gives an empty string when there is no adapter or no formatter.
        case 1: return adapter != nullptr && formatter ? formatter (*adapter) : juce::String();
        case 2: return adapter != nullptr ? adapter->getText() : juce::String();
        default: return {};
    }
}
} // namespace lullspan
