#pragma once

#include "core/documents/containers/DocumentLimits.h"
#include "core/documents/loaders/LegacyBankStateLoader.h"
#include "core/documents/loaders/PluginStateLoader.h"
#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>
#include <vector>

namespace lullspan
{

class EventFactory;
class ModuleStateModelEnvironmentFactory;
class ProductFactoryBase;
class TransmitTarget;
class ValueTreeTranscoderSettings;

/** The one place where a plug-in state becomes bytes and bytes become a
    plug-in state.

    Writing encodes a state as a tree document in one of four containers.
    Loading asks an ordered list of loaders; container loaders unwrap their
    container and run the whole list again on what they found. Every chunk
    is treated as untrusted: sizes, nesting and inflation are bounded by
    DocumentLimits, and every failure comes back as a Result with error
    lines, never as a crash or a silent default.

    The transmitter is itself a loader: it accepts whatever one of its
    loaders accepts and loads it the same way as load(). */
class PluginStateTransmitter : public ServiceProviderCarrier, public PluginStateLoader, public Service
{
public:
    /** The container of a written document. */
    enum class Format : int32_t
    {
        Binary = 0,       // JUCE's binary tree stream
        ZippedBinary = 1, // "#zip#", NUL, zlib stream of the binary form
        Xml = 2,          // XML text
        ZippedXml = 3     // "#zipFile#", NUL, ZIP archive with the entry "data"
    };

    /** The container a host's saved chunk is written in. */
    static constexpr Format defaultFormat = Format::ZippedBinary;

    struct WriteRequest
    {
        WriteRequest (juce::MemoryBlock& destinationBlock, std::shared_ptr<PluginStateBase> stateToWrite)
            : destination (destinationBlock), state (std::move (stateToWrite))
        {
        }

        /** The document is appended to what the block holds. */
        juce::MemoryBlock& destination;

        /** Written as the program name when not empty. */
        juce::String programName;

        /** Written as the program tag instead of the state's own tag. */
        std::optional<juce::String> programTag;

        std::shared_ptr<ServiceProvider> provider;

        /** A state made by the product factory; filled from the running
            state before it is written. */
        std::shared_ptr<PluginStateBase> state;

        /** Milliseconds since 1970; 0 writes no time. */
        juce::int64 saveTime = 0;

        /** Chosen per write, so a preset save and a host save running at the
            same time each get their own container. */
        Format format = defaultFormat;
    };

    class BinaryLoader;
    class NullLoader;
    class ZipLoader;
    class ZipFileLoader;
    class XmlLoader;

    /** Looks the product factory up in the shared domain (it must be
        registered) and waits for the environment factory, the event
        factory and the transmit target. */
    explicit PluginStateTransmitter (const ServiceProvider& providerToUse, DocumentLimits limitsToUse = {});
    ~PluginStateTransmitter() override;

    /** Creates the transmitter of an instance and registers it, owned, as
        "PluginStateTransmitter" in the shared domain. */
    static PluginStateTransmitter& create (const ServiceProvider& serviceProvider);

    //==============================================================================
    /** Appends the document of the request's state, taken from the running
        state, to the request's block. May be called from any thread. */
    void write (WriteRequest& request);

    /** Message thread, at every timer tick: when the running state changed
        since the last copy, makes the copy that a write from another thread
        uses while the message thread does not answer. */
    void refreshWriteFallback();

    /** Loads a chunk through the loaders and attaches the loaded state to a
        new environment on success. The result's message is the user text
        for the outcome. */
    Result load (const Request& request) override;

    /** True when one of the loaders accepts the chunk. */
    bool canLoad (const Request& request) override;

    /** Hands a successful result to the running state and posts its message
        and error lines as events. Returns whether the load succeeded. */
    bool reportResult (Result& result);

    /** The first loader in order that accepts the request loads it. */
    Result loadWithLoaders (const Request& request);

    /** Decodes a document tree into a new state. */
    Result loadFromValueTree (juce::ValueTree tree, const Request& request);

    /** New settings for one load, registered in domain 0 of the request's
        provider (a fresh provider when the request has none). */
    std::unique_ptr<ValueTreeTranscoderSettings> createTranscoderSettings (const Request& request, PluginStateBase& state);

    /** A new state from the product factory, stamped with the request's
        requester and (when it has one) program name. */
    std::shared_ptr<PluginStateBase> createStateForLoad (const Request& request) const;

    const Request& getDefaultRequest() const noexcept { return defaultRequest; }
    const Request& getSecondDefaultRequest() const noexcept { return secondDefaultRequest; }

    /** The built-in default program, a legacy bank record. */
    void setDefaultRequest (Request request) { defaultRequest = std::move (request); }
    void setSecondDefaultRequest (Request request) { secondDefaultRequest = std::move (request); }

    const juce::StringArray& getVersions() const noexcept { return versions; }
    const juce::String& getCurrentVersion() const noexcept { return currentVersion; }
    const DocumentLimits& getLimits() const noexcept { return limits; }

    //==============================================================================
    /** A state with the construction values: what an empty chunk loads. */
    virtual Result loadDefault (const Request& request);

protected:
    virtual void onLoadAccepted (TransmitTarget* target, Result& result);
    virtual void prepareStateForWrite (TransmitTarget* target, WriteRequest& request);
    virtual void checkConsistency (TransmitTarget* target, Result& result);
    virtual void transmit (TransmitTarget* target, Result& result);
    virtual void onLoaded (Result& result);
    virtual void onTranscoderSettingsCreated (ServiceProvider& provider, const Request& request, PluginStateBase& state);
    virtual void onBeforeEncode (ServiceProvider& provider, PluginStateBase& state);

    std::shared_ptr<PluginStateBase> createState() const;
    void attachEnvironment (Result& result, const juce::String& name);

    ProductFactoryBase* productFactory = nullptr;
    ModuleStateModelEnvironmentFactory* environmentFactory = nullptr;
    EventFactory* eventFactory = nullptr;
    TransmitTarget* transmitTarget = nullptr;

private:
    class WriteSnapshot;

    DocumentLimits limits;
    Request defaultRequest;
    Request secondDefaultRequest;
    std::unique_ptr<BinaryLoader> binaryLoader;
    std::unique_ptr<NullLoader> nullLoader;
    std::unique_ptr<ZipLoader> zipLoader;
    std::unique_ptr<ZipFileLoader> zipFileLoader;
    std::unique_ptr<XmlLoader> xmlLoader;
    std::unique_ptr<LegacyBankStateLoader> legacyLoader;
    std::vector<PluginStateLoader*> loaders;
    juce::StringArray versions;
    juce::String currentVersion;
    std::unique_ptr<WriteSnapshot> writeSnapshot;
};

} // namespace lullspan
