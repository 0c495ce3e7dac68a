/*
 * Reads one named entry out of a ZIP archive held in memory, and writes an archive holding a
 * single entry. Reading opens the bytes with juce::ZipFile and hands the entry's stream to
 * readStreamBounded, which caps the inflated size. Writing hands the content to
 * juce::ZipFile::Builder and writes the archive to the destination in the same call.
 */
#include "core/documents/containers/ZipArchiveEntry.h"

#include "core/documents/containers/BoundedInflate.h"

namespace lullspan
{

ZipEntryReadResult readZipEntry (const void* data, size_t numBytes, const juce::String& entryName, size_t maxBytes)
{
    ZipEntryReadResult result;

    // Null or empty input gives the default result: found is false, status is ok and the content
    // is empty.
    if (data == nullptr || numBytes == 0)
        return result;

    juce::MemoryInputStream archiveBytes (data, numBytes, false);
    juce::ZipFile archive (archiveBytes);
    // The true argument ignores case, so "DATA" finds an entry named "data". The index is negative
    // when no entry matches.
    const auto index = archive.getIndexOfFileName (entryName, true);

    if (index < 0)
        return result;

    // The caller owns this stream. It is null when the entry cannot be opened, and found then
    // stays false.
    std::unique_ptr<juce::InputStream> entry (archive.createStreamForEntry (index));

    if (entry == nullptr)
        return result;

    result.found = true;
    // found is true even when the bounded read fails. The caller tells the two outcomes apart by
    // status.
    result.status = readStreamBounded (*entry, maxBytes, result.content);
    return result;
}

void writeZipWithSingleEntry (juce::OutputStream& destination,
                              const juce::String& entryName,
                              const juce::MemoryBlock& content,
                              int compressionLevel,
                              juce::Time modificationTime)
{
    // The builder reads the entry while writing, within this call, so the
    // stream need not copy the content.
    juce::ZipFile::Builder builder;
    // The builder takes ownership of this stream. The stream reads content's bytes in place.
    builder.addEntry (new juce::MemoryInputStream (content.getData(), content.getSize(), false),
                      compressionLevel, entryName, modificationTime);
    builder.writeToStream (destination, nullptr);
}

} // namespace lullspan
