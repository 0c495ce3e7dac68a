/*
 * Gives each service domain its display name for diagnostics.
 */
#include "core/services/ServiceDomain.h"

namespace lullspan
{
const char* serviceDomainName (ServiceDomain d) noexcept
{
    switch (d)
    {
        case ServiceDomain::Shared: return "Shared";
        case ServiceDomain::Audio: return "Audio";
        case ServiceDomain::Message: return "Message";
        case ServiceDomain::Editor: return "Editor";
    }
    // Reached only for a value outside the four enumerators.
    return "Invalid";
}
} // namespace lullspan
