#pragma once

#include "core/services/ServiceProviderCarrier.h"

namespace lullspan
{
// Base of every audio-side object: it can reach the instance's services,
// which it looks up once, at construction.
class AudioNode : public ServiceProviderCarrier
{
public:
    explicit AudioNode (const ServiceProvider& serviceProvider) noexcept : ServiceProviderCarrier (serviceProvider) {}
    ~AudioNode() override = default;
};
} // namespace lullspan
