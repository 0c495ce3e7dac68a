#pragma once

#include "core/product/ProductInfo.h"
#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

namespace lullspan
{
class AbstractDocumentConverterWrapper;
class AudioProcessorBase;
class PluginStateBase;
class TypeDescriptor;

// juce::AudioProcessor keeps its bus layout type to itself and its
// subclasses; the product factory makes the layout the processor is built with.
struct AudioProcessorBusLayout : juce::AudioProcessor
{
    using juce::AudioProcessor::BusesProperties;
};
using BusesProperties = AudioProcessorBusLayout::BusesProperties;

// The product's root object and the first handle of an instance's service
// registry: the framework asks it for everything that makes the plug-in
// this product (state, description, bus layout, services, editor).
// Registered by reference as "ProductFactoryBase" in the shared domain.
class ProductFactoryBase : public Service, public ServiceProvider
{
public:
    using VersionList = std::vector<std::pair<juce::String, juce::String>>;

    explicit ProductFactoryBase (ProductInfo info);

    // Closes the editor, message, audio and shared domains first, while the
    // description they may use still exists.
    ~ProductFactoryBase() override;

    ProductFactoryBase (const ProductFactoryBase&) = delete;
    ProductFactoryBase& operator= (const ProductFactoryBase&) = delete;

    // The converter of the product's legacy program records.
    virtual const AbstractDocumentConverterWrapper& getDocumentConverter() const = 0;

    // A new plug-in state with every member at its default, whose provider
    // is this registry.
    virtual std::unique_ptr<PluginStateBase> createState() = 0;

    virtual juce::String getStateVersion() const = 0;
    virtual juce::String getStateTypeHash() const = 0;
    // Every state version the product reads, as (version, label) pairs.
    virtual VersionList getStateVersions() const = 0;
    virtual const TypeDescriptor& getStateTypeDescriptor() const = 0;

    // The object a document is written from; the state itself unless the
    // product converts it.
    virtual PluginStateBase& convertDocument (PluginStateBase& state) { return state; }

    // The bus layout, made on first use and kept.
    virtual const BusesProperties& getBusesProperties();

    const ProductInfo& getProductInfo() const noexcept { return productInfo; }

    // The product's own services of each domain, registered after the
    // framework's at fixed points of the set-up.
    virtual void addSharedServices() {}
    virtual void addAudioServices() {}
    virtual void addMessageServices() {}
    virtual void addEditorServices() {}

    // The editor for the processor, or null when the product has none.
    virtual juce::AudioProcessorEditor* createEditor (AudioProcessorBase&) { return nullptr; }
    virtual bool hasEditor() const { return false; }

    // The editor lives in a library above the processor's: the plug-in's
    // entry point installs the function that makes it, once per process,
    // before the first processor. Factories without an editor type of their
    // own use it.
    using EditorMaker = juce::AudioProcessorEditor* (*) (AudioProcessorBase&);
    static void setEditorMaker (EditorMaker maker) noexcept;
    static EditorMaker getEditorMaker() noexcept;

    // Fills the message domain once the shared and audio domains stand (see
    // the source for the order) and registers the shutdown that runs first
    // when it closes.
    void initMessageDomain();

protected:
    // One input bus "Input" and one output bus "Output", both stereo and enabled.
    virtual BusesProperties makeBusesProperties() const;

    // The registry handle the services of this instance keep a pointer to.
    const ServiceProvider& registry() const noexcept { return *this; }

private:
    ProductInfo productInfo;
    std::unique_ptr<BusesProperties> busesProperties;
};
} // namespace lullspan
