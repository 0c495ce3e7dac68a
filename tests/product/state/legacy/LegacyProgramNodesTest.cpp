/*
 * Tests appendLegacyProgramNodes, which reads the program of a version 1 legacy bank, appends a
 * metadata node and ten parameter nodes to a tree, and returns one message per damaged value.
 * convert runs it on a fresh PluginState tree, and valueOf reads a node's value by id. Version 0
 * banks are first brought to version 1 with DocumentConverter::convertBank. Stepped parameters
 * come out as bool or int and continuous ones as unclamped doubles. A non-finite value among those
 * read refuses the whole record.
 */
#include "LegacyRecordBuilder.h"

#include "product/state/legacy/DocumentConverter.h"
#include "product/state/legacy/LegacyProgramNodes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace lullspan::LegacyProgramNodesTest
{
namespace
{

using Builder = LegacyRecordBuilder;
using namespace LegacyRecordLayout;

// The texts for the three metadata string nodes: version, product name and product version.
const LegacyMetaDataTexts metaTexts { "legacy 1", "lullspan", "legacy" };

juce::ValueTree convert (const Builder::Bank& bank)
{
    juce::ValueTree tree ("PluginState");
    appendLegacyProgramNodes (bank.data(), metaTexts, tree);
    return tree;
}

// A missing id gives an invalid child and so a void value.
juce::var valueOf (const juce::ValueTree& tree, const juce::String& id)
{
    return tree.getChildWithProperty ("id", id)["value"];
}

TEST (LegacyProgramNodes, AllHalfBankGivesTheDocumentedValuesInOrder)
{
    const auto tree = convert (Builder::bank (1, Builder::program (1, "Half", 0.5f)));

    // The node order and types are checked one by one.
    const char* expectedOrder[] = { "metaData", "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
                                    "smoothLength", "splitLow", "splitHigh", "soloBand", "mix" };
    const char* expectedTypes[] = { "PluginStateMetaData", "bool", "int", "int", "int", "int",
                                    "float", "float", "float", "bool", "float" };
    ASSERT_EQ (tree.getNumChildren(), 11);

    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (tree.getChild (i)["id"].toString(), expectedOrder[i]);
        EXPECT_EQ (tree.getChild (i).getType().toString(), expectedTypes[i]);
    }

    // From an all-0.5 program: powerOn true, loopLength 4, mode 1, both fades 5, the four
    // continuous values 0.5 and soloBand true.
    EXPECT_TRUE (valueOf (tree, "powerOn").isBool());
    EXPECT_TRUE ((bool) valueOf (tree, "powerOn"));
    EXPECT_TRUE (valueOf (tree, "loopLength").isInt());
    EXPECT_EQ ((int) valueOf (tree, "loopLength"), 4);
    EXPECT_EQ ((int) valueOf (tree, "mode"), 1);
    EXPECT_EQ ((int) valueOf (tree, "fadeIn"), 5);
    EXPECT_EQ ((int) valueOf (tree, "fadeOut"), 5);
    EXPECT_TRUE (valueOf (tree, "smoothLength").isDouble());

    for (const char* id : { "smoothLength", "splitLow", "splitHigh", "mix" })
        EXPECT_EQ ((double) valueOf (tree, id), 0.5) << id;

    EXPECT_TRUE ((bool) valueOf (tree, "soloBand"));
    // No node is written for mainVolume.
    EXPECT_FALSE (tree.getChildWithProperty ("id", "mainVolume").isValid());

    // The metadata node holds three string nodes.
    const auto meta = tree.getChild (0);
    ASSERT_EQ (meta.getNumChildren(), 3);
    EXPECT_EQ (meta.getChild (0).getType().toString(), "string");
    EXPECT_EQ (valueOf (meta, "version").toString(), "legacy 1");
    EXPECT_EQ (valueOf (meta, "productName").toString(), "lullspan");
    EXPECT_EQ (valueOf (meta, "productVersion").toString(), "legacy");
}

TEST (LegacyProgramNodes, VersionZeroAllHalfBankGivesTheSameIndexes)
{
    Builder::Bank converted;
    // The version 0 fades of 0.5 become 5/11, which gives the same step 5 as a stored version 1
    // value of 0.5. Smoothing 0.5 lies in the unchanged band, so both trees match.
    ASSERT_TRUE (DocumentConverter::convertBank (Builder::bank (0, Builder::program (0, "Half", 0.5f)).data(), converted.data()));

    const auto fromOld = convert (converted);
    const auto fromNew = convert (Builder::bank (1, Builder::program (1, "Half", 0.5f)));
    EXPECT_TRUE (fromOld.isEquivalentTo (fromNew));
}

TEST (LegacyProgramNodes, SteppedValuesFollowTheLegacyQuantisation)
{
    // powerOn switches on at 0.5 and at 0.49999, but not at 0.49. loopLength follows stored × 8 to
    // a whole step held within 0 to 8: 0.1111111 gives 1, -0.5 gives 0 and 1e30 gives 8. mode from
    // 1.5 gives 2.
    const struct
    {
        int index;
        float stored;
        const char* id;
        juce::var expected;
    } cases[] = {
        { Index::powerOn, 0.5f, "powerOn", true },
        { Index::powerOn, 0.49f, "powerOn", false },
        { Index::powerOn, 0.49999f, "powerOn", true },
        { Index::loopLength, 1.0f, "loopLength", 8 },
        { Index::loopLength, 0.1111111f, "loopLength", 1 },
        { Index::loopLength, -0.5f, "loopLength", 0 },
        { Index::loopLength, 1.0e30f, "loopLength", 8 },
        { Index::mode, 1.5f, "mode", 2 },
        { Index::soloBand, 0.2f, "soloBand", false },
    };

    for (const auto& c : cases)
    {
        // Every other parameter is 0, so only the value under test changes.
        auto program = Builder::program (1, "", 0.0f);
        Builder::setParameter (program.data(), c.index, c.stored);
        const auto value = valueOf (convert (Builder::bank (1, program)), c.id);
        EXPECT_EQ (value, c.expected) << c.id << " from " << c.stored;
    }
}

TEST (LegacyProgramNodes, ContinuousValuesPassUnclamped)
{
    // Values outside 0 to 1 pass through as they are, and the record still gives all eleven nodes.
    auto program = Builder::program (1, "", 0.0f);
    Builder::setParameter (program.data(), Index::mix, 1.75f);
    Builder::setParameter (program.data(), Index::splitLow, -0.25f);

    const auto tree = convert (Builder::bank (1, program));
    EXPECT_EQ ((double) valueOf (tree, "mix"), 1.75);
    EXPECT_EQ ((double) valueOf (tree, "splitLow"), -0.25);
    EXPECT_EQ (tree.getNumChildren(), 11);
}

TEST (LegacyProgramNodes, ANonFiniteValueRefusesTheWholeRecord)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row sets one, two or all ten read parameters to NaN or an infinity. It expects one
    // message per damaged index and an empty tree.
    const struct
    {
        std::vector<int> indexes;
        float stored;
    } cases[] = {
        { { Index::splitHigh }, nan },
        { { Index::smoothLength }, inf },
        { { Index::mix }, -inf },
        { { Index::loopLength }, nan },
        { { Index::powerOn, Index::soloBand }, -inf },
        { { Index::powerOn, Index::loopLength, Index::mode, Index::fadeIn, Index::fadeOut,
            Index::smoothLength, Index::splitLow, Index::splitHigh, Index::soloBand, Index::mix }, nan },
    };

    for (const auto& c : cases)
    {
        auto program = Builder::program (1, "Legacy", 0.5f);
        juce::StringArray expected;
        for (const int index : c.indexes)
        {
            Builder::setParameter (program.data(), index, c.stored);
            expected.add ("Legacy program value " + juce::String (index) + " is not a finite number.");
        }

        juce::ValueTree tree ("PluginState");
        const auto damage = appendLegacyProgramNodes (Builder::bank (1, program).data(), metaTexts, tree);
        EXPECT_EQ (damage, expected) << c.stored;
        EXPECT_EQ (tree.getNumChildren(), 0) << "nothing of a damaged record is taken";
    }

    // Values the product does not read may hold anything.
    auto program = Builder::program (1, "", 0.5f);
    // These are the first and last of the 48 parameters. Non-finite values here leave the result
    // empty and all eleven nodes in place.
    Builder::setParameter (program.data(), 0, nan);
    Builder::setParameter (program.data(), 47, inf);
    juce::ValueTree tree ("PluginState");
    EXPECT_TRUE (appendLegacyProgramNodes (Builder::bank (1, program).data(), metaTexts, tree).isEmpty());
    EXPECT_EQ (tree.getNumChildren(), 11);
}

TEST (LegacyProgramNodes, AppendsNothingToAnInvalidTree)
{
    // A default ValueTree is invalid, and the call must add nothing and leave it invalid.
    juce::ValueTree invalid;
    appendLegacyProgramNodes (Builder::bank (1, Builder::program (1, "", 0.5f)).data(), metaTexts, invalid);
    EXPECT_FALSE (invalid.isValid());
}

} // namespace
} // namespace lullspan::LegacyProgramNodesTest
