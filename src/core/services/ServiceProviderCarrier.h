#pragma once

#include "core/services/ServiceProvider.h"

namespace lullspan
{
// Mix-in for objects that look services up. Holds a pointer to its owner's
// handle, not a copy: the handle must outlive the carrier.
class ServiceProviderCarrier
{
public:
    explicit ServiceProviderCarrier (const ServiceProvider& p) noexcept : provider (&p) {}
    ServiceProviderCarrier (const ServiceProviderCarrier&) = default;
    ServiceProviderCarrier& operator= (const ServiceProviderCarrier&) = default;
    virtual ~ServiceProviderCarrier() = default;

    const ServiceProvider& getServiceProvider() const noexcept { return *provider; }

protected:
    const ServiceProvider* provider;
};
} // namespace lullspan
