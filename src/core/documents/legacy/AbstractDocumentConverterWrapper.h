#pragma once

#include <cstddef>
#include <cstdint>

namespace lullspan
{

/** What the legacy chunk loader needs to know about a product's old binary
    program and bank records: their sizes per record version, where the
    name and parameters lie, and how to bring a record to the current
    record version.

    Every operation takes raw record bytes. The caller guarantees that an
    input holds at least the size of its record (getRecordSize of its
    version for a program, bankSize for a bank) and that an output holds
    bankSize bytes for a bank, or a program record's size for a program.
*/
class AbstractDocumentConverterWrapper
{
public:
    AbstractDocumentConverterWrapper (int32_t currentVersionToUse,
                                      int32_t parameterCountToUse,
                                      size_t nameLengthToUse,
                                      size_t bankSizeToUse) noexcept
        : currentVersion (currentVersionToUse),
          parameterCount (parameterCountToUse),
          nameLength (nameLengthToUse),
          bankSize (bankSizeToUse)
    {
    }

    virtual ~AbstractDocumentConverterWrapper() = default;

    /** The record version stored in the first 32-bit little-endian integer
        of a program or bank record. */
    virtual int32_t getVersion (const void* record) const = 0;

    /** The program's name field inside a bank record (nameLength bytes,
        not necessarily terminated). */
    virtual const char* getProgramName (const void* bankRecord) const = 0;

    /** The first byte of the program's parameterCount little-endian floats
        inside a bank record. */
    virtual const uint8_t* getParameters (const void* bankRecord) const = 0;

    /** The program record inside a bank record. */
    virtual void* getProgram (void* bankRecord) const = 0;

    /** The size of a program record of exactly that version, or -1 when the
        version is unknown. */
    virtual int getRecordSize (int version) const = 0;

    /** Converts a program record to targetVersion; false (output untouched)
        when that is not possible. */
    virtual bool convertProgram (const void* input, void* output, int targetVersion) const = 0;

    /** Converts a bank record to the current bank version; false (output
        untouched) when its version is unknown. */
    virtual bool convertBank (const void* input, void* output) const = 0;

    /** The record version conversions lead to; also the highest leading
        integer a legacy chunk may start with. */
    const int32_t currentVersion;
    const int32_t parameterCount;
    const size_t nameLength;
    const size_t bankSize;
};

} // namespace lullspan
