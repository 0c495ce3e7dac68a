/*
 * Serialises a ValueTree into one of four byte forms, each appending to the destination through a
 * MemoryOutputStream opened in append mode. The compressed forms first write a marker text and NUL
 * byte, the header that DocumentMarkers::startsWith recognises, and then the compressed payload.
 * The XML forms render the tree to XML first and write nothing when no XML element results.
 */
#include "core/documents/containers/StateDocumentContainers.h"

#include "core/documents/containers/DocumentMarkers.h"
#include "core/documents/containers/ZipArchiveEntry.h"

#include <cstring>

namespace lullspan
{

namespace
{

// Writes strlen(marker) + 1 bytes, the same header length the loader skips before inflating.
void writeMarker (juce::OutputStream& out, const char* marker)
{
    out.write (marker, std::strlen (marker));
    out.writeByte (0);
}

} // namespace

void StateDocumentContainers::writeBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream out (destination, true);
    tree.writeToStream (out);
}

void StateDocumentContainers::writeZippedBinary (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream out (destination, true);
    writeMarker (out, DocumentMarkers::zlibStream);

    // zipped is declared after out, so it is destroyed first and its bytes reach out before out
    // goes away.
    juce::GZIPCompressorOutputStream zipped (out, -1, 0);
    tree.writeToStream (zipped);
    // flush finishes the compressed stream so the trailing data is written into destination.
    zipped.flush();
}

void StateDocumentContainers::writeXml (const juce::ValueTree& tree, juce::MemoryBlock& destination)
{
    if (auto xml = tree.createXml())
    {
        juce::MemoryOutputStream out (destination, true);
        xml->writeTo (out, juce::XmlElement::TextFormat());
    }
}

void StateDocumentContainers::writeZippedXml (const juce::ValueTree& tree, juce::MemoryBlock& destination, juce::Time modificationTime)
{
    auto xml = tree.createXml();

    if (xml == nullptr)
        return;

    // The XML is rendered into its own buffer first because the archive entry is built from the
    // complete text.
    juce::MemoryOutputStream text (256);
    xml->writeTo (text, juce::XmlElement::TextFormat());

    juce::MemoryOutputStream out (destination, true);
    writeMarker (out, DocumentMarkers::zipArchive);
    // Compression level 9 is the strongest zlib level; the entry name and modification time go
    // into the archive header.
    writeZipWithSingleEntry (out, DocumentMarkers::archiveEntry, text.getMemoryBlock(), 9, modificationTime);
}

} // namespace lullspan
