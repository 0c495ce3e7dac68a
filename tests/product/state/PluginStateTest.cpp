/*
 * Checks a freshly built PluginState against the product's defaults, step counts, member order and
 * metadata, and checks that values written from outside stay in range. The descriptor tests pin
 * down which members are described, which of them are transient, the two versions, and the exact
 * signature and hash. Renaming, retyping, reordering or adding a persistent member therefore fails
 * here before it changes what saved sessions contain. Each fixture test gets its own
 * ServiceProvider and PluginState.
 */
#include "product/state/PluginState.h"
#include "product/state/PluginStateDescriptor.h"

#include "core/services/ServiceProvider.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/TypeDescriptorHashCreator.h"
#include "core/state/descriptors/VariableDescriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lullspan::PluginStateTest
{
namespace
{
// provider is declared before state, so it is constructed first and destroyed last, and state can
// be built from it in its member initialiser.
struct PluginStateFixture : ::testing::Test
{
    ServiceProvider provider;
    PluginState state { provider };
};

TEST_F (PluginStateFixture, ConstructionDefaultsAreTheProductDefaults)
{
    EXPECT_TRUE (state.powerOn.getValue());
    EXPECT_EQ (state.loopLength.getIndex(), 0);
    EXPECT_EQ (state.mode.getIndex(), 0);
    EXPECT_EQ (state.fadeIn.getIndex(), 1);
    EXPECT_EQ (state.fadeOut.getIndex(), 1);
    // Exact float comparison: the default must be stored as written, with no normalising round
    // trip.
    EXPECT_EQ (state.smoothLength.getValue(), 0.643f);
    EXPECT_EQ (state.splitLow.getValue(), 0.0f);
    EXPECT_EQ (state.splitLowSlope.getIndex(), 0);
    EXPECT_EQ (state.splitHigh.getValue(), 1.0f);
    EXPECT_EQ (state.splitHighSlope.getIndex(), 0);
    // selectedBand starts on index 1, the middle of its three bands, both as current and as
    // default index.
    EXPECT_EQ (state.selectedBand.getIndex(), 1);
    EXPECT_EQ (state.selectedBand.getDefaultIndex(), 1);
    EXPECT_FALSE (state.soloBand.getValue());
    EXPECT_EQ (state.mix.getValue(), 1.0f);
    EXPECT_EQ (state.mainVolume.getValue(), 1.0f);
    // The accessor hands out the member itself, checked by address.
    EXPECT_EQ (&state.getMainVolumeState(), &state.mainVolume);
}

TEST_F (PluginStateFixture, StepCountsMatchTheEnumerations)
{
    // Booleans count as two steps; the other counts are the sizes of their enumerations.
    const std::pair<ValueAdapter*, int> expected[] = {
        { &state.powerOn, 2 },       { &state.loopLength, 9 },     { &state.mode, 3 },
        { &state.fadeIn, 11 },       { &state.fadeOut, 11 },       { &state.splitLowSlope, 3 },
        { &state.splitHighSlope, 3 }, { &state.selectedBand, 3 }, { &state.soloBand, 2 },
    };
    for (const auto& [adapter, count] : expected)
        EXPECT_EQ (adapter->getNumValues(), count);
}

TEST_F (PluginStateFixture, MetaDataStartsAsAFreshState)
{
    const auto& m = state.metaData;
    EXPECT_EQ (m.programName.getValue(), "Init");
    EXPECT_EQ (m.requester.getValue(), LoadingRequester::Default);
    EXPECT_FALSE (m.pluginStateDirty.getValue());
    EXPECT_FALSE (m.editorOpen.getValue());
    EXPECT_FALSE (m.disposer.isActive());
    EXPECT_TRUE (m.version.getValue().isEmpty());
    EXPECT_TRUE (m.programTag.getValue().isEmpty());
}

TEST_F (PluginStateFixture, MembersAreListedInDescriptionOrderAndCloningYieldsNothing)
{
    // Members are numbered in description order, so index 10 is mix and 11 is mainVolume; the
    // slope and band selection states are not among the twelve.
    ASSERT_EQ (state.getNumMembers(), 12);
    EXPECT_EQ (state.getMember (0), &state.metaData);
    EXPECT_EQ (state.getMember (1), &state.powerOn);
    EXPECT_EQ (state.getMember (10), &state.mix);
    EXPECT_EQ (state.getMember (11), &state.mainVolume);
    EXPECT_EQ (state.getClassDescriptor(), state.getClassDescriptor());
    // clone yields nullptr rather than a copy of the state.
    EXPECT_EQ (state.clone(), nullptr);
}

// Non-finite floats are rejected rather than clamped: NaN leaves mix at 1.0, and infinity leaves
// splitLow at 0.0 instead of moving it to the top of its range. Out-of-range enumeration values
// are clamped: 42 on the nine loop lengths becomes the last index, 8, and -7 for the requester
// ends as Default.
TEST_F (PluginStateFixture, ValuesEnteringFromOutsideStayInRange)
{
    StateUpdateContext context;
    state.mix.setValue (std::numeric_limits<float>::quiet_NaN(), context);
    EXPECT_EQ (state.mix.getValue(), 1.0f);
    state.splitLow.setValue (std::numeric_limits<float>::infinity(), context);
    EXPECT_EQ (state.splitLow.getValue(), 0.0f);
    state.loopLength.setValue (static_cast<Defs::LfoLength> (42), context);
    EXPECT_EQ (state.loopLength.getIndex(), 8);
    state.metaData.requester.setValue (static_cast<LoadingRequester> (-7), context);
    EXPECT_EQ (state.metaData.requester.getValue(), LoadingRequester::Default);
}

// splitHigh's text for a position depends on splitLow of the same instance; a second state with
// untouched splitLow still gives the original text, so the dependency is per instance, not shared.
TEST_F (PluginStateFixture, SplitHighTextFollowsThisStatesSplitLow)
{
    const auto before = state.splitHigh.getTextForNormalised (0.1f);
    state.splitLow.setValue (0.5f);
    EXPECT_NE (state.splitHigh.getTextForNormalised (0.1f), before);

    ServiceProvider otherProvider;
    PluginState other (otherProvider);
    EXPECT_EQ (other.splitHigh.getTextForNormalised (0.1f), before);
}

TEST (PluginStateDescriptor, MembersFlagsAndVersions)
{
    const auto& d = getPluginStateDescriptor();
    EXPECT_EQ (d.getInnerDescriptor().getTypeName(), "PluginState");

    const char* names[] = { "metaData", "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
                            "smoothLength", "splitLow", "splitHigh", "soloBand", "mix", "mainVolume" };
    const auto& members = d.getInnerDescriptor().getMembers();
    ASSERT_EQ (members.size(), std::size (names));
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (members[i]->getName(), names[i]);
        // Only the last member, mainVolume, carries the transient flag, and none carries the
        // no-dirty flag.
        EXPECT_EQ (members[i]->hasFlag (TransientFlag::get()), i + 1 == members.size());
        EXPECT_FALSE (members[i]->hasFlag (NoDirtyFlag::get()));
    }

    ASSERT_NE (d.getCurrentVersion(), nullptr);
    EXPECT_EQ (d.getCurrentVersion()->getName(), "1");
    EXPECT_EQ (d.findVersion ("1"), d.getCurrentVersion());
    // Two versions: the current one named "1", and "Legacy", second in the list, whose target is
    // the current version.
    ASSERT_EQ (d.getVersions().size(), 2u);
    const auto* legacy = d.findVersion ("Legacy");
    ASSERT_NE (legacy, nullptr);
    EXPECT_EQ (legacy, d.getVersions()[1].get());
    EXPECT_EQ (legacy->kind(), 1);
    EXPECT_EQ (legacy->getTarget(), d.getCurrentVersion());

    ServiceProvider provider;
    PluginState state (provider);
    // Every PluginState reports the very descriptor object returned by getPluginStateDescriptor.
    EXPECT_EQ (&state.getTypeDescriptor(), &d);
}

TEST (PluginStateDescriptor, SignatureAndHashAreReproducedExactly)
{
    const auto& d = getPluginStateDescriptor();
    // The signature is type/version followed by the persistent members sorted by name, each as
    // name:type/version with nested types expanded; mainVolume and metaData's transient fields do
    // not appear.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (d),
               "PluginState/1(fadeIn:int/-,fadeOut:int/-,loopLength:int/-,"
               "metaData:PluginStateMetaData/-(productName:string/-,productVersion:string/-,version:string/-),"
               "mix:float/-,mode:int/-,powerOn:bool/-,smoothLength:float/-,soloBand:bool/-,splitHigh:float/-,"
               "splitLow:float/-)");
    // md5 of the signature above, computed independently.
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (d), "606e4a6ae168b034331531fe48c2d4cd");
}

