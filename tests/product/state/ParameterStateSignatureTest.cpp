/*
 * Pins the exact signature text and hash of a parameter state described with the same builders as
 * the plug-in's. It also checks the member order, the transient flags, the two versions and the
 * member nodes of an instance. The metadata descriptor is built once into a static and reused as
 * the type of the base's metaData member. The outer descriptor inherits that member and adds the
 * parameters after it. The expected signature keeps only the described members without a flag,
 * sorted by name.
 */
#include "product/state/ProductStates.h"

#include "core/state/descriptors/ComplexStateModelDescriptor.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/TypeDescriptorHashCreator.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"
#include "core/state/leaves/BlockLoadStateModel.h"

#include <gtest/gtest.h>

// A parameter state of the product's shape, built with the description
// machinery the way the plug-in state is: a base class contributing the
// metadata member, then the parameters, the last one transient, and two
// document versions. Its signature and hash are the product's state type's.
namespace lullspan::ParameterStateSignatureTest
{
namespace
{
using Text = SimpleStateModel<juce::String>;
using TextType = SimpleStateModelDescriptor<juce::String, juce::String>;
using BoolType = SimpleStateModelDescriptor<bool, bool>;
using IntType = SimpleStateModelDescriptor<int, int>;
using FloatType = SimpleStateModelDescriptor<float, float>;

struct MetaDataShape : ComplexStateModel
{
    // Only version, productName and productVersion are described without a flag; the other six
    // metadata members are marked transient.
    Text version, productName, productVersion;
    SimpleStateModel<int> requester;
    SimpleStateModel<bool> pluginStateDirty;
    SimpleStateModel<int> disposer;
    Text programName { "Init" }, programTag;
    BlockLoadStateModel<BoolState> editorOpen { false };

    const TypeDescriptor& getTypeDescriptor() const override
    {
        // Built once, on the first call; each .flag call marks the member added just before it.
        static const auto d = ClassDescriptorBuilder<MetaDataShape, ComplexStateModelDescriptor<MetaDataShape>> ("PluginStateMetaData")
                                  .member ("version", &MetaDataShape::version, TextType::get())
                                  .member ("productName", &MetaDataShape::productName, TextType::get())
                                  .member ("productVersion", &MetaDataShape::productVersion, TextType::get())
                                  .member ("requester", &MetaDataShape::requester, IntType::get()).flag (TransientFlag::get())
                                  .member ("pluginStateDirty", &MetaDataShape::pluginStateDirty, BoolType::get()).flag (TransientFlag::get())
                                  .member ("disposer", &MetaDataShape::disposer, IntType::get()).flag (TransientFlag::get())
                                  .member ("programName", &MetaDataShape::programName, TextType::get()).flag (TransientFlag::get())
                                  .member ("programTag", &MetaDataShape::programTag, TextType::get()).flag (TransientFlag::get())
                                  .member ("editorOpen", &MetaDataShape::editorOpen, BoolType::get()).flag (TransientFlag::get())
                                  .build();
        return *d;
    }
    std::unique_ptr<ComplexStateModel> createNew() const override { return std::make_unique<MetaDataShape>(); }
};

struct BaseShape : ComplexStateModel
{
    MetaDataShape metaData;
};

// An empty record type, used only to register the "Legacy" record version.
struct LegacyRecord
{
};

struct StateShape : BaseShape
{
    // Fields with no .member entry below, such as the two slope states and selectedBand, are not
    // counted among the described members.
    BoolState powerOn { true };
    LoopLengthState loopLength;
    ModeState mode;
    FadeTimeState fadeIn { Defs::FadeTime::fast }, fadeOut { Defs::FadeTime::fast };
    FloatState smoothLength { 0.643f }, splitLow { 0.0f };
    CrossoverSlopeState splitLowSlope;
    FloatState splitHigh { 1.0f };
    CrossoverSlopeState splitHighSlope;
    BandState selectedBand { Defs::Band::middle };
    BoolState soloBand { false };
    FloatState mix { 1.0f }, mainVolume { 1.0f };

