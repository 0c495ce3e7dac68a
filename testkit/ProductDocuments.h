#pragma once

#include "audio/product/AbstractProductFactory.h"
#include "core/documents/loaders/PluginStateTransmitter.h"
#include "product/state/PluginState.h"
#include "product/state/PluginStateDescriptor.h"
#include "product/state/legacy/DocumentConverter.h"
#include "product/state/legacy/DocumentConverterWrapper.h"

#include <memory>

namespace lullspan::test
{

struct ProductDocumentDescription
{
    static const TypeDescriptor& get() { return getPluginStateDescriptor(); }
    static juce::String currentVersion() { return pluginStateVersion; }
};

/** The product's state operations without its audio and editor services,
    registered as "ProductFactoryBase" in its own shared domain. */
class ProductDocumentFactory final
    : public AbstractProductFactory<PluginState, void, DocumentConverterWrapper<DocumentConverter>, ProductDocumentDescription>
{
public:
    ProductDocumentFactory();
};

/** The state transmitter over the product's real state, without a running
    state: writes take the request's state as it is. */
struct ProductDocuments
{
    ProductDocuments();

    std::unique_ptr<PluginState> newState();

    juce::MemoryBlock write (PluginStateTransmitter::Format format, const PluginState& values, juce::String programName = {});

    PluginStateLoader::Result load (const void* data, size_t size,
                                    LoadingRequester requester = LoadingRequester::PresetManager);

    PluginStateLoader::Result load (const juce::MemoryBlock& block) { return load (block.getData(), block.getSize()); }

    static const PluginState& as (const PluginStateLoader::Result& result)
    {
        return static_cast<const PluginState&> (*result.state);
    }

    /** Every stored member away from its default. */
    static void changeAll (PluginState& state);

    /** Describes the first stored member whose values differ; empty when
        they are all equal. */
    static juce::String differenceInStoredMembers (const PluginState& a, const PluginState& b);

    ProductDocumentFactory factory;
    std::unique_ptr<PluginStateTransmitter> transmitter;
};

} // namespace lullspan::test
