/*
 * Reads and writes the records' little-endian integers and floats, whatever the host's byte order.
 */
#include "product/state/legacy/LegacyRecordLayout.h"

#include <juce_core/juce_core.h>

#include <cstring>

namespace lullspan
{

int32_t LegacyRecordLayout::readInt32 (const uint8_t* at) noexcept
{
    return (int32_t) juce::ByteOrder::littleEndianInt (at);
}

void LegacyRecordLayout::writeInt32 (uint8_t* at, int32_t value) noexcept
{
    const auto bits = juce::ByteOrder::swapIfBigEndian ((uint32_t) value);
    // memcpy writes through the byte pointer without an unaligned or aliasing store.
    std::memcpy (at, &bits, sizeof (bits));
}

float LegacyRecordLayout::readFloat (const uint8_t* at) noexcept
{
    const auto bits = juce::ByteOrder::littleEndianInt (at);
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

void LegacyRecordLayout::writeFloat (uint8_t* at, float value) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    // Floats go through their bit pattern, so byte order is handled only in the integer functions.
    writeInt32 (at, (int32_t) bits);
}

} // namespace lullspan
