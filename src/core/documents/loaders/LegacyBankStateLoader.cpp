/*
 * Loads old binary program and bank records. Through the product's converter, it brings a record
 * to the current record version inside a zero-filled bank record, then fills that bank's metadata.
 * The state type's "Legacy" version turns the bank into a tree, and that version's target decodes
 * the tree into a fresh state. The version word and record sizes are checked against the chunk
 * length before any conversion, so the converter reads only inside the chunk. Messages and the
 * damaged flag come back from the transcoder settings, like the other loaders' results.
 */
#include "core/documents/loaders/LegacyBankStateLoader.h"

#include "core/documents/legacy/AbstractDocumentConverterWrapper.h"
#include "core/documents/legacy/LegacyBankState.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "core/documents/tree/ValueTreeDecoder.h"
#include "core/documents/tree/ValueTreeNames.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/product/ProductIdentifier.h"
#include "core/product/ProductFactoryBase.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"
#include "core/state/plugin/PluginStateBase.h"
#include "texts/Texts.h"

#include <cstring>

namespace lullspan
{

namespace
{

using LegacyVersion = VersionedTypeDescriptor::ToValueTreeVersion<LegacyBankState>;

/** The name field: one byte per character (ISO-8859-1), up to the first NUL. */
juce::String readProgramName (const char* field, size_t length)
{
    juce::String name;

    // The loop stops at the first NUL or after length bytes, so an unterminated field is read no
    // further than nameLength. Each byte becomes the code point of the same value, so byte 0xE9
    // becomes U+00E9.
    for (size_t i = 0; i < length && field[i] != 0; ++i)
        name += juce::String::charToString ((juce::juce_wchar) (uint8_t) field[i]);

    return name;
}

PluginStateLoader::Result failure (const juce::String& error)
{
    PluginStateLoader::Result result;
    result.errors.add (error);
    return result;
}

/** A record this loader cannot read. Most chunks that end up here are no
    record at all (any chunk whose first word is negative is taken for one),
    so the first line tells the user that the data is no preset or is
    damaged; the detail follows. */
PluginStateLoader::Result unreadableRecord (const juce::String& detail)
{
    // The user-facing line comes first and the technical detail second. reportResult shows them in
    // this order.
    auto result = failure (Texts::instance().errorPresetFailedToLoadBinaryData.getText());
    result.errors.add (detail);
    return result;
}

} // namespace

LegacyBankStateLoader::LegacyBankStateLoader (const ServiceProvider& providerToUse,
                                              ProductFactoryBase& factory,
                                              const AbstractDocumentConverterWrapper& converter,
                                              PluginStateTransmitter& owner)
    : ServiceProviderCarrier (providerToUse), productFactory (factory), documentConverter (converter), transmitter (owner)
{
}

bool LegacyBankStateLoader::canLoad (const Request& request)
{
    if (request.data == nullptr || request.size < 4)
        return false;

    // The comparison is signed, so any negative first word passes. Because the test is this loose,
    // the transmitter asks this loader last.
    return documentConverter.getVersion (request.data) <= documentConverter.currentVersion;
}

PluginStateLoader::Result LegacyBankStateLoader::load (const Request& request)
{
    // load can be called without canLoad. Checking again keeps the 4-byte minimum before
    // getVersion reads the first word.
    if (! canLoad (request))
        return unreadableRecord ("Legacy record too short.");

    // Conversion needs the state type's versioned description. Without it there is no "Legacy"
    // version to look up.
    const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&productFactory.getStateTypeDescriptor());

    if (versioned == nullptr)
        return failure ("Document of different plugin version not supported.");

    const auto* legacyVersion = dynamic_cast<const LegacyVersion*> (versioned->findVersion ("Legacy"));

    if (legacyVersion == nullptr || legacyVersion->getTarget() == nullptr)
        return failure ("Legacy document not supported.");

