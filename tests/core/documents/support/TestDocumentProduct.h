#pragma once

#include "core/documents/legacy/AbstractDocumentConverterWrapper.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/floats/FloatState.h"
#include "core/state/intbased/BoolState.h"
#include "core/state/intbased/EnumState.h"
#include "core/state/plugin/PluginStateBase.h"

#include <array>

namespace lullspan::test
{
enum class Colour : int
{
    red,
    green,
    blue
};
} // namespace lullspan::test

namespace lullspan
{
template <>
struct EnumStateTraits<test::Colour> : EnumCountTraits<3>
{
};
} // namespace lullspan

namespace lullspan::test
{

/** A small plug-in state: three stored members and a transient one. */
class DocumentState final : public PluginStateBase
{
public:
    explicit DocumentState (const ServiceProvider& registry);
    ~DocumentState() override;

    BoolState enabled { true };
    FloatState level { 0.25f };
    EnumState<Colour> colour { Colour::green };
    FloatState volume { 1.0f };

    const TypeDescriptor& getTypeDescriptor() const override;
    FloatState& getMainVolumeState() override { return volume; }

    /** Versions "1" (current) and "Legacy" (records of TestRecords). */
    static const TypeDescriptor& descriptor();
};

/** Old binary records of the small state: a program is a version word, an
    eight-byte name and three floats (enabled, level, colour); a bank is a
    version word and one program. Version 0 stored the level halved. */
namespace TestRecords
{
    constexpr size_t programSize = 4 + 8 + 3 * 4;
    constexpr size_t bankSize = 4 + programSize;

    using Program = std::array<uint8_t, programSize>;
    using Bank = std::array<uint8_t, bankSize>;

    Program program (int32_t version, const char* name, float enabled, float level, float colour);
    Bank bank (int32_t version, const Program& program);
}

class TestRecordConverter final : public AbstractDocumentConverterWrapper
{
public:
    TestRecordConverter() noexcept : AbstractDocumentConverterWrapper (1, 3, 8, TestRecords::bankSize) {}

    int32_t getVersion (const void* record) const override;
    const char* getProgramName (const void* bankRecord) const override;
    const uint8_t* getParameters (const void* bankRecord) const override;
    void* getProgram (void* bankRecord) const override;
    int getRecordSize (int version) const override;
    bool convertProgram (const void* input, void* output, int targetVersion) const override;
    bool convertBank (const void* input, void* output) const override;
};

/** A product factory for the small state, registered as
    "ProductFactoryBase" in its own shared domain. */
class DocumentProductFactory final : public ProductFactoryBase
{
public:
    DocumentProductFactory();

    const AbstractDocumentConverterWrapper& getDocumentConverter() const override { return converter; }
    std::unique_ptr<PluginStateBase> createState() override;
    juce::String getStateVersion() const override { return "1"; }
    juce::String getStateTypeHash() const override { return {}; }
    VersionList getStateVersions() const override { return versionList; }
    const TypeDescriptor& getStateTypeDescriptor() const override { return DocumentState::descriptor(); }

    VersionList versionList { { "1", {} } };
    TestRecordConverter converter;
};

} // namespace lullspan::test
