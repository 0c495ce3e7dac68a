#pragma once

#include <juce_core/juce_core.h>

namespace lullspan
{

/** What reading one named entry out of a ZIP archive in memory gave. */
struct ZipEntryReadResult
{
    /** False when the bytes hold no readable archive or no entry of that
        name; the content is then empty. */
    bool found = false;

    /** Failure while reading a found entry (too large when inflated). */
    juce::Result status = juce::Result::ok();

    juce::MemoryBlock content;
};

/** Reads the first entry whose name equals entryName ignoring case,
    inflating it when it is stored compressed, and refusing it once its
    content would exceed maxBytes. */
ZipEntryReadResult readZipEntry (const void* data, size_t numBytes, const juce::String& entryName, size_t maxBytes);

/** Builds an archive with the single entry entryName holding content, as
    the zipped XML document form stores it. */
void writeZipWithSingleEntry (juce::OutputStream& destination,
                              const juce::String& entryName,
                              const juce::MemoryBlock& content,
                              int compressionLevel,
                              juce::Time modificationTime);

} // namespace lullspan
