#include "core/product/ProductFactoryBase.h"

namespace lullspan
{
ProductFactoryBase::ProductFactoryBase (ProductInfo info) : productInfo (std::move (info)) {}

ProductFactoryBase::~ProductFactoryBase()
{
    closeLevel (ServiceDomain::Editor);
    closeLevel (ServiceDomain::Message);
    closeLevel (ServiceDomain::Audio);
    closeLevel (ServiceDomain::Shared);
}

const BusesProperties& ProductFactoryBase::getBusesProperties()
{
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
