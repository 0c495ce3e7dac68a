/*
 * Loads and writes the plug-in's state documents. For a load, it asks its loaders in a fixed order
 * and uses the first that accepts the chunk. The tree loaders share loadFromValueTree, which
 * checks the document's version before decoding into a fresh state. load then refuses damaged
 * results, attaches an environment and chooses the user message. reportResult hands an accepted
 * state to the transmit target and posts error and message events. For a write, it copies the
 * running state into the request's state through a MessageThreadSnapshot, fills in metadata,
 * encodes the state and writes it in the chosen container format. The snapshot is refreshed after
 * each accepted load and, through refreshWriteFallback, whenever the running state changed.
 */
#include "core/documents/loaders/PluginStateTransmitter.h"

#include "core/documents/containers/StateDocumentContainers.h"
#include "core/documents/loaders/ContainerLoaders.h"
#include "core/documents/loaders/MessageThreadSnapshot.h"
#include "core/documents/tree/ValueTreeDecoder.h"
#include "core/documents/tree/ValueTreeEncoder.h"
#include "core/documents/tree/ValueTreeNames.h"
#include "core/documents/tree/ValueTreeTranscoderSettings.h"
#include "core/events/EventFactory.h"
#include "core/product/FactoryBank.h"
#include "core/product/ProductConstants.h"
#include "core/product/ProductFactoryBase.h"
#include "core/product/ProductIdentifier.h"
#include "core/state/descriptors/VersionedTypeDescriptor.h"
#include "core/state/environment/ModuleStateModelEnvironment.h"
#include "core/state/model/StateChangeWatch.h"
#include "core/state/plugin/PluginStateBase.h"
#include "core/state/update/TransmitTarget.h"
#include "texts/Texts.h"

namespace lullspan
{

namespace
{

const juce::Identifier& programNameProperty()
{
    static const juce::Identifier name ("ProgramName");
    return name;
}

const juce::Identifier& programTagProperty()
{
    static const juce::Identifier name ("ProgramTag");
    return name;
}

const juce::Identifier& timestampProperty()
{
    static const juce::Identifier name ("timestamp");
    return name;
}

// The preset-file header in front of the embedded default bank.
constexpr int bankFileHeaderSize = 160;

/** The type name a document's root carries: the class's own name for a
    versioned description. */
juce::String documentTypeName (const TypeDescriptor& descriptor)
{
    // For a versioned description, the root carries the inner type's name rather than the
    // wrapper's. Loaders and the writer therefore agree on one name.
    if (const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
        return versioned->getInnerDescriptor().getTypeName();

    return descriptor.getTypeName();
}

/** The object the described type's walk expects: the most derived one. */
void* describedObject (PluginStateBase& document)
{
    // dynamic_cast<void*> gives the address of the most derived object. The description's walk
    // works from that address.
    return dynamic_cast<void*> (&document);
}

/** The text of a string member of the root's "metaData" child; empty when
    there is none. */
juce::String readMetaDataText (const juce::ValueTree& root, const juce::String& member)
{
    // Members are children found by their id property. A missing child is an invalid tree, and the
    // lookups below then find nothing.
    const auto metaData = root.getChildWithProperty (ValueTreeNames::id(), "metaData");
    const auto node = metaData.getChildWithProperty (ValueTreeNames::id(), member);

    // Only a node of type "string" counts. A member of any other type reads as empty, just like a
    // missing one.
    if (node.isValid() && node.getType().toString() == "string")
        return node[ValueTreeNames::value()].toString();

    return {};
}

/** Takes a text property off the root; empty when it holds no text. */
juce::String takeTextProperty (juce::ValueTree& root, const juce::Identifier& name)
{
    const auto value = root[name];
    // The property is removed whatever its type, so the decoder never sees it. A non-text value
    // comes back empty.
    root.removeProperty (name, nullptr);
    return value.isString() ? value.toString() : juce::String();
}

} // namespace

//==============================================================================
/** Keeps a copy of the running state that saves from other threads read
    when the message thread is busy. Every copy made on the message thread
    becomes that copy; between those, refreshIfChanged keeps it current. */
class PluginStateTransmitter::WriteSnapshot
{
public:
    explicit WriteSnapshot (PluginStateTransmitter& owner)
        : snapshot ([this, &owner]() -> std::shared_ptr<const StateModel>
                    {
                        // Without a transmit target there is nothing to copy. take then falls back
                        // to the last copy kept, if any.
                        if (owner.transmitTarget == nullptr)
                            return {};

                        auto copy = owner.createState();
                        StateUpdateContext context;
                        copy->getDirectModifier().copyFrom (owner.transmitTarget->getState(), context);
                        // Clearing here makes hasChanged report only edits made after this copy.
                        // Every copy the message thread makes restarts that count.
                        changes.clear();
                        return copy;
                    })
    {
    }

