#pragma once

#include <cstdint>

namespace lullspan
{

/** The product's legacy record type: converts program records (220 bytes)
    and bank records (224 bytes) of record versions 0 and 1 to version 1.
    See LegacyRecordLayout for the byte layout. */
struct DocumentConverter
{
    /** Program record size of exactly that record version, -1 when unknown. */
    static int getRecordSize (int version);

    /** Reads 220 bytes of input; on success writes 220 bytes of output.
        A record already at the target version is copied unchanged; only
        version 0 can be brought to version 1. False, output untouched, for
        anything else. */
    static bool convertProgram (const void* input, void* output, int targetVersion);

    /** Reads 224 bytes of input; on success writes 224 bytes of output at
        bank version 1. False, output untouched, for a bank version other
        than 0 and 1. */
    static bool convertBank (const void* input, void* output);
};

} // namespace lullspan
