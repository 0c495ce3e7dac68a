/*
 * Tests that product state documents load back. A state written in each of the four container
 * formats keeps its stored members. The XML document holds the metadata and the ten parameter
 * children in a fixed order. Legacy records built with LegacyRecordBuilder, both banks and single
 * programs at record versions 0 and 1, map onto the current parameters. The built-in default
 * request loads, while refused or truncated records fail with errors and no state. The fixture
 * joins gtest's Test with ProductDocuments, whose newState, changeAll, write, load and as helpers
 * each test calls.
 */
#include "LegacyRecordBuilder.h"
#include "testkit/ProductDocuments.h"

#include "product/state/legacy/LegacyParameterMaps.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

namespace lullspan::test::ProductDocumentTest
{
namespace
{

using Format = PluginStateTransmitter::Format;
using Builder = LegacyRecordBuilder;
using namespace LegacyRecordLayout;

struct ProductDocument : ::testing::Test, ProductDocuments
{
    // Loads only the first size bytes of record, which lets a test feed a truncated record. size
    // must not exceed the record's length, since the copy's end iterator is taken from the record.
    template <typename Record>
    PluginStateLoader::Result loadRecord (const Record& record, size_t size)
    {
        // A copy of exactly the chunk, so that reading past it is caught.
        std::vector<uint8_t> chunk (record.begin(), record.begin() + (std::ptrdiff_t) size);
        return load (chunk.data(), chunk.size());
    }
};

TEST_F (ProductDocument, EveryContainerKeepsEveryStoredMember)
{
    auto values = newState();
    changeAll (*values);
    // mainVolume is moved away from the 1.0 a load gives. This shows it is not carried by
    // documents, which the list of children in the next test also leaves out.
    values->mainVolume.setValue (0.5f);

    for (auto format : { Format::Binary, Format::ZippedBinary, Format::Xml, Format::ZippedXml })
    {
        const auto result = load (write (format, *values, "Stored"));
        ASSERT_TRUE (result.ok) << (int) format << ": " << result.errors.joinIntoString (" | ");
        EXPECT_TRUE (result.errors.isEmpty()) << (int) format << ": " << result.errors.joinIntoString (" | ");
        // An empty string means no stored member differs between the loaded state and the written
        // one.
        EXPECT_EQ (differenceInStoredMembers (as (result), *values), "") << (int) format;
        EXPECT_EQ (as (result).mainVolume.getValue(), 1.0f) << (int) format;
        EXPECT_EQ (as (result).metaData.programName.getValue(), "Stored") << (int) format;
        // The success text is checked for every format, so each container reports through the same
        // message.
        EXPECT_EQ (result.message, Texts::instance().loadPresetSuccess.getText());
    }
}

TEST_F (ProductDocument, DocumentsHoldTheMetadataAndTheTenParametersOnly)
{
    const auto tree = juce::ValueTree::fromXml (write (Format::Xml, *newState()).toString());
    const char* ids[] = { "metaData", "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
                          "smoothLength", "splitLow", "splitHigh", "soloBand", "mix" };

    EXPECT_EQ (tree.getType().toString(), "PluginState");
    EXPECT_EQ (tree["version"].toString(), "1");
    // Eleven children: the metadata first, then the ten parameters, each checked by position
    // against ids.
    ASSERT_EQ (tree.getNumChildren(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (tree.getChild (i)["id"].toString(), ids[i]);
}

TEST_F (ProductDocument, TheAllHalfBankGivesTheDocumentedValuesAtBothRecordVersions)
{
    // Both record versions must give the same state for the same program. Version 0's conversions
    // therefore agree with version 1's at these values.
    for (int32_t version : { 1, 0 })
    {
        const auto bank = Builder::bank (version, Builder::program (version, "Half", 0.5f));
        const auto result = loadRecord (bank, bank.size());
        ASSERT_TRUE (result.ok) << version << ": " << result.errors.joinIntoString (" | ");
        EXPECT_TRUE (result.errors.isEmpty()) << version << ": " << result.errors.joinIntoString (" | ");

        const auto& state = as (result);
        EXPECT_TRUE (state.powerOn.getValue());
        EXPECT_EQ (state.loopLength.getValue(), Defs::LfoLength::half);
        EXPECT_EQ (state.mode.getValue(), Defs::Mode::two);
        EXPECT_EQ (state.fadeIn.getValue(), Defs::FadeTime::half);
        EXPECT_EQ (state.fadeOut.getValue(), Defs::FadeTime::half);
        EXPECT_EQ (state.smoothLength.getValue(), 0.5f);
        EXPECT_EQ (state.splitLow.getValue(), 0.5f);
        EXPECT_EQ (state.splitHigh.getValue(), 0.5f);
        EXPECT_TRUE (state.soloBand.getValue());
        EXPECT_EQ (state.mix.getValue(), 0.5f);
        // Legacy loads fill the metadata themselves: the version reads "legacy 1" even when the
        // record version is 0.
        EXPECT_EQ (state.metaData.version.getValue(), "legacy 1");
        EXPECT_EQ (state.metaData.productVersion.getValue(), "legacy");
        EXPECT_EQ (state.metaData.programName.getValue(), "Half");
    }
}

TEST_F (ProductDocument, VersionZeroProgramsGetTheNewFadeStepsAndSmoothingCurve)
{
    // A lone version-0 program, not a bank, with its fades and smoothing set to values whose
    // mapping changed.
    auto program = Builder::program (0, "Old", 0.0f);
    Builder::setParameter (program.data(), Index::fadeIn, 0.9f);
    Builder::setParameter (program.data(), Index::fadeOut, 0.1f);
    Builder::setParameter (program.data(), Index::smoothLength, 0.0f);

    const auto result = loadRecord (program, program.size());
    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");

    const auto& state = as (result);
    // At version 0, a fade-in of 0.9 lands on eightBars and a fade-out of 0.1 lands on fast.
    EXPECT_EQ (state.fadeIn.getValue(), Defs::FadeTime::eightBars);
    EXPECT_EQ (state.fadeOut.getValue(), Defs::FadeTime::fast);
    // A stored smoothing of 0.0 does not stay 0. It goes through smoothingVersion0To1 to about
    // 0.2561.
    EXPECT_NEAR (state.smoothLength.getValue(), 0.2561f, 1.0e-4f);
    EXPECT_EQ (state.smoothLength.getValue(), LegacyParameterMaps::smoothingVersion0To1 (0.0f));
}

TEST_F (ProductDocument, TheBuiltInDefaultProgramLoads)
{
    const auto& request = transmitter->getDefaultRequest();
    ASSERT_TRUE (request.hasData());
    // The default request carries a fixed 224-byte record.
    EXPECT_EQ (request.size, 224);

    const auto result = transmitter->load (request);
    ASSERT_TRUE (result.ok) << result.errors.joinIntoString (" | ");
    EXPECT_TRUE (result.errors.isEmpty()) << result.errors.joinIntoString (" | ");
    EXPECT_EQ (result.message, Texts::instance().loadPresetSuccess.getText());
    // A load from the default request marks its requester as Default in the metadata.
    EXPECT_EQ (as (result).metaData.requester.getValue(), LoadingRequester::Default);
}

TEST_F (ProductDocument, RefusedAndShortRecordsFailWithAnError)
{
    // A bank header with version -1 is refused even though the program inside it is valid.
    const auto refused = Builder::bank (-1, Builder::program (1, "x", 0.5f));
    const auto program = Builder::program (1, "x", 0.5f);

    // Three failing inputs: the refused bank, a program one byte short, and only its first 8
    // bytes.
    for (const auto& result : { loadRecord (refused, refused.size()),
                                loadRecord (program, program.size() - 1),
                                loadRecord (program, 8) })
    {
        EXPECT_FALSE (result.ok);
        EXPECT_FALSE (result.errors.isEmpty());
        // A failed load yields no state at all, not a partly filled one.
        EXPECT_EQ (result.state, nullptr);
    }
}

} // namespace
} // namespace lullspan::test::ProductDocumentTest
