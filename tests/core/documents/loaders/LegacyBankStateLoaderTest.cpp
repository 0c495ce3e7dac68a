/*
 * Tests the loader for legacy bank and program records built with TestRecords, through
 * TransmitterFixture. Banks of versions 0 and 1 and bare programs, with or without trailing bytes,
 * must become a state whose metadata marks it as legacy. The state keeps the record's program name
 * unless the request gives one. A record with an unsupported version word or too few bytes must
 * fail with exactly two lines, a general one and a detail, without reading past the chunk.
 */
#include "core/documents/support/TransmitterFixture.h"

#include "texts/Texts.h"

namespace lullspan::test::LegacyBankStateLoaderTestCases
{
namespace
{

using LegacyBankStateLoaderTest = TransmitterFixture;

// Takes size apart from the record, so a test can hand over fewer bytes than the record holds; the
// requester here is always PresetManager.
template <typename Record>
PluginStateLoader::Result loadRecord (TransmitterFixture& fixture, const Record& record, size_t size,
                                      juce::String programName = {})
{
    return fixture.load (record.data(), size, LoadingRequester::PresetManager, std::move (programName));
}

TEST_F (LegacyBankStateLoaderTest, BanksAndProgramsOfBothVersionsBecomeStates)
{
    const struct
    {
        const char* name;
        std::vector<uint8_t> chunk;
        float level;
        const char* metaVersion;
    } cases[] = {
        { "bank 1", [] { auto b = TestRecords::bank (1, TestRecords::program (1, "Bank", 0.0f, 0.5f, 1.0f)); return std::vector<uint8_t> (b.begin(), b.end()); }(), 0.5f, "legacy 1" },
        { "bank 0", [] { auto b = TestRecords::bank (0, TestRecords::program (0, "Bank", 0.0f, 0.25f, 1.0f)); return std::vector<uint8_t> (b.begin(), b.end()); }(), 0.5f, "legacy 1" },
        { "program 0", [] { auto p = TestRecords::program (0, "Bank", 0.0f, 0.25f, 1.0f); return std::vector<uint8_t> (p.begin(), p.end()); }(), 0.5f, "legacy 1" },
        { "program 1 with trailing bytes", [] { auto p = TestRecords::program (1, "Bank", 0.0f, 0.5f, 1.0f); std::vector<uint8_t> v (p.begin(), p.end()); v.resize (v.size() + 9, 0xee); return v; }(), 0.5f, "legacy 1" },
    };

    for (const auto& c : cases)
    {
        // The full size is passed, so the trailing 0xee bytes in the last case lie inside the
        // chunk and must be ignored rather than refused.
        const auto result = loadRecord (*this, c.chunk, c.chunk.size());
        ASSERT_TRUE (result.ok) << c.name << ": " << result.errors.joinIntoString (" | ");
        EXPECT_TRUE (result.errors.isEmpty()) << c.name << ": " << result.errors.joinIntoString (" | ");

        const auto& state = as (result);
        // Whatever the version, every case expects enabled false, colour blue and the same fixed
        // product name and product version.
        EXPECT_FALSE (state.enabled.getValue()) << c.name;
        EXPECT_EQ (state.level.getValue(), c.level) << c.name;
        EXPECT_EQ (state.colour.getValue(), Colour::blue) << c.name;
        EXPECT_EQ (state.metaData.version.getValue(), c.metaVersion) << c.name;
        EXPECT_EQ (state.metaData.productName.getValue(), "Lullspan") << c.name;
        EXPECT_EQ (state.metaData.productVersion.getValue(), "legacy") << c.name;
        EXPECT_EQ (state.metaData.programName.getValue(), "Bank") << c.name;
        EXPECT_EQ (state.metaData.requester.getValue(), LoadingRequester::PresetManager) << c.name;
    }
}

TEST_F (LegacyBankStateLoaderTest, TheRequestsProgramNameWinsAndNamesAreReadAsLatin1)
{
    // The name holds the single byte \xe9, which is not valid UTF-8 on its own; read as Latin-1 it
    // must equal the UTF-8 string compared below.
    const auto bank = TestRecords::bank (1, TestRecords::program (1, "Caf\xe9", 1.0f, 0.5f, 0.0f));

    // A non-empty requested name replaces the record's name; with the default empty name the
    // record's own name is kept.
    EXPECT_EQ (as (loadRecord (*this, bank, bank.size(), "Asked")).metaData.programName.getValue(), "Asked");
    EXPECT_EQ (as (loadRecord (*this, bank, bank.size())).metaData.programName.getValue(),
               juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
}

// Any chunk whose first word is negative is taken for a record, so these
// are mostly no preset at all: the first line says what a user can do with
// that, the second what exactly was wrong.
TEST_F (LegacyBankStateLoaderTest, RefusedOrShortRecordsFailWithoutReadingPastTheChunk)
{
    const auto program = TestRecords::program (1, "x", 1.0f, 0.5f, 0.0f);
    const auto negative = TestRecords::bank (-3, program);
    const uint8_t randomBytes[] = { 0x20, 0xa9, 0x82, 0xee, 0x5a, 0x01, 0xc3, 0x7f, 0x00, 0x9e, 0x44, 0xd1 };

    const struct
    {
        const char* name;
        const uint8_t* data;
        size_t size;
        const char* detail;
    } cases[] = {
        { "negative version", negative.data(), negative.size(), "Legacy record version -3 not supported." },
        { "random bytes", randomBytes, sizeof (randomBytes), "Legacy record version -293426912 not supported." },
        { "program cut short", program.data(), program.size() - 1, "Legacy record too short." },
        { "version word only", program.data(), 4, "Legacy record too short." },
    };

    for (const auto& c : cases)
    {
        // A copy of exactly the chunk, so that reading past it is caught.
        std::vector<uint8_t> chunk (c.data, c.data + c.size);
        // This load goes through the fixture's own load, not loadRecord, and keeps the fixture's
        // defaults for requester and name.
        const auto result = load (chunk.data(), chunk.size());
        EXPECT_FALSE (result.ok) << c.name;
        // errors must be exactly the general binary-data line followed by the case's detail, with
        // no further lines.
        EXPECT_EQ (result.errors, juce::StringArray (Texts::instance().errorPresetFailedToLoadBinaryData.getText(), c.detail))
            << c.name;
        EXPECT_EQ (result.state, nullptr) << c.name;
    }
}

} // namespace
} // namespace lullspan::test::LegacyBankStateLoaderTestCases
