#pragma once

#include "audio/product/AbstractProductFactory.h"
#include "product/state/PluginState.h"
#include "product/state/PluginStateDescriptor.h"
#include "product/state/legacy/DocumentConverter.h"
#include "product/state/legacy/DocumentConverterWrapper.h"

namespace lullspan
{
struct PluginStateDescription
{
    static const TypeDescriptor& get() { return getPluginStateDescriptor(); }
    static juce::String currentVersion() { return pluginStateVersion; }
};

// This product's factory: its state, its description and the services it
// adds to the shared, audio and message domains. Tests derive from it to add
// services of their own at the same points.
class ProductFactory
    : public AbstractProductFactory<PluginState, void, DocumentConverterWrapper<DocumentConverter>, PluginStateDescription>
{
public:
    // With this product's description.
    ProductFactory();
    ~ProductFactory() override;

    void addSharedServices() override;
    void addAudioServices() override;
    void addMessageServices() override;
};
} // namespace lullspan
