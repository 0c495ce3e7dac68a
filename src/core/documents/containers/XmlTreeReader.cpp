/*
 * Reads XML text into a ValueTree in two stages: checkXmlStructure first screens the text against
 * DocumentLimits, and only text that passes reaches juce::XmlDocument, whose root element
 * ValueTree::fromXml converts. Any failure leaves the tree invalid.
 */
#include "core/documents/containers/XmlTreeReader.h"

#include "core/documents/containers/XmlStructureCheck.h"

namespace lullspan
{

XmlTreeReader::XmlTreeReader (DocumentLimits limitsToUse) : limits (limitsToUse) {}

juce::Result XmlTreeReader::read (const char* text, size_t numBytes, juce::ValueTree& tree) const
{
    // Cleared first so that every failure return leaves an invalid tree.
    tree = {};
    const auto check = checkXmlStructure (text, numBytes, limits);

    if (check.failed())
        return check;

    juce::XmlDocument document (juce::String::fromUTF8 (text, (int) numBytes));
    const auto element = document.getDocumentElement();

    if (element == nullptr)
        return juce::Result::fail ("XML not readable: " + document.getLastParseError());

    tree = juce::ValueTree::fromXml (*element);

    // An element that does not convert gives an invalid tree, which is reported as a failure
    // rather than returned.
    if (! tree.isValid())
        return juce::Result::fail ("XML not readable.");

    return juce::Result::ok();
}

} // namespace lullspan
