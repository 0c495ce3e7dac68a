/*
 * Tests convertLegacyBankState, which takes a legacy bank state and writes its metadata and
 * program as nodes under the accessor's tree. A damaged record is reported through the transcoder
 * settings found in the service provider and adds no node. A missing state or a short bank adds
 * nothing.
 */
#include "LegacyRecordBuilder.h"

#include "core/documents/legacy/LegacyBankState.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/state/descriptors/ValueTreeAccessor.h"
#include "product/state/legacy/LegacyBankStateConversion.h"

#include <gtest/gtest.h>

#include <limits>

namespace lullspan::LegacyBankStateConversionTest
{
namespace
{

// Hands the conversion a bare PluginState tree. decodeTree does nothing, so the tree holds only
// what the conversion writes.
class TreeOnlyAccessor final : public ValueTreeAccessor
{
public:
    juce::ValueTree& getTree() override { return tree; }
    void decodeTree (const TypeDescriptor&, void*) override {}

    juce::ValueTree tree { "PluginState" };
};

TEST (LegacyBankStateConversion, WritesTheMetadataTextsAndTheProgramOfTheBank)
{
    LegacyBankState legacy;
    legacy.metaData.version.setValue ("legacy 1");
    legacy.metaData.productName.setValue ("Lullspan");
    legacy.metaData.productVersion.setValue ("legacy");
    const auto bank = LegacyRecordBuilder::bank (1, LegacyRecordBuilder::program (1, "x", 0.5f));
    legacy.bank = juce::MemoryBlock (bank.data(), bank.size());

    TreeOnlyAccessor accessor;
    // No service provider is passed, and a valid record still converts.
    convertLegacyBankState (&legacy, accessor, nullptr);

    // One metadata node plus ten parameter nodes; loopLength from the all-0.5 program is 4.
    ASSERT_EQ (accessor.tree.getNumChildren(), 11);
    const auto meta = accessor.tree.getChild (0);
    EXPECT_EQ (meta.getChildWithProperty ("id", "version")["value"].toString(), "legacy 1");
    EXPECT_EQ (meta.getChildWithProperty ("id", "productName")["value"].toString(), "Lullspan");
    EXPECT_EQ (meta.getChildWithProperty ("id", "productVersion")["value"].toString(), "legacy");
    EXPECT_EQ ((int) accessor.tree.getChildWithProperty ("id", "loopLength")["value"], 4);
}

TEST (LegacyBankStateConversion, ADamagedRecordIsReportedToTheLoadAndAddsNoNode)
{
    LegacyBankState legacy;
    auto program = LegacyRecordBuilder::program (1, "Legacy", 0.5f);
    // Sets one parameter the conversion reads to NaN.
    LegacyRecordBuilder::setParameter (program.data(), 28, std::numeric_limits<float>::quiet_NaN());
    const auto bank = LegacyRecordBuilder::bank (1, program);
    legacy.bank = juce::MemoryBlock (bank.data(), bank.size());

    ValueTreeTranscoderSettings settings { ServiceProvider() };
    // Registered so the conversion can find these settings through the provider and report to
    // them.
    settings.registerInProvider();
    TreeOnlyAccessor accessor;
    convertLegacyBankState (&legacy, accessor, settings.getServiceProvider());

    EXPECT_EQ (accessor.tree.getNumChildren(), 0);
    EXPECT_EQ (settings.getMessages(), juce::StringArray ({ "Legacy program value 28 is not a finite number." }));
    // Damage, not an ordinary decoding line: the load is refused whole.
    EXPECT_TRUE (settings.isDamaged());
}

TEST (LegacyBankStateConversion, IgnoresAMissingStateOrAShortBank)
{
    TreeOnlyAccessor accessor;
    convertLegacyBankState (nullptr, accessor, nullptr);
    EXPECT_EQ (accessor.tree.getNumChildren(), 0);

    LegacyBankState legacy;
    // 223 bytes is one short of a 224-byte bank, and the conversion adds nothing.
    legacy.bank.setSize (223, true);
    convertLegacyBankState (&legacy, accessor, nullptr);
    EXPECT_EQ (accessor.tree.getNumChildren(), 0);
}

} // namespace
} // namespace lullspan::LegacyBankStateConversionTest
