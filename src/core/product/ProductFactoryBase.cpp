/*
 * Holds the product description, the bus layout made on first use and a process-wide editor maker,
 * and closes the instance's service domains from newest to oldest when the factory is destroyed.
 */
#include "core/product/ProductFactoryBase.h"

#include <atomic>

namespace lullspan
{
ProductFactoryBase::ProductFactoryBase (ProductInfo info) : productInfo (std::move (info)) {}

namespace
{
    // Process-wide and null until setEditorMaker stores one; every factory reads the same value.
    std::atomic<ProductFactoryBase::EditorMaker> editorMaker { nullptr };
}

void ProductFactoryBase::setEditorMaker (EditorMaker maker) noexcept
{
    editorMaker.store (maker);
}

ProductFactoryBase::EditorMaker ProductFactoryBase::getEditorMaker() noexcept
{
    return editorMaker.load();
}

ProductFactoryBase::~ProductFactoryBase()
{
    // Closing here, in the destructor body, destroys the services before the productInfo member is
    // destroyed.
    closeLevel (ServiceDomain::Editor);
    closeLevel (ServiceDomain::Message);
    closeLevel (ServiceDomain::Audio);
    closeLevel (ServiceDomain::Shared);
}

const BusesProperties& ProductFactoryBase::getBusesProperties()
{
    // Making the layout here rather than in the constructor lets a derived makeBusesProperties
    // override take effect.
    if (busesProperties == nullptr)
        busesProperties = std::make_unique<BusesProperties> (makeBusesProperties());
    return *busesProperties;
}

BusesProperties ProductFactoryBase::makeBusesProperties() const
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}
} // namespace lullspan
