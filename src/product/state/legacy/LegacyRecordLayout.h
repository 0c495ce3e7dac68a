#pragma once

#include <cstddef>
#include <cstdint>

namespace lullspan
{

/** Byte layout of the earlier product generation's records. Both are packed
    and little-endian: 32-bit two's complement integers, IEEE-754 single
    precision floats.

    Program record (220 bytes): record version, 24-byte ISO-8859-1 name
    (NUL-terminated when shorter than 24 bytes), 48 normalised parameters.
    Bank record (224 bytes): bank version, then one program record.
*/
namespace LegacyRecordLayout
{
    inline constexpr int32_t currentVersion = 1;
    inline constexpr int32_t parameterCount = 48;
    inline constexpr size_t nameLength = 24;

    inline constexpr size_t versionOffset = 0;
    inline constexpr size_t nameOffset = 4;
    inline constexpr size_t parametersOffset = nameOffset + nameLength;
    inline constexpr size_t programSize = parametersOffset + (size_t) parameterCount * sizeof (float);

    inline constexpr size_t programOffsetInBank = 4;
    inline constexpr size_t bankSize = programOffsetInBank + programSize;

    static_assert (programSize == 220);
    static_assert (bankSize == 224);

    /** Parameter positions of the values the product still reads. */
    namespace Index
    {
        inline constexpr int powerOn = 4;
        inline constexpr int loopLength = 8;
        inline constexpr int mode = 12;
        inline constexpr int fadeIn = 16;
        inline constexpr int fadeOut = 17;
        inline constexpr int smoothLength = 20;
        inline constexpr int splitLow = 24;
        inline constexpr int splitHigh = 25;
        inline constexpr int soloBand = 26;
        inline constexpr int mix = 28;
    }

    int32_t readInt32 (const uint8_t* at) noexcept;
    void writeInt32 (uint8_t* at, int32_t value) noexcept;
    float readFloat (const uint8_t* at) noexcept;
    void writeFloat (uint8_t* at, float value) noexcept;
}

} // namespace lullspan
