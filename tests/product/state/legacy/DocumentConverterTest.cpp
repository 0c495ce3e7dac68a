/*
 * Tests the legacy record converter and its wrapper. Program records of version 0 are brought to
 * version 1, and records already at the target are copied unchanged. A refused conversion returns
 * false and writes nothing. In the tested cases, banks of version 0 or 1 come out at version 1.
 * Outputs are filled with 0xee beforehand, so a stray or missing write shows up as a mismatch.
 */
#include "LegacyRecordBuilder.h"

#include "product/state/legacy/DocumentConverter.h"
#include "product/state/legacy/DocumentConverterWrapper.h"
#include "product/state/legacy/LegacyParameterMaps.h"

#include <gtest/gtest.h>

namespace lullspan::DocumentConverterTest
{
namespace
{

using Builder = LegacyRecordBuilder;
using namespace LegacyRecordLayout;

TEST (DocumentConverter, KnowsTheRecordSizesOfVersionsZeroAndOneOnly)
{
    // 220 bytes fit a 4-byte version, a 24-byte name and 48 four-byte parameters, and the size is
    // the same for both versions.
    EXPECT_EQ (DocumentConverter::getRecordSize (0), 220);
    EXPECT_EQ (DocumentConverter::getRecordSize (1), 220);

    // Every other version, negative values and the int minimum included, gives -1.
    for (int version : { -1, 2, 3, 1000, std::numeric_limits<int>::min() })
        EXPECT_EQ (DocumentConverter::getRecordSize (version), -1) << version;
}

TEST (DocumentConverter, CopiesAProgramAlreadyAtTheTargetByteForByte)
{
    auto record = Builder::program (1, "Name", 0.3f);
    // Bytes after the name's terminator survive a same-version copy.
    record[nameOffset + 10] = 'x';

    Builder::Program output;
    // The copy must overwrite this fill everywhere, so a short copy fails the comparison.
    output.fill (0xee);
    ASSERT_TRUE (DocumentConverter::convertProgram (record.data(), output.data(), 1));
    EXPECT_EQ (output, record);
}

TEST (DocumentConverter, RefusesProgramsItCannotConvertAndLeavesTheOutput)
{
    // Newer source versions, downgrades, negative versions and a target of 2 are all refused.
    const struct
    {
        int32_t version;
        int target;
    } cases[] = { { 2, 1 }, { 1, 0 }, { -1, 1 }, { 2, 2 }, { 0, 2 } };

    for (const auto& c : cases)
    {
        const auto record = Builder::program (c.version, "x", 0.5f);
        Builder::Program output;
        output.fill (0xee);
        const auto untouched = output;

        EXPECT_FALSE (DocumentConverter::convertProgram (record.data(), output.data(), c.target)) << c.version << " to " << c.target;
        // The output bytes must stay exactly as they were filled.
        EXPECT_EQ (output, untouched);
    }
}

TEST (DocumentConverter, BringsVersionZeroProgramsToVersionOne)
{
    auto record = Builder::program (0, "Old", 0.25f);
    record[nameOffset + 5] = 'z'; // text after the terminator
    Builder::setParameter (record.data(), Index::fadeIn, 0.5f);
    Builder::setParameter (record.data(), Index::fadeOut, 1.0f);
    Builder::setParameter (record.data(), Index::smoothLength, 0.0f);

    Builder::Program output;
    ASSERT_TRUE (DocumentConverter::convertProgram (record.data(), output.data(), 1));

    EXPECT_EQ (readInt32 (output.data()), 1);
    EXPECT_EQ (std::string ((const char*) output.data() + nameOffset), "Old");

    // From byte 3, the terminator after "Old", to the end of the name, every byte is zeroed,
    // including the z written at byte 5.
    for (size_t i = 3; i < nameLength; ++i)
        EXPECT_EQ (output[nameOffset + i], 0) << "name byte " << i;

    // Fade times move to steps of 1/11: 0.5 becomes 5/11 and 1.0 becomes the top step 9/11.
    // Smoothing goes through its own map.
    EXPECT_EQ (Builder::parameter (output.data(), Index::fadeIn), 5.0f / 11.0f);
    EXPECT_EQ (Builder::parameter (output.data(), Index::fadeOut), 9.0f / 11.0f);
    EXPECT_EQ (Builder::parameter (output.data(), Index::smoothLength), LegacyParameterMaps::smoothingVersion0To1 (0.0f));

    // Every other parameter passes through unchanged.
    for (int i = 0; i < parameterCount; ++i)
    {
        if (i != Index::fadeIn && i != Index::fadeOut && i != Index::smoothLength)
        {
            EXPECT_EQ (Builder::parameter (output.data(), i), 0.25f) << "parameter " << i;
        }
    }
}

TEST (DocumentConverter, KeepsAFullLengthNameWithoutTerminator)
{
    // A name that fills all 24 bytes has no terminator, and the conversion keeps all of it.
    const std::string name (nameLength, 'N');
    const auto record = Builder::program (0, name, 0.5f);
    Builder::Program output;
    ASSERT_TRUE (DocumentConverter::convertProgram (record.data(), output.data(), 1));
    EXPECT_EQ (std::string ((const char*) output.data() + nameOffset, nameLength), name);
}

TEST (DocumentConverter, BanksOfVersionZeroAndOneEndAtVersionOne)
{
    // The expected bank is this separately converted program placed in a version 1 bank.
    const auto v0Program = Builder::program (0, "P", 0.1f);
    Builder::Program v1Program;
    ASSERT_TRUE (DocumentConverter::convertProgram (v0Program.data(), v1Program.data(), 1));

    Builder::Bank output;
    ASSERT_TRUE (DocumentConverter::convertBank (Builder::bank (0, v0Program).data(), output.data()));
    EXPECT_EQ (output, Builder::bank (1, v1Program));

    // A version-1 bank is copied as it is, whatever its program holds.
    const auto v1Bank = Builder::bank (1, Builder::program (7, "Q", 0.9f));
    ASSERT_TRUE (DocumentConverter::convertBank (v1Bank.data(), output.data()));
    EXPECT_EQ (output, v1Bank);

    // A version-0 bank whose program cannot be converted keeps a zero program.
    ASSERT_TRUE (DocumentConverter::convertBank (Builder::bank (0, Builder::program (5, "R", 0.9f)).data(), output.data()));
    // Version 5 cannot be converted, yet the bank conversion still succeeds, with an all-zero
    // program in its place.
    Builder::Program zero {};
    EXPECT_EQ (output, Builder::bank (1, zero));
}

TEST (DocumentConverter, RefusesBanksOfOtherVersions)
{
    // Bank versions other than 0 and 1 are refused, and the output is left as it was filled.
    for (int32_t version : { 2, -1, 100 })
    {
        Builder::Bank output;
        output.fill (0xee);
        const auto untouched = output;
        EXPECT_FALSE (DocumentConverter::convertBank (Builder::bank (version, Builder::program (1, "x", 0.5f)).data(), output.data()));
        EXPECT_EQ (output, untouched);
    }
}

TEST (DocumentConverterWrapper, ExposesTheRecordFieldsAtTheirOffsets)
{
    // Both calls return the same object, so the wrapper is a single shared instance. Its bank of
    // 224 bytes is the 4-byte bank version followed by the 220-byte program.
    const auto& wrapper = DocumentConverterWrapper<DocumentConverter>::getInstance();
    EXPECT_EQ (&wrapper, &DocumentConverterWrapper<DocumentConverter>::getInstance());
    EXPECT_EQ (wrapper.currentVersion, 1);
    EXPECT_EQ (wrapper.parameterCount, 48);
    EXPECT_EQ (wrapper.nameLength, 24u);
    EXPECT_EQ (wrapper.bankSize, 224u);

    auto program = Builder::program (1, "Wrapped", 0.0f);
    Builder::setParameter (program.data(), 0, 0.75f);
    auto bank = Builder::bank (1, program);

    EXPECT_EQ (wrapper.getVersion (bank.data()), 1);
    // getVersion also reads the leading int32 of a bare program record, negative values included.
    EXPECT_EQ (wrapper.getVersion (Builder::program (-7, "", 0.0f).data()), -7);
    EXPECT_EQ (std::string (wrapper.getProgramName (bank.data())), "Wrapped");
    EXPECT_EQ (readFloat (wrapper.getParameters (bank.data())), 0.75f);
    // The program starts right after the 4-byte bank version.
    EXPECT_EQ (wrapper.getProgram (bank.data()), bank.data() + 4);
    EXPECT_EQ (wrapper.getRecordSize (1), 220);
    EXPECT_EQ (wrapper.getRecordSize (2), -1);
}

} // namespace
} // namespace lullspan::DocumentConverterTest
