/*
 * Defines the small test state's type descriptor: three stored members, a transient volume,
 * current version "1" and a "Legacy" record version converted from old binary banks. It also
 * builds and parses those old program and bank records, upgrading version 0 records to version 1.
 * Integers are little-endian and floats are stored as their raw 32-bit patterns.
 * DocumentProductFactory registers itself as a shared service and supplies DocumentState objects
 * and the record converter.
 */
#include "TestDocumentProduct.h"

#include "core/documents/legacy/LegacyBankState.h"
#include "core/documents/tree/ValueTreeMember.h"
#include "core/state/descriptors/DescriptorFlags.h"
#include "core/state/descriptors/VersionedTypeDescriptorBuilder.h"
#include "core/state/leaves/SimpleStateModelDescriptor.h"

#include <cstring>

namespace lullspan::test
{

namespace
{

// Reads a little-endian word whatever the host byte order.
int32_t readInt (const uint8_t* at)
{
    return (int32_t) juce::ByteOrder::littleEndianInt (at);
}

void writeInt (uint8_t* at, int32_t value)
{
    // Swapping only on big-endian hosts puts the bytes in little-endian order, and memcpy writes
    // them without needing an aligned address.
    const auto bits = juce::ByteOrder::swapIfBigEndian ((uint32_t) value);
    std::memcpy (at, &bits, 4);
}

float readFloat (const uint8_t* at)
{
    // Copies the bit pattern instead of converting, so a float read back is bit-identical to the
    // one written.
    const auto bits = juce::ByteOrder::littleEndianInt (at);
    float value;
    std::memcpy (&value, &bits, 4);
    return value;
}

void writeFloat (uint8_t* at, float value)
{
    uint32_t bits;
    std::memcpy (&bits, &value, 4);
    writeInt (at, (int32_t) bits);
}

// A program holds a 4-byte version and an 8-byte name, so its three floats start at byte 12.
constexpr size_t parametersOffset = 12;

void convertLegacy (const LegacyBankState* legacy, ValueTreeAccessor& accessor, ServiceProvider*)
{
    auto& tree = accessor.getTree();
    // A bank puts its own 4-byte version before the program, so the parameters start at byte 4 +
    // 12 = 16.
    const auto* parameters = static_cast<const uint8_t*> (legacy->bank.getData()) + 4 + parametersOffset;

    juce::ValueTree meta ("PluginStateMetaData");
    meta.setProperty ("id", "metaData", nullptr);
    meta.appendChild (makeValueTreeMember ("string", "version", legacy->metaData.version.getValue()), nullptr);
    meta.appendChild (makeValueTreeMember ("string", "productName", legacy->metaData.productName.getValue()), nullptr);
    meta.appendChild (makeValueTreeMember ("string", "productVersion", legacy->metaData.productVersion.getValue()), nullptr);
    tree.appendChild (meta, nullptr);
    // Any stored value of 0.5 or more reads as enabled.
    tree.appendChild (makeValueTreeMember ("bool", "enabled", readFloat (parameters) >= 0.5f), nullptr);
    tree.appendChild (makeValueTreeMember ("float", "level", (double) readFloat (parameters + 4)), nullptr);
    // Doubles the stored value and rounds to the nearest integer: 0.5 gives 1.5, which truncates
    // to 1 (green), and 1.0 gives 2.5, which truncates to 2 (blue).
    tree.appendChild (makeValueTreeMember ("int", "colour", (int) (readFloat (parameters + 8) * 2.0f + 0.5f)), nullptr);
}

std::unique_ptr<TypeDescriptor> buildDescriptor()
{
    using S = DocumentState;
    // The base descriptor supplies the metadata members; inheriting them first makes metaData the
    // first child of a written tree.
    auto base = PluginStateBase::buildBaseDescriptor();
    VersionedTypeDescriptorBuilder<S, ComplexStateModelDescriptor<S>> builder ("TestState");
    // The flag attaches to volume, the member just before it, which keeps it out of written
    // documents; recordVersion lets "Legacy" bank records be read through convertLegacy.
    builder.inheritMembers (*base)
        .member ("enabled", &S::enabled, SimpleStateModelDescriptor<bool, bool>::get())
        .member ("level", &S::level, SimpleStateModelDescriptor<float, float>::get())
        .member ("colour", &S::colour, SimpleStateModelDescriptor<Colour, int>::get())
        .member ("volume", &S::volume, SimpleStateModelDescriptor<float, float>::get())
        .flag (TransientFlag::get())
        .version ("1")
        .recordVersion<LegacyBankState> ("Legacy", "1", &convertLegacy);
    return builder.build();
}

} // namespace

DocumentState::DocumentState (const ServiceProvider& registry) : PluginStateBase (registry) {}

DocumentState::~DocumentState()
{
    // Runs in the destructor body, while this class's members still exist.
    releaseInstalledModifier();
}

const TypeDescriptor& DocumentState::descriptor()
{
    // Built once on first use and then shared by every instance and by the factory.
    static const auto instance = buildDescriptor();
    return *instance;
}

const TypeDescriptor& DocumentState::getTypeDescriptor() const
{
    return descriptor();
}

TestRecords::Program TestRecords::program (int32_t version, const char* name, float enabled, float level, float colour)
{
    Program record {};
    writeInt (record.data(), version);
    // Copies at most 8 bytes of the name; shorter names such as "Init" leave the rest as the zeros
    // from value-initialisation, and an 8-byte name gets no terminator.
    std::memcpy (record.data() + 4, name, std::min<size_t> (std::strlen (name), 8));
    writeFloat (record.data() + parametersOffset, enabled);
    writeFloat (record.data() + parametersOffset + 4, level);
    writeFloat (record.data() + parametersOffset + 8, colour);
    return record;
}

TestRecords::Bank TestRecords::bank (int32_t version, const Program& program)
{
    Bank record {};
    writeInt (record.data(), version);
    // The program is copied whole, right after the bank's version word.
    std::memcpy (record.data() + 4, program.data(), program.size());
    return record;
}

int32_t TestRecordConverter::getVersion (const void* record) const
{
    return readInt (static_cast<const uint8_t*> (record));
}

const char* TestRecordConverter::getProgramName (const void* bankRecord) const
{
    // Skips 8 bytes: the bank version word and then the program version word.
    return static_cast<const char*> (bankRecord) + 8;
}

const uint8_t* TestRecordConverter::getParameters (const void* bankRecord) const
{
    return static_cast<const uint8_t*> (bankRecord) + 4 + parametersOffset;
}

void* TestRecordConverter::getProgram (void* bankRecord) const
{
    return static_cast<uint8_t*> (bankRecord) + 4;
}

int TestRecordConverter::getRecordSize (int version) const
{
    // Versions 0 and 1 share one record size; any other version returns -1.
    return version == 0 || version == 1 ? (int) TestRecords::programSize : -1;
}

bool TestRecordConverter::convertProgram (const void* input, void* output, int targetVersion) const
{
    const auto* in = static_cast<const uint8_t*> (input);
    const auto version = readInt (in);

    // Only upgrades to version 1 from version 0 or 1; anything else returns false before touching
    // the output.
    if (targetVersion != 1 || (version != 0 && version != 1))
        return false;

    auto* out = static_cast<uint8_t*> (output);
    std::memcpy (out, in, TestRecords::programSize);
    // The copy keeps the source version word, so it is overwritten with 1 afterwards.
    writeInt (out, 1);

    if (version == 0)
        writeFloat (out + parametersOffset + 4, readFloat (in + parametersOffset + 4) * 2.0f);

    return true;
}

bool TestRecordConverter::convertBank (const void* input, void* output) const
{
    const auto* in = static_cast<const uint8_t*> (input);
    const auto version = readInt (in);

    if (version != 0 && version != 1)
        return false;

    auto* out = static_cast<uint8_t*> (output);
    // The bank version is written as 1 before the program conversion, whose result becomes the
    // return value.
    writeInt (out, 1);
    return convertProgram (in + 4, out + 4, 1);
}

DocumentProductFactory::DocumentProductFactory() : ProductFactoryBase (createProductInfo())
{
    // Registers the factory under "ProductFactoryBase" in the shared domain, so other code can
    // look it up by that name.
    addServiceRef<ProductFactoryBase> (ServiceDomain::Shared, *this, "ProductFactoryBase");
}

std::unique_ptr<PluginStateBase> DocumentProductFactory::createState()
{
    // Each new state is built with the factory's own registry.
    return std::make_unique<DocumentState> (registry());
}

} // namespace lullspan::test
