/*
 * Builds the 160-byte header that goes in front of a saved state document. make starts from a
 * zeroed block and writes each field as a big-endian word through putBigEndian, taking the two
 * magic words from fourCharCode.
 */
#include "screens/presets/FxpFileHeader.h"

namespace lullspan::FxpFileHeader
{
namespace
{
void putBigEndian (juce::MemoryBlock& block, int offset, std::uint32_t value)
{
    auto* bytes = static_cast<std::uint8_t*> (block.getData()) + offset;
    bytes[0] = (std::uint8_t) (value >> 24);
    bytes[1] = (std::uint8_t) (value >> 16);
    bytes[2] = (std::uint8_t) (value >> 8);
    bytes[3] = (std::uint8_t) value;
}

std::uint32_t fourCharCode (const char (&code)[5])
{
    // The first character goes in the highest byte, so once written big-endian the code appears in
    // the file in the order typed.
    return ((std::uint32_t) (std::uint8_t) code[0] << 24) | ((std::uint32_t) (std::uint8_t) code[1] << 16)
           | ((std::uint32_t) (std::uint8_t) code[2] << 8) | (std::uint32_t) (std::uint8_t) code[3];
}
} // namespace

juce::MemoryBlock make (std::uint32_t chunkSize)
{
    juce::MemoryBlock header ((size_t) size, true); // current program and reserved area stay zero
    putBigEndian (header, 0, fourCharCode ("CcnK"));
    // Counts everything after this field's own 8 bytes: 152 header bytes plus the chunk. A
    // 1000-byte chunk gives 1152.
    putBigEndian (header, byteSizeOffset, chunkSize + (std::uint32_t) (size - 8));
    putBigEndian (header, 8, fourCharCode ("FBCh"));
    putBigEndian (header, 12, 1); // format version
    putBigEndian (header, 16, pluginId);
    putBigEndian (header, 20, pluginVersion);
    putBigEndian (header, 24, 1); // number of programs
    // The chunk follows at 160, which is where the caller appends it.
    putBigEndian (header, chunkSizeOffset, chunkSize);
    return header;
}
} // namespace lullspan::FxpFileHeader
