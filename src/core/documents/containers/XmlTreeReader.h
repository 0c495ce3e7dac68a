#pragma once

#include "core/documents/containers/DocumentLimits.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

/** Turns untrusted XML text into a juce::ValueTree: the text is checked
    first (checkXmlStructure), then parsed by juce::XmlDocument and converted
    with juce::ValueTree::fromXml. */
class XmlTreeReader
{
public:
    explicit XmlTreeReader (DocumentLimits limitsToUse = {});

    /** On success the tree is valid; on failure it is invalid and the result
        says why. */
    juce::Result read (const char* text, size_t numBytes, juce::ValueTree& tree) const;

private:
    DocumentLimits limits;
};

} // namespace lullspan