TEST (PluginStateDescriptor, BaseDescriptionHoldsTheMetaDataOnly)
{
    ServiceProvider provider;
    PluginState state (provider);
    // The qualified call reaches the base class's own descriptor, which has the same type name but
    // describes metaData only; the unqualified call returns the full twelve-member one.
    const auto& base = state.PluginStateBase::getTypeDescriptor();
    const auto* complex = dynamic_cast<const ComplexTypeDescriptor*> (&base);
    ASSERT_NE (complex, nullptr);
    EXPECT_EQ (complex->getTypeName(), "PluginState");
    ASSERT_EQ (complex->getMembers().size(), 1u);
    EXPECT_EQ (complex->getMembers()[0]->getName(), "metaData");
}

TEST (PluginStateMetaDataDescriptor, OnlyThreeMembersArePersistent)
{
    const auto& d = PluginStateMetaData::getDescriptor();
    EXPECT_EQ (d.getTypeName(), "PluginStateMetaData");
    const char* names[] = { "version", "productName", "productVersion", "requester", "pluginStateDirty",
                            "disposer", "programName", "programTag", "editorOpen" };
    const auto& members = d.getMembers();
    ASSERT_EQ (members.size(), std::size (names));
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (members[i]->getName(), names[i]);
        // The first three members, version, productName and productVersion, are persistent and the
        // other six transient; the signature lists just those three, sorted by name.
        EXPECT_EQ (members[i]->hasFlag (TransientFlag::get()), i >= 3);
    }
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (d),
               "PluginStateMetaData/-(productName:string/-,productVersion:string/-,version:string/-)");
}
} // namespace
} // namespace lullspan::PluginStateTest