    /** Message thread: a new copy when the running state changed since the
        last one; nothing otherwise. */
    void refreshIfChanged (TransmitTarget* target)
    {
        if (target == nullptr)
            return;
        // The watch follows the target's current state object, so a replaced state is watched from
        // now on.
        if (changes.getWatched() != &target->getState())
            changes.watch (target->getState());
        if (changes.hasChanged())
            snapshot.refresh();
    }

    StateChangeWatch changes;
    MessageThreadSnapshot snapshot;
};

//==============================================================================
PluginStateTransmitter::PluginStateTransmitter (const ServiceProvider& providerToUse, DocumentLimits limitsToUse)
    : ServiceProviderCarrier (providerToUse), limits (limitsToUse)
{
    // The factory is looked up at once, because the loaders and version list below need it. The
    // other services are filled in later, through fillServiceDelayed.
    productFactory = provider->getService<ProductFactoryBase> (ServiceDomain::Shared, "ProductFactoryBase");
    provider->fillServiceDelayed<ModuleStateModelEnvironmentFactory> (environmentFactory, ServiceDomain::Shared);
    provider->fillServiceDelayed<EventFactory> (eventFactory, ServiceDomain::Shared, "EventFactory");
    provider->fillServiceDelayed<TransmitTarget> (transmitTarget, ServiceDomain::Message);

    // The embedded default bank is used without its 160-byte file header. A record no longer than
    // the header leaves defaultRequest empty.
    if (const auto& bank = FactoryBank::record(); bank.size > bankFileHeaderSize)
    {
        defaultRequest.data = bank.data + bankFileHeaderSize;
        defaultRequest.size = bank.size - bankFileHeaderSize;
    }

    const auto typeName = documentTypeName (productFactory->getStateTypeDescriptor());
    binaryLoader = std::make_unique<BinaryLoader> (*this, typeName);
    nullLoader = std::make_unique<NullLoader> (*this);
    zipLoader = std::make_unique<ZipLoader> (*this);
    zipFileLoader = std::make_unique<ZipFileLoader> (*this);
    xmlLoader = std::make_unique<XmlLoader> (*this, typeName);
    legacyLoader = std::make_unique<LegacyBankStateLoader> (*provider, *productFactory, productFactory->getDocumentConverter(), *this);
    // Order decides which loader wins, since the first to accept a chunk loads it. The legacy
    // loader comes last because it accepts any chunk of four or more bytes whose first word is
    // small enough.
    loaders = { binaryLoader.get(), nullLoader.get(), zipLoader.get(), zipFileLoader.get(), xmlLoader.get(), legacyLoader.get() };

    for (const auto& version : productFactory->getStateVersions())
        versions.add (version.first);

    // After a natural sort, the last entry is the highest. For "2" and "10", currentVersion is
    // "10", not "2".
    versions.sortNatural();
    currentVersion = versions.isEmpty() ? juce::String() : versions[versions.size() - 1];

    // The snapshot is created last. Its copy maker uses the factory through createState and reads
    // transmitTarget.
    writeSnapshot = std::make_unique<WriteSnapshot> (*this);
}

PluginStateTransmitter::~PluginStateTransmitter() = default;

PluginStateTransmitter& PluginStateTransmitter::create (const ServiceProvider& serviceProvider)
{
    return serviceProvider.addService (ServiceDomain::Shared, std::make_unique<PluginStateTransmitter> (serviceProvider), "PluginStateTransmitter");
}

std::shared_ptr<PluginStateBase> PluginStateTransmitter::createState() const
{
    return std::shared_ptr<PluginStateBase> (productFactory->createState());
}

// The requester is always set. The program name is set only when the request gives one, so the
// state's default name stays otherwise.
std::shared_ptr<PluginStateBase> PluginStateTransmitter::createStateForLoad (const Request& request) const
{
    auto state = createState();
    state->metaData.requester.setValue (request.requester);

    if (request.programName.isNotEmpty())
        state->metaData.programName.setValue (request.programName);

    return state;
}

//==============================================================================
void PluginStateTransmitter::write (WriteRequest& request)
{
    if (request.state == nullptr)
        return;

    // The running state is copied in first. The metadata set below then overrides what the copy
    // brought.
    prepareStateForWrite (transmitTarget, request);

    auto& metaData = request.state->metaData;
    metaData.version.setValue (currentVersion);
    metaData.productName.setValue (getProductIdentifier());
    metaData.productVersion.setValue (productVersion);
    metaData.requester.setValue (LoadingRequester::Default);

    if (request.programName.isNotEmpty())
        metaData.programName.setValue (request.programName);

    // Without a provider in the request, the encoder works with an empty ServiceProvider.
    ValueTreeTranscoderSettings settings (request.provider != nullptr ? *request.provider : ServiceProvider());
    onBeforeEncode (*settings.getServiceProvider(), *request.state);

    ValueTreeEncoder encoder (settings);
    auto root = encoder.encode (describedObject (productFactory->convertDocument (*request.state)),
                                productFactory->getStateTypeDescriptor());

    if (root.isValid())
    {
        // The program name is always written on a valid root. The tag comes from the request when
        // it holds one, even an empty one, which then writes no tag. A saveTime of 0 writes no
        // timestamp.
        root.setProperty (programNameProperty(), metaData.programName.getValue(), nullptr);

        const auto tag = request.programTag.has_value() ? *request.programTag : metaData.programTag.getValue();

        if (tag.isNotEmpty())
            root.setProperty (programTagProperty(), tag, nullptr);

        if (request.saveTime != 0)
            root.setProperty (timestampProperty(), request.saveTime, nullptr);
    }

    switch (request.format)
    {
        case Format::ZippedBinary: StateDocumentContainers::writeZippedBinary (root, request.destination); break;
        case Format::Xml: StateDocumentContainers::writeXml (root, request.destination); break;
        case Format::ZippedXml: StateDocumentContainers::writeZippedXml (root, request.destination, juce::Time::getCurrentTime()); break;
        // Any format not named above is written as plain binary.
        case Format::Binary:
        default: StateDocumentContainers::writeBinary (root, request.destination); break;
    }
}

void PluginStateTransmitter::prepareStateForWrite (TransmitTarget* target, WriteRequest& request)
{
    if (target == nullptr)
        return;

    // A null snapshot leaves request.state as the caller gave it.
    if (const auto running = writeSnapshot->snapshot.take())
    {
        StateUpdateContext context;
        request.state->getDirectModifier().copyFrom (*running, context);
    }
}

//==============================================================================
bool PluginStateTransmitter::canLoad (const Request& request)
{
    for (auto* loader : loaders)
        if (loader->canLoad (request))
            return true;

    return false;
}

PluginStateLoader::Result PluginStateTransmitter::load (const Request& request)
{
    // loadWithLoaders only builds the result; the lines below decide acceptance. The errors
    // collected while decoding stay in the result.
    auto result = loadWithLoaders (request);

    // A member that is missing or of another type leaves a usable state:
    // the member takes its default or zero value, the rest loads and the
    // lines tell the user which. Damage no writer produces (a value that is
    // no finite number) means the document cannot be trusted at all: it is
    // refused whole, so a reported failure never changes a setting.
    if (result.ok && result.damaged)
    {
        result.ok = false;
        result.state.reset();
        result.provider.reset();
    }

    // The environment is named after the requester and attached only to accepted states.
    if (result.ok)
        attachEnvironment (result, getLoadingRequesterName (request.requester));

    onLoaded (result);

    auto& texts = Texts::instance();

    // A failed default load always gets the default message, even when the version is unsupported.
    // Other failures with unsupportedVersion get the newer-version text.
    if (result.ok)
        result.message = texts.loadPresetSuccess.getText();
    else if (request.requester == LoadingRequester::Default)
        result.message = texts.errorPresetFailedToLoadDefault.getText();
    else if (result.unsupportedVersion)
        result.message = texts.loadPresetFailedNewerVersion.getText();
    else
        result.message = {}; // the error lines tell what failed

    return result;
}

PluginStateLoader::Result PluginStateTransmitter::loadWithLoaders (const Request& request)
{
    for (auto* loader : loaders)
        if (loader->canLoad (request))
            return loader->load (request);

    // No loader took the chunk, so the result has ok false with this single line.
    Result result;
    result.errors.add ("No matching Loader found.");
    return result;
}

PluginStateLoader::Result PluginStateTransmitter::loadFromValueTree (juce::ValueTree tree, const Request& request)
{
    Result result;

    if (! tree.isValid())
    {
        result.errors.add ("ValueTree invalid.");
        return result;
    }

    Request named (request);
    // The name property is always removed. It fills the request's name only when the request
    // brings none.
    const auto documentName = takeTextProperty (tree, programNameProperty());

    if (named.programName.isEmpty() && documentName.isNotEmpty())
        named.programName = documentName;

    result.state = createStateForLoad (named);
    // The settings are created after the state, so onTranscoderSettingsCreated receives the state
    // it will fill.
    const auto settings = createTranscoderSettings (named, *result.state);

    const auto tag = takeTextProperty (tree, programTagProperty());

    if (tag.isNotEmpty())
        result.state->metaData.programTag.setValue (tag);

    const auto version = readMetaDataText (tree, "version");

    if (version.isEmpty())
    {
        result.errors.add ("Document version not found.");
        return result;
    }

    // The metaData version must be one the factory lists. Otherwise the result carries the
    // writer's product name and version and is marked unsupportedVersion.
    if (! versions.contains (version))
    {
        result.errors.add ("Document was created with " + readMetaDataText (tree, "productName") + " "
                           + readMetaDataText (tree, "productVersion") + ".");
        result.unsupportedVersion = true;
        return result;
    }

    // The tree itself must name a version that reads trees; without one the
    // decoder would fall back to a version that decodes nothing and the load
    // would reset every value while reporting success.
    const auto& descriptor = productFactory->getStateTypeDescriptor();

    if (const auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
    {
        const auto* treeVersion = tree.hasProperty (ValueTreeNames::version())
                                    ? versioned->findVersion (tree[ValueTreeNames::version()].toString())
                                    : nullptr;

        // A tree with no version property, or one naming a version that is unknown or of another
        // kind, fails here before anything is decoded.
        if (treeVersion == nullptr || treeVersion->kind() != 0)
        {
            result.errors.add ("Document version not found.");
            return result;
        }
    }

    ValueTreeDecoder decoder (*settings);
    decoder.decode (tree, descriptor, describedObject (productFactory->convertDocument (*result.state)));

    result.provider = std::make_shared<ServiceProvider> (*settings->getServiceProvider());
    result.errors = settings->getMessages();
    result.damaged = settings->isDamaged();
    // ok is set even when errors were collected. Missing or mistyped members become lines, not a
    // failure, and damage is handled in load.
    result.ok = true;
    return result;
}

// The default load decodes nothing. It returns a fresh state with the request's name and
// requester, plus the settings' messages.
PluginStateLoader::Result PluginStateTransmitter::loadDefault (const Request& request)
{
    Result result;
    result.state = createStateForLoad (request);
    const auto settings = createTranscoderSettings (request, *result.state);
    result.provider = std::make_shared<ServiceProvider> (*settings->getServiceProvider());
    result.errors = settings->getMessages();
    result.ok = true;
    return result;
}

std::unique_ptr<ValueTreeTranscoderSettings> PluginStateTransmitter::createTranscoderSettings (const Request& request, PluginStateBase& state)
{
    auto settings = std::make_unique<ValueTreeTranscoderSettings> (request.provider != nullptr ? *request.provider : ServiceProvider());
    // The hook runs before registerInProvider, so it can prepare the provider before the settings
    // are registered in it.
    onTranscoderSettingsCreated (*settings->getServiceProvider(), request, state);
    settings->registerInProvider();
    return settings;
}

void PluginStateTransmitter::attachEnvironment (Result& result, const juce::String& name)
{
    if (environmentFactory == nullptr || result.state == nullptr)
        return;

    std::shared_ptr<ModuleStateModelEnvironment> environment (environmentFactory->createEnvironment (name));
    environment->attachStateModel (*result.state);
    result.environment = environment;
}

//==============================================================================
void PluginStateTransmitter::refreshWriteFallback()
{
    writeSnapshot->refreshIfChanged (transmitTarget);
}

bool PluginStateTransmitter::reportResult (Result& result)
{
    if (result.ok && result.state != nullptr)
    {
        // The steps run in order. The check comes first, then the dirty flag is cleared, then the
        // hook runs, then the state goes to the target. Last, the write snapshot is refreshed, so
        // a later save from another thread sees the loaded state.
        checkConsistency (transmitTarget, result);
        result.state->metaData.pluginStateDirty.setValue (false);
        onLoadAccepted (transmitTarget, result);
        transmit (transmitTarget, result);
        writeSnapshot->snapshot.refresh();
    }

    juce::String text;

    // With errors "a" and "b", the text is "Errors:\n- a\n- b\n\n". Warnings follow in the same
    // form.
    if (! result.errors.isEmpty())
        text << "Errors:\n- " << result.errors.joinIntoString ("\n- ") << "\n\n";

    if (! result.warnings.isEmpty())
        text << "Warnings:\n- " << result.warnings.joinIntoString ("\n- ") << "\n\n";

    // Without an event factory nothing is posted, but the return value still tells whether the
    // state was accepted.
    if (eventFactory != nullptr)
    {
        if (text.isNotEmpty())
            eventFactory->post (StringEvent (EventId::Error, Texts::instance().errorPresetFailedToLoadHeadline.getText() + "\n" + text));

        if (result.message.isNotEmpty())
            eventFactory->post (StringEvent (EventId::Message, result.message));
    }

    return result.ok;
}

void PluginStateTransmitter::checkConsistency (TransmitTarget*, Result&)
{
    // No consistency service exists in this product.
}

void PluginStateTransmitter::transmit (TransmitTarget* target, Result& result)
{
    // A null target drops the state silently. reportResult still returns true for an accepted
    // result.
    if (target != nullptr)
        target->transmit (result.state);
}

void PluginStateTransmitter::onLoadAccepted (TransmitTarget*, Result&) {}
void PluginStateTransmitter::onLoaded (Result&) {}
void PluginStateTransmitter::onTranscoderSettingsCreated (ServiceProvider&, const Request&, PluginStateBase&) {}
void PluginStateTransmitter::onBeforeEncode (ServiceProvider&, PluginStateBase&) {}

} // namespace lullspan
