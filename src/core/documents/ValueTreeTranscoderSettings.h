#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProvider.h"

#include <juce_core/juce_core.h>

namespace lullspan
{

/** What one load or write shares among its encoders and decoders: the
    service provider the state types may look services up in, and the
    decoder's error lines in the order they were met. */
class ValueTreeTranscoderSettings : public Service
{
public:
    explicit ValueTreeTranscoderSettings (ServiceProvider providerToUse) : provider (std::move (providerToUse)) {}

    ServiceProvider* getServiceProvider() noexcept { return &provider; }
    const ServiceProvider& getProvider() const noexcept { return provider; }

    void addMessage (const juce::String& line) { messages.add (line); }
    const juce::StringArray& getMessages() const noexcept { return messages; }

private:
    ServiceProvider provider;
    juce::StringArray messages;
};

} // namespace lullspan
