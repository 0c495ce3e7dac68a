#pragma once

#include "core/documents/containers/DocumentLimits.h"

#include <juce_core/juce_core.h>

namespace lullspan
{

/** Checks untrusted XML text before it reaches juce::XmlDocument.

    JUCE's parser recurses once per nesting level and expands entities
    declared in a DOCTYPE, so over-deep or entity-laden text can exhaust the
    stack or memory. This check walks the text without recursion and accepts
    only a plain, well-formed subset: an optional declaration, comments,
    processing instructions outside the root element (JUCE's parser loops
    forever on one followed by text), elements with ASCII names and quoted
    attributes,
    matching end tags, CDATA and text with the five predefined entities and
    numeric references to valid characters. It refuses any DOCTYPE, text that
    is not UTF-8, and trees beyond the depth, attribute and item bounds of
    DocumentLimits. Everything JUCE writes with XmlElement::writeTo passes.
*/
juce::Result checkXmlStructure (const char* text, size_t numBytes, const DocumentLimits& limits);

} // namespace lullspan
