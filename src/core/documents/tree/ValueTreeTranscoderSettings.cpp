/*
 * Ties the settings' lifetime to a registration in their own provider: registerInProvider adds
 * them by reference as a shared service, and the destructor takes them out again.
 */
#include "core/documents/tree/ValueTreeTranscoderSettings.h"

namespace lullspan
{

namespace
{
const juce::Identifier& registrationName()
{
    static const juce::Identifier name ("ValueTreeTranscoderSettings");
    return name;
}
} // namespace

ValueTreeTranscoderSettings::ValueTreeTranscoderSettings (ServiceProvider providerToUse)
    : provider (std::move (providerToUse))
{
}

ValueTreeTranscoderSettings::~ValueTreeTranscoderSettings()
{
    // Without the flag, settings that never registered would try to remove a service they never
    // added.
    if (registered)
        provider.removeService (ServiceDomain::Shared, *this, registrationName());
}

void ValueTreeTranscoderSettings::registerInProvider()
{
    provider.addServiceRef (ServiceDomain::Shared, *this, registrationName());
    registered = true;
}

} // namespace lullspan
