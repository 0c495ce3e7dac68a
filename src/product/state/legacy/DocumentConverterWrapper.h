/*
 * Adapts a record type with static conversion functions to the virtual converter interface, and
 * finds the version, name, parameters and program inside a bank record at fixed offsets from
 * LegacyRecordLayout.
 */
#pragma once

#include "core/documents/legacy/AbstractDocumentConverterWrapper.h"
#include "product/state/legacy/LegacyRecordLayout.h"

namespace lullspan
{

/** Presents a product's record type (its static getRecordSize,
    convertProgram and convertBank) as the converter the legacy chunk loader
    works with. The record layout is the one of LegacyRecordLayout. */
template <typename Converter>
class DocumentConverterWrapper final : public AbstractDocumentConverterWrapper
{
public:
    // The base receives the current record version 1, 48 parameters, a 24-byte name and the
    // 224-byte bank size.
    DocumentConverterWrapper() noexcept
        : AbstractDocumentConverterWrapper (LegacyRecordLayout::currentVersion,
                                            LegacyRecordLayout::parameterCount,
                                            LegacyRecordLayout::nameLength,
                                            LegacyRecordLayout::bankSize)
    {
    }

    /** The one process-wide instance, created on first use. */
    static const DocumentConverterWrapper& getInstance()
    {
        // A function-local static, so it is constructed exactly once, even when the first calls
        // run concurrently.
        static const DocumentConverterWrapper instance;
        return instance;
    }

    int32_t getVersion (const void* record) const override
    {
        // Offset 0 holds the bank version in a bank record and the program version in a program
        // record, read little-endian.
        return LegacyRecordLayout::readInt32 (static_cast<const uint8_t*> (record) + LegacyRecordLayout::versionOffset);
    }

    const char* getProgramName (const void* bankRecord) const override
    {
        // The name starts at byte 8: 4 bytes of bank version, then 4 bytes of program version.
        return static_cast<const char*> (bankRecord) + LegacyRecordLayout::programOffsetInBank + LegacyRecordLayout::nameOffset;
    }

    const uint8_t* getParameters (const void* bankRecord) const override
    {
        // Parameters start at byte 32 of the bank record: 4 for the bank header plus 28 into the
        // program.
        return static_cast<const uint8_t*> (bankRecord) + LegacyRecordLayout::programOffsetInBank + LegacyRecordLayout::parametersOffset;
    }

    void* getProgram (void* bankRecord) const override
    {
        return static_cast<uint8_t*> (bankRecord) + LegacyRecordLayout::programOffsetInBank;
    }

    int getRecordSize (int version) const override { return Converter::getRecordSize (version); }

    bool convertProgram (const void* input, void* output, int targetVersion) const override
    {
        return Converter::convertProgram (input, output, targetVersion);
    }

    bool convertBank (const void* input, void* output) const override
    {
        return Converter::convertBank (input, output);
    }
};

} // namespace lullspan
