/*
 * Gathers this instance's readings into SystemInformationInputs and hands them to
 * buildSystemInformationReport. It reads build and platform texts, the processor taken from the
 * audio-domain listener, the preferences file permissions, tempo and sample rate published by the
 * audio side, and SystemStats values. Display readings come from SystemProbes and editor readings
 * from a registered ReportableEditor. createReport runs collectInputs and routes the product-row
 * hook to the virtual addProductRows.
 */
#include "online/SystemInformationService.h"

#include "core/preferences/PreferenceStore.h"
#include "core/preferences/Preferences.h"
#include "core/product/ProductConstants.h"
#include "online/BuildInfo.h"
#include "online/PlatformDescription.h"
#include "online/ReportableAudio.h"
#include "online/ReportableEditor.h"
#include "online/SystemProbes.h"

namespace lullspan
{
SystemInformationService::SystemInformationService (const ServiceProvider& serviceProvider, const ReportableAudio& audioToReport)
    : ServiceProviderCarrier (serviceProvider),
      audio (audioToReport)
{
    // The product processor registers itself at the end of its construction.
    serviceProvider.addServiceListener<Service> (ServiceDomain::Audio, "AudioProcessorBase",
                                          [this] (Service& service) { processor = dynamic_cast<juce::AudioProcessor*> (&service); });
}

SystemInformationService::~SystemInformationService() = default;

// This is the default for a product with no extra rows; a subclass overrides it.
void SystemInformationService::addProductRows (juce::ValueTree&)
{
}

juce::ValueTree SystemInformationService::createReport()
{
    // The lambda calls the virtual method, so a subclass's rows are added.
    return buildSystemInformationReport (collectInputs(), [this] (juce::ValueTree& section) { addProductRows (section); });
}

SystemInformationInputs SystemInformationService::collectInputs() const
{
    SystemInformationInputs in;
    const auto& services = getServiceProvider();

    in.buildHash = getBuildHash();
    in.architecture = getArchitectureText();
    in.buildTimestamp = getBuildTimestamp();

    in.productName = productName;
    in.version = productVersion;
    // Until the processor has registered, both rows read "Unknown".
    in.channels = processor != nullptr ? SystemProbes::describeChannels (*processor) : juce::String ("Unknown");
    in.wrapperType = processor != nullptr ? SystemProbes::describeWrapperType (*processor) : juce::String ("Unknown");

    const auto* preferences = services.findService<Preferences> (ServiceDomain::Shared, "Preferences");
    // The preferences file is located by the Preferences service's application id when that
    // service exists. Otherwise the product's bundle identifier is used.
    in.permissions = SystemProbes::readPermissions (PreferenceStore::getFileFor (
        preferences != nullptr ? preferences->getApplicationId() : juce::String (productBundleIdentifier)));
    in.pluginPath = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();

    in.hostName = juce::PluginHostType().getHostDescription();
    // Set by the audio thread at every block (the rate by the host when it
    // prepares); read here through their published copies.
    in.tempo = audio.getPublishedTempo();
    // The rate is narrowed to float, which sampleRate then prints with six significant digits.
    in.sampleRate = (float) audio.getPublishedSampleRate();
    in.hostPath = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName();

    in.operatingSystem = getOperatingSystemText();
    in.region = SystemProbes::readRegion();
    in.memoryMegabytes = juce::SystemStats::getMemorySizeInMegabytes();
    in.millisecondCounter = juce::Time::getMillisecondCounter();
    // The true argument asks for the ISO 8601 form with its divider characters.
    in.localTime = juce::Time::getCurrentTime().toISO8601 (true);

    in.cpuModel = juce::SystemStats::getCpuModel();
    in.cpuVendor = juce::SystemStats::getCpuVendor();
    in.physicalCores = juce::SystemStats::getNumPhysicalCpus();
    in.logicalCores = juce::SystemStats::getNumCpus();
    in.cpuMegahertz = juce::SystemStats::getCpuSpeedInMegahertz();

    in.displays = SystemProbes::readDisplays();
    // The editor rows appear only when an "AudioEditorBase" service is registered and it
    // implements ReportableEditor.
    if (auto* service = services.findService<Service> (ServiceDomain::Editor, "AudioEditorBase"))
        if (auto* editor = dynamic_cast<ReportableEditor*> (service))
            in.editor = SystemProbes::readEditor (*editor);

    return in;
}
} // namespace lullspan
