/*
 * Fills fixed-size byte arrays following LegacyRecordLayout. program writes a version, a name and
 * one value into every parameter slot, and bank places a finished program after a bank version.
 * setParameter and parameter then change or read a single slot.
 */
#pragma once

#include "product/state/legacy/LegacyRecordLayout.h"

#include <array>
#include <cstring>
#include <string>

namespace lullspan
{

/** Builds legacy program and bank records byte by byte for tests. */
struct LegacyRecordBuilder
{
    using Program = std::array<uint8_t, LegacyRecordLayout::programSize>;
    using Bank = std::array<uint8_t, LegacyRecordLayout::bankSize>;

    static Program program (int32_t version, const std::string& name, float allParameters)
    {
        // The array starts zero-filled, so a name shorter than nameLength is followed by zero
        // bytes that end it.
        Program record {};
        LegacyRecordLayout::writeInt32 (record.data(), version);
        // A name of nameLength bytes or longer is cut to exactly nameLength bytes, with no
        // terminator.
        std::memcpy (record.data() + LegacyRecordLayout::nameOffset, name.data(), std::min (name.size(), LegacyRecordLayout::nameLength));

        for (int i = 0; i < LegacyRecordLayout::parameterCount; ++i)
            setParameter (record.data(), i, allParameters);

        return record;
    }

    static Bank bank (int32_t bankVersion, const Program& program)
    {
        // Bank bytes outside the version and the program stay zero.
        Bank record {};
        LegacyRecordLayout::writeInt32 (record.data(), bankVersion);
        std::memcpy (record.data() + LegacyRecordLayout::programOffsetInBank, program.data(), program.size());
        return record;
    }

    static void setParameter (uint8_t* program, int index, float value)
    {
        // The index counts four-byte floats from parametersOffset, and it must lie within 0 to
        // parameterCount − 1 to stay inside the program.
        LegacyRecordLayout::writeFloat (program + LegacyRecordLayout::parametersOffset + (size_t) index * sizeof (float), value);
    }

    static float parameter (const uint8_t* program, int index)
    {
        return LegacyRecordLayout::readFloat (program + LegacyRecordLayout::parametersOffset + (size_t) index * sizeof (float));
    }
};

} // namespace lullspan
