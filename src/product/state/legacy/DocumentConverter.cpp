/*
 * Upgrades legacy program and bank records by rewriting their bytes. A version 0 record is rebuilt
 * in a zeroed version 1 buffer: its name and parameters are copied over, three parameters are
 * remapped, and the buffer goes back through the same function, whose version-match branch copies
 * it to the output. The bank path wraps the program path in the same way, so every successful
 * result is written by a plain copy.
 */
#include "product/state/legacy/DocumentConverter.h"

#include "product/state/legacy/LegacyParameterMaps.h"
#include "product/state/legacy/LegacyRecordLayout.h"

#include <array>
#include <cstring>
#include <map>

namespace lullspan
{

namespace
{

using namespace LegacyRecordLayout;

const std::map<int, int>& recordSizes()
{
    // Versions 0 and 1 share the 220-byte layout; any other version is absent from the map, so
    // getRecordSize returns -1 for it.
    static const std::map<int, int> sizes { { 0, (int) programSize }, { 1, (int) programSize } };
    return sizes;
}

void mapParameter (uint8_t* record, int index, float (*map) (float) noexcept)
{
    // Parameter i starts at byte 28 + 4 * i of the record, so fadeIn (16) is at byte 92.
    auto* at = record + parametersOffset + (size_t) index * sizeof (float);
    writeFloat (at, map (readFloat (at)));
}

} // namespace

int DocumentConverter::getRecordSize (int version)
{
    const auto& sizes = recordSizes();
    const auto found = sizes.find (version);
    return found != sizes.end() ? found->second : -1;
}

bool DocumentConverter::convertProgram (const void* input, void* output, int targetVersion)
{
    const auto* in = static_cast<const uint8_t*> (input);
    const auto version = readInt32 (in + versionOffset);

    if (version == targetVersion)
    {
        // Only the two known versions are copied; a record claiming any other version is refused
        // even when it matches the target.
        if (targetVersion != 0 && targetVersion != 1)
            return false;

        std::memcpy (output, in, programSize);
        return true;
    }

    if (version != 0)
        return false;

    std::array<uint8_t, programSize> upgraded {};
    writeInt32 (upgraded.data() + versionOffset, 1);

    // The name up to and including its terminator; whatever followed the
    // terminator in the old record is not carried over.
    const auto* name = in + nameOffset;
    const auto* terminator = static_cast<const uint8_t*> (std::memchr (name, 0, nameLength));
    const auto nameBytes = terminator != nullptr ? (size_t) (terminator - name) + 1 : nameLength;
    std::memcpy (upgraded.data() + nameOffset, name, nameBytes);

    std::memcpy (upgraded.data() + parametersOffset, in + parametersOffset, programSize - parametersOffset);
    mapParameter (upgraded.data(), Index::fadeIn, LegacyParameterMaps::fadeTimeVersion0To1);
    mapParameter (upgraded.data(), Index::fadeOut, LegacyParameterMaps::fadeTimeVersion0To1);
    mapParameter (upgraded.data(), Index::smoothLength, LegacyParameterMaps::smoothingVersion0To1);

    // For target 1 the upgraded record ends in the copy branch. For target 2, version 1 is neither
    // the target nor 0, so the answer is false and the output is untouched.
    return convertProgram (upgraded.data(), output, targetVersion);
}

bool DocumentConverter::convertBank (const void* input, void* output)
{
    const auto* in = static_cast<const uint8_t*> (input);
    const auto version = readInt32 (in + versionOffset);

    if (version == 1)
    {
        std::memcpy (output, in, bankSize);
        return true;
    }

    if (version != 0)
        return false;

    std::array<uint8_t, bankSize> upgraded {};
    writeInt32 (upgraded.data() + versionOffset, 1);

    // A program of an unknown version stays as zero bytes.
    convertProgram (in + programOffsetInBank, upgraded.data() + programOffsetInBank, 1);
    return convertBank (upgraded.data(), output);
}

} // namespace lullspan
