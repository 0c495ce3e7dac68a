/*
 * Finds where the state document starts inside a preset file's bytes. locateFxpChunk checks the
 * minimum length and reads the big-endian byte size at offset 4. It then tries the chunk-size
 * fields at 156 and at 56, in that order. A field counts when it agrees with the byte size, its
 * chunk fits inside the bytes, and the chunk passes startsWithMarker or isLegacyRecord. A
 * consistent field whose chunk runs past the end is remembered, so that the failure comes back as
 * Truncated rather than Rejected.
 */
#include "screens/presets/FxpChunkLocator.h"

#include "core/documents/legacy/AbstractDocumentConverterWrapper.h"
#include "screens/presets/FxpFileHeader.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

namespace lullspan
{
namespace
{
// Any input at least this long holds the byte size and both size fields, so the unchecked header
// reads below stay in bounds.
constexpr size_t minimumFileSize = 170;

// Only the characters before each terminating zero are compared, as a prefix of the chunk.
constexpr const char* markers[] = { "#zip#", "#zipFile#", "<?xml" };

std::int64_t readBigEndian (const std::uint8_t* bytes, std::int64_t offset)
{
    // The four bytes are read unsigned and widened to 64 bits, so 0xFFFFFFFF becomes 4294967295,
    // not -1, and the sums in locateFxpChunk cannot wrap.
    return (std::int64_t) juce::ByteOrder::bigEndianInt (bytes + offset);
}

std::int32_t readLittleEndian (const std::uint8_t* bytes, std::int64_t offset)
{
    // Legacy record versions are little-endian, unlike the header's fields.
    return (std::int32_t) juce::ByteOrder::littleEndianInt (bytes + offset);
}

bool startsWithMarker (const std::uint8_t* chunk, std::int64_t chunkSize)
{
    for (const auto* marker : markers)
    {
        const auto length = (std::int64_t) std::strlen (marker);
        // The length check keeps memcmp inside the chunk: a 3-byte chunk can never match "<?xml".
        if (length <= chunkSize && std::memcmp (chunk, marker, (size_t) length) == 0)
            return true;
    }
    return false;
}

// A legacy program record, or a bank record: the bank version followed by a
// program record of the same version.
bool isLegacyRecord (const std::uint8_t* chunk, std::int64_t chunkSize, const AbstractDocumentConverterWrapper& converter)
{
    if (chunkSize < 4)
        return false;

    const auto version = readLittleEndian (chunk, 0);
    // A size of zero or less means the converter knows no record of this version.
    const auto recordSize = (std::int64_t) converter.getRecordSize (version);
    if (recordSize <= 0)
        return false;

    if (chunkSize == recordSize)
        return true;

    // A bank is 4 bytes of bank version followed by the program record, whose version must match.
    // For example, with a record size of 100, a 104-byte chunk with the same version at 0 and 4
    // passes.
    return chunkSize == recordSize + 4 && readLittleEndian (chunk, 4) == version;
}
} // namespace

FxpChunk locateFxpChunk (const void* data, size_t size, const AbstractDocumentConverterWrapper& converter)
{
    if (data == nullptr || size < minimumFileSize)
        return { FxpChunk::Outcome::Truncated, 0 };

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto fileSize = (std::int64_t) size;
    const auto byteSize = readBigEndian (bytes, FxpFileHeader::byteSizeOffset);
    bool truncated = false;

    for (const std::int64_t position : { FxpFileHeader::chunkSizeOffset, FxpFileHeader::singleProgramChunkSizeOffset })
    {
        const auto chunkSize = readBigEndian (bytes, position);
        const auto chunkStart = position + 4;

        // The file is byteSize + 8 bytes long and the chunk starts at position + 4. A 1000-byte
        // chunk at 156 gives a byte size of 1152, and 1152 + 4 - 156 = 1000.
        if (byteSize + 4 - position != chunkSize)
            continue;

        if (chunkStart + chunkSize > fileSize)
        {
            // The loop goes on, because the other field may still describe a chunk that fits.
            truncated = true;
            continue;
        }

        if (startsWithMarker (bytes + chunkStart, chunkSize) || isLegacyRecord (bytes + chunkStart, chunkSize, converter))
            return { FxpChunk::Outcome::Accepted, (size_t) chunkStart };
    }

    // The result is Truncated only when some consistent field pointed past the end.
    return { truncated ? FxpChunk::Outcome::Truncated : FxpChunk::Outcome::Rejected, 0 };
}
} // namespace lullspan
