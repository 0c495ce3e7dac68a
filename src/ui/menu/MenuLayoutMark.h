#pragma once

#include "core/services/ServiceProviderCarrier.h"

namespace lullspan
{
// Marks a look-and-feel that lays out the menu builder's rich items.
class MenuLayoutMark : public ServiceProviderCarrier
{
public:
    using ServiceProviderCarrier::ServiceProviderCarrier;
    ~MenuLayoutMark() override = default;
};
} // namespace lullspan