    static const TypeDescriptor& descriptor()
    {
        static const auto d = []
        {
            // The base descriptor contributes only metaData. Its type comes from a temporary
            // MetaDataShape, which works because getTypeDescriptor returns a reference to a
            // static.
            auto base = ClassDescriptorBuilder<BaseShape, ComplexStateModelDescriptor<BaseShape>> ("PluginState")
                            .member ("metaData", &BaseShape::metaData, MetaDataShape().getTypeDescriptor())
                            .build();
            // inheritMembers puts metaData first. The trailing flag marks only mainVolume as
            // transient, and the "Legacy" record version is tied to version "1".
            return VersionedTypeDescriptorBuilder<StateShape, ComplexStateModelDescriptor<StateShape>> ("PluginState")
                .inheritMembers (*base)
                .member ("powerOn", &StateShape::powerOn, BoolType::get())
                .member ("loopLength", &StateShape::loopLength, SimpleStateModelDescriptor<Defs::LfoLength, int>::get())
                .member ("mode", &StateShape::mode, SimpleStateModelDescriptor<Defs::Mode, int>::get())
                .member ("fadeIn", &StateShape::fadeIn, SimpleStateModelDescriptor<Defs::FadeTime, int>::get())
                .member ("fadeOut", &StateShape::fadeOut, SimpleStateModelDescriptor<Defs::FadeTime, int>::get())
                .member ("smoothLength", &StateShape::smoothLength, FloatType::get())
                .member ("splitLow", &StateShape::splitLow, FloatType::get())
                .member ("splitHigh", &StateShape::splitHigh, FloatType::get())
                .member ("soloBand", &StateShape::soloBand, BoolType::get())
                .member ("mix", &StateShape::mix, FloatType::get())
                .member ("mainVolume", &StateShape::mainVolume, FloatType::get())
                .flag (TransientFlag::get())
                .version ("1")
                .recordVersion<LegacyRecord> ("Legacy", "1", [] (const LegacyRecord*, ValueTreeAccessor&, ServiceProvider*) {})
                .build();
        }();
        return *d;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return descriptor(); }
    // createNew gives nullptr, and an instance's clone is expected to give nullptr as well.
    std::unique_ptr<ComplexStateModel> createNew() const override { return nullptr; }
};

TEST (ParameterStateSignature, ExactTextAndHash)
{
    const auto& descriptor = StateShape::descriptor();
    // The expected text puts the version after the type name and writes each member with its type.
    // The metadata's own members appear in brackets, and all members are sorted by name with no
    // transient member left in.
    EXPECT_EQ (TypeDescriptorHashCreator::createSignature (descriptor),
               "PluginState/1(fadeIn:int/-,fadeOut:int/-,loopLength:int/-,"
               "metaData:PluginStateMetaData/-(productName:string/-,productVersion:string/-,version:string/-),"
               "mix:float/-,mode:int/-,powerOn:bool/-,smoothLength:float/-,soloBand:bool/-,splitHigh:float/-,"
               "splitLow:float/-)");
    // Compared as a fixed string, so any descriptor change that alters the hash shows up here next
    // to the signature check.
    EXPECT_EQ (TypeDescriptorHashCreator::createHash (descriptor), "606e4a6ae168b034331531fe48c2d4cd");
}

TEST (ParameterStateSignature, MembersVersionsAndMemberNodes)
{
    const auto& versioned = dynamic_cast<const VersionedTypeDescriptor&> (StateShape::descriptor());
    std::vector<std::string> names;
    // Members come from the inner descriptor in declaration order, unlike the sorted signature. A
    // name gets "*" when its member carries any flag, which only mainVolume does.
    for (const auto* member : versioned.getInnerDescriptor().getMembers())
        names.push_back (member->getName().toStdString() + (member->getFlags().empty() ? "" : "*"));
    EXPECT_EQ (names, (std::vector<std::string> { "metaData", "powerOn", "loopLength", "mode", "fadeIn", "fadeOut",
                                                  "smoothLength", "splitLow", "splitHigh", "soloBand", "mix",
                                                  "mainVolume*" }));

    // There are two versions: "1" comes first, then "Legacy", whose target is the "1" version.
    ASSERT_EQ (versioned.getVersions().size(), 2u);
    EXPECT_EQ (versioned.getVersions()[0]->getName(), "1");
    const auto* legacy = versioned.findVersion ("Legacy");
    ASSERT_NE (legacy, nullptr);
    EXPECT_EQ (legacy->kind(), 1);
    EXPECT_EQ (legacy->getTarget(), versioned.findVersion ("1"));

    StateShape state;
    // The instance exposes the 12 described members, not every field it declares. Index 0 is
    // metaData and index 11 is mainVolume, following the descriptor's order.
    ASSERT_EQ (state.getNumMembers(), 12);
    EXPECT_EQ (state.getMember (0), &state.metaData);
    EXPECT_EQ (state.getMember (11), &state.mainVolume);
    // All nine metadata members count here, the transient ones included, although the signature
    // lists only three.
    EXPECT_EQ (state.metaData.getNumMembers(), 9);
    EXPECT_EQ (state.clone(), nullptr);
}
} // namespace
} // namespace lullspan::ParameterStateSignatureTest
