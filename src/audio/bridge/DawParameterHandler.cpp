/*
 * Builds the host parameters, gives each the next slot number, and remembers which parameter
 * belongs to which state node. Each bound parameter writes host values into the audio-domain
 * adapter and reports changes from its message-domain twin. That twin is found by node index once
 * the message domain's target provider is registered. Parameters go straight to the processor when
 * one is set, and are otherwise kept in an owning array.
 */
#include "audio/bridge/DawParameterHandler.h"

#include "audio/bridge/DawParameter.h"
#include "audio/bridge/DawParameterUpdateFactory.h"
#include "core/state/adapters/ValueAdapter.h"
#include "core/state/environment/StateModelTreeTargetProvider.h"
#include "core/state/model/StateModel.h"
#include "online/SystemInformationService.h"

namespace lullspan
{
DawParameterHandler::DawParameterHandler (const ServiceProvider& serviceProvider,
                                          const AbstractQuantification& stepRule)
    : ServiceProviderCarrier (serviceProvider),
      systemInformation (serviceProvider.findService<SystemInformationService> (ServiceDomain::Shared)),
      quantification (stepRule),
      updateFactory (*serviceProvider.getService<DawParameterUpdateFactory> (ServiceDomain::Audio))
{
    // A load factor of one lets the map average at most one entry per bucket before it rehashes.
    parameterByStateIndex.max_load_factor (1.0f);
    // The message domain is built after the audio domain; its numbering
    // is known once its target provider is registered.
    serviceProvider.addServiceListener<StateModelTreeTargetProvider> (
        ServiceDomain::Message,
        [this] (StateModelTreeTargetProvider& targets)
        { setMessageNodes ([&targets] (int index) { return targets.getNode (index); }); });
}

DawParameterHandler::~DawParameterHandler() = default;

juce::AudioProcessor::WrapperType DawParameterHandler::wrapper() const noexcept
{
    // Without a processor the wrapper is undefined, so identifiers are the bare slot numbers.
    return audioProcessor != nullptr ? audioProcessor->wrapperType : juce::AudioProcessor::wrapperType_Undefined;
}

DawParameter& DawParameterHandler::add (DawParameter* parameter)
{
    if (audioProcessor != nullptr)
        audioProcessor->addParameter (parameter);
    else
        unattached.add (parameter);
    // count also advances for placeholders, so slot numbers follow creation order with no gaps.
    ++count;
    return *parameter;
}

DawParameter& DawParameterHandler::createParameter (const juce::String& name, ValueAdapter& adapter)
{
    auto* parameter = new DawParameter (count, name, &updateFactory, wrapper());
    const int stateIndex = adapter.getStateModel().getNodeIndex();
    ValueAdapter* view = &adapter;
    // Parameters made before the lookup is set report from the audio adapter itself.
    if (messageNodes)
    {
        // The two copies are numbered alike; a twin of another kind is a
        // wiring fault, which leaves the parameter without a view.
        view = dynamic_cast<ValueAdapter*> (messageNodes (stateIndex));
        jassert (view != nullptr);
    }
    parameter->connectWith (quantification, adapter, view);
    // The map is keyed by node index; a second parameter for the same node leaves the first entry
    // in place, because emplace does not overwrite.
    parameterByStateIndex.emplace (stateIndex, count);
    return add (parameter);
}

DawParameter& DawParameterHandler::createPlaceholder (const juce::String& name)
{
    auto* parameter = new DawParameter (count, name, &updateFactory, wrapper());
    parameter->setAutomatable (false);
    return add (parameter);
}

std::optional<int> DawParameterHandler::findParameterForState (ValueAdapter* adapter) const
{
    if (adapter == nullptr)
        return std::nullopt;
    const auto it = parameterByStateIndex.find (adapter->getStateModel().getNodeIndex());
    if (it == parameterByStateIndex.end())
        return std::nullopt;
    return it->second;
}
} // namespace lullspan
