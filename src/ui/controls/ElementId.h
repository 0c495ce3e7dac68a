#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{
// The key of a child element of a composite control: a position in its
// element list (index >= 0), or, with a negative index, an interned name.
// Names compare by the identity of their pooled text, so the same constant
// must be used to add and to find an element.
struct ElementId
{
    ElementId (int elementIndex) noexcept : index (elementIndex) {}
    ElementId (const juce::Identifier& elementName) noexcept : index (-1), name (elementName) {}
    // Interns the text (the names of ElementNames.h).
    ElementId (const char* elementName) : index (-1), name (elementName) {}

    bool isNamed() const noexcept { return index < 0; }

    int index;
    juce::Identifier name;
};
} // namespace lullspan
