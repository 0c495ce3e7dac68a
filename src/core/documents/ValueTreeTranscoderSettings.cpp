/*
 * Registers settings as a shared service under a fixed name. On destruction, if this object is
 * still the registered one, that registration is replaced with a function-static inert instance.
 */
#include "core/documents/ValueTreeTranscoderSettings.h"

namespace lullspan
{

namespace
{
const juce::Identifier& registrationName()
{
    static const juce::Identifier name ("ValueTreeTranscoderSettings");
    return name;
}

ValueTreeTranscoderSettings& inertSettings()
{
    static ValueTreeTranscoderSettings settings { ServiceProvider() };
    return settings;
}
} // namespace

ValueTreeTranscoderSettings::ValueTreeTranscoderSettings (ServiceProvider providerToUse)
    : provider (std::move (providerToUse))
{
}

ValueTreeTranscoderSettings::~ValueTreeTranscoderSettings()
{
    // The check keeps a destroyed object from displacing settings registered after it.
    if (registered && provider.findService<ValueTreeTranscoderSettings> (ServiceDomain::Shared, registrationName()) == this)
        provider.addServiceRef (ServiceDomain::Shared, inertSettings(), registrationName());
}

void ValueTreeTranscoderSettings::registerInProvider()
{
    provider.addServiceRef (ServiceDomain::Shared, *this, registrationName());
    registered = true;
}

} // namespace lullspan
