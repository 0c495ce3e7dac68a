#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"
#include "online/SystemInformationReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace lullspan
{
class ReportableAudio;

// Shared-domain service "SystemInformationService": collects, on request,
// what a support case needs to know about this plug-in instance, as a tree
// of sections and rows (see buildSystemInformationReport). Nothing is kept
// between reports.
class SystemInformationService : public ServiceProviderCarrier, public Service
{
public:
    // Reads the tempo and sample rate from audio, which must outlive the
    // service, and takes the processor registered as "AudioProcessorBase" in
    // the audio domain as soon as it is.
    SystemInformationService (const ServiceProvider& serviceProvider, const ReportableAudio& audio);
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
    const ReportableAudio& audio;
    juce::AudioProcessor* processor = nullptr;
};
} // namespace lullspan
