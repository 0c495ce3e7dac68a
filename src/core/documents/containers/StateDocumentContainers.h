#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lullspan
{

/** The four byte forms in which a state document tree is written. Each
    appends to whatever the destination already holds. */
namespace StateDocumentContainers
{
    /** JUCE's binary tree stream; it starts with the root's type name and
        a NUL byte. */
    void writeBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination);

    /** "#zip#", NUL, then a zlib stream (default level) of the binary form. */
    void writeZippedBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination);

    /** The tree as XML text with JUCE's default text format. An invalid
        tree writes nothing. */
    void writeXml (const juce::ValueTree& tree, juce::MemoryBlock& destination);

    /** "#zipFile#", NUL, then a ZIP archive whose single entry "data"
        (compression level 9, modified at the given time) holds the XML
        form. An invalid tree writes nothing. */
    void writeZippedXml (const juce::ValueTree& tree, juce::MemoryBlock& destination, juce::Time modificationTime);
}

} // namespace lullspan
