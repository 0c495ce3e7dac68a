#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "online/SystemInformationReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan
{
class AudioMath;

// Shared-domain service "SystemInformationService": collects, on request,
// what a support case needs to know about this plug-in instance, as a tree
// of sections and rows (see buildSystemInformationReport). Nothing is kept
// between reports.
class SystemInformationService : public ServiceProviderCarrier, public Service
{
public:
    // Takes the shared "AudioMath" (which must be registered) and the
    // processor registered as "AudioProcessorBase" in the audio domain, as
    // soon as it is.
    explicit SystemInformationService (const ServiceProvider& serviceProvider);
    ~SystemInformationService() override;

    // Rows of the product's own for the "Plugin" section, added between
    // "Version " and "Channels". None in this product.
    virtual void addProductRows (juce::ValueTree& pluginSection);

    // A new report, read now. Called on the message thread while an editor
    // exists; without an editor the UI section lists only the displays.
    juce::ValueTree createReport();

    // The readings the report is made of.
    SystemInformationInputs collectInputs() const;

private:
    AudioMath* audioMath;
    juce::AudioProcessor* processor = nullptr;
};
} // namespace lullspan