    // Bring the record to the current record version, reading only what the
    // chunk holds.
    const auto chunkSize = (size_t) request.size;
    const auto recordVersion = documentConverter.getVersion (request.data);
    // The size is that of a program record of exactly the chunk's version. It is -1 for a version
    // the converter does not know.
    const auto recordSize = documentConverter.getRecordSize (recordVersion);

    if (recordSize < 0)
        return unreadableRecord ("Legacy record version " + juce::String (recordVersion) + " not supported.");

    LegacyBankState legacy;
    // The bank starts zero-filled at the converter's bank size. Both branches below write into it,
    // so bytes the conversion leaves alone are 0.
    legacy.bank.setSize (documentConverter.bankSize, true);

    // This is a bank: a 4-byte version word plus a program record of that version. It must also be
    // at least bankSize long, so that convertBank reads no further than the chunk. For example,
    // with recordSize 100 and bankSize 104, a 104-byte chunk is a bank.
    if (chunkSize == (size_t) recordSize + 4 && chunkSize >= documentConverter.bankSize)
    {
        legacy.converted = documentConverter.convertBank (request.data, legacy.bank.getData());
    }
    else if (chunkSize >= (size_t) recordSize)
    {
        // Otherwise this is a bare program record. It is converted straight into the program slot
        // of the zeroed bank. With recordSize 100, a chunk of 100 or 120 bytes takes this path,
        // and one of 99 bytes fails below.
        legacy.converted = documentConverter.convertProgram (request.data,
                                                             documentConverter.getProgram (legacy.bank.getData()),
                                                             documentConverter.currentVersion);

        // The bank word says which record version the program now has.
        const auto word = juce::ByteOrder::swapIfBigEndian ((uint32_t) documentConverter.currentVersion);
        // swapIfBigEndian stores the word little-endian, matching how getVersion reads it.
        std::memcpy (legacy.bank.getData(), &word, sizeof (word));
    }
    else
    {
        return unreadableRecord ("Legacy record too short.");
    }

    if (! legacy.converted)
        return unreadableRecord ("Legacy record could not be converted.");

    // The version is read back from the bank word, which holds the current record version after
    // either branch.
    legacy.metaData.version.setValue ("legacy " + juce::String (documentConverter.getVersion (legacy.bank.getData())));
    legacy.metaData.productName.setValue (getProductIdentifier());
    legacy.metaData.productVersion.setValue ("legacy");
    legacy.metaData.requester.setValue (request.requester);

    Request named (request);
    const auto storedName = readProgramName (documentConverter.getProgramName (legacy.bank.getData()), documentConverter.nameLength);

    // A name given by the request wins. The record's stored name is used only when the request
    // brings none.
    if (named.programName.isEmpty() && storedName.isNotEmpty())
        named.programName = storedName;

    auto state = transmitter.createStateForLoad (named);
    auto settings = transmitter.createTranscoderSettings (named, *state);

    // The root is named after the inner description's type, the same name the writer gives a
    // document's root. The Legacy version fills the tree from the LegacyBankState and is named as
    // the tree's version. Its target then decodes the tree into the new state.
    ValueTreeDecoder::TreeAccessor accessor (juce::ValueTree (juce::Identifier (versioned->getInnerDescriptor().getTypeName())), *settings);
    legacyVersion->convert (&legacy, accessor, settings->getServiceProvider());
    accessor.getTree().setProperty (ValueTreeNames::version(), legacyVersion->getTarget()->getName(), nullptr);
    legacyVersion->getTarget()->decode (accessor, dynamic_cast<void*> (&productFactory.convertDocument (*state)), settings->getServiceProvider());

    Result result;
    result.ok = true;
    result.state = state;
    result.provider = std::make_shared<ServiceProvider> (*settings->getServiceProvider());
    result.errors = settings->getMessages();
    // A damaged result is still returned with ok set. The transmitter's load then refuses it
    // whole.
    result.damaged = settings->isDamaged();
    return result;
}

} // namespace lullspan
