#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace lullspan::FxpFileHeader
{
// A preset file is a 160-byte bank header of the published preset-bank
// layout with an opaque chunk, then the chunk: the state document. Every
// integer of the header is a 32-bit big-endian value.
inline constexpr int size = 160;

// Offset of the byte size: the length of the file after that field, which
// is the chunk size + 152.
inline constexpr int byteSizeOffset = 4;

// Offset of the chunk size in this header; the chunk follows it at 160.
inline constexpr int chunkSizeOffset = 156;

// Where the single-program variant of the layout keeps its chunk size (the
// chunk then starts at 60). The reader accepts that variant too.
inline constexpr int singleProgramChunkSizeOffset = 56;

// "KMZ1", the plug-in identifier written at offset 16.
inline constexpr std::uint32_t pluginId = 0x4b4d5a31;

// 1.1.12 as major * 65536 + minor * 256 + patch, written at offset 20.
inline constexpr std::uint32_t pluginVersion = 0x0001010c;

// The header of a file whose chunk is chunkSize bytes long.
juce::MemoryBlock make (std::uint32_t chunkSize);
} // namespace lullspan::FxpFileHeader
