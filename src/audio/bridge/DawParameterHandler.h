#pragma once

#include "core/services/Service.h"
#include "core/services/ServiceProviderCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <unordered_map>

namespace lullspan
{
class AbstractQuantification;
class DawParameter;
class DawParameterUpdateFactory;
class StateModel;
class SystemInformationService;
class ValueAdapter;

// Creates the host parameters of an instance, binds each to a leaf of the
// audio-domain state and its twin in the message-domain copy, and finds the
// parameter of a given state.
class DawParameterHandler : public Service, public ServiceProviderCarrier
{
public:
    // The message-domain node with a given index in its tree (null when
    // there is none).
    using NodeLookup = std::function<StateModel* (int)>;

    // Uses the audio domain's "DawParameterUpdateFactory" and finds the
    // message-domain twins through the message domain's
    // "StateModelTreeTargetProvider" once that is registered; stepped
    // parameters are quantised by the given rule.
    DawParameterHandler (const ServiceProvider& serviceProvider, const AbstractQuantification& quantification);
    ~DawParameterHandler() override;

    // The processor whose parameter list receives the parameters.
    void setProcessor (juce::AudioProcessor* processor) noexcept { audioProcessor = processor; }

    // How the twin of an audio-domain node is found in the message domain.
    // Until it is set, parameters report the audio-domain state's changes
    // (a set-up without a second copy).
    void setMessageNodes (NodeLookup lookup) { messageNodes = std::move (lookup); }

    // A bound parameter at the next index, added to the processor.
    DawParameter& createParameter (const juce::String& name, ValueAdapter& adapter);

    // An unbound, not automatable parameter at the next index, added to the
    // processor.
    DawParameter& createPlaceholder (const juce::String& name);

    std::optional<int> findParameterForState (ValueAdapter* adapter) const;
    std::optional<int> getBypassParameterIndex() const noexcept { return bypassParameterIndex; }

    int getCount() const noexcept { return count; }
    DawParameterUpdateFactory& getUpdateFactory() noexcept { return updateFactory; }

private:
    DawParameter& add (DawParameter* parameter);
    juce::AudioProcessor::WrapperType wrapper() const noexcept;

    juce::AudioProcessor* audioProcessor = nullptr;
    SystemInformationService* systemInformation = nullptr;
    const AbstractQuantification& quantification;
    DawParameterUpdateFactory& updateFactory;
    NodeLookup messageNodes;
    // Parameters made while no processor is set (they have no other owner).
    juce::OwnedArray<DawParameter> unattached;
    std::unordered_map<int, int> parameterByStateIndex;
    std::optional<int> bypassParameterIndex;
    int count = 0;
};
} // namespace lullspan
