/*
 * Builds the product's processor on its factory: the constructor takes the shared objects, audio
 * state and ports from the factory's services, builds the oscilloscope over its own oscillator and
 * beat controller, then registers the host parameters, smoothed ports and sound graph before
 * postInit. Each sub-block advances the scope clock, runs the graph in place, then lets the scope
 * capture the result.
 */
#include "audio/product/AudioProcessor.h"

#include "audio/bridge/DawParameter.h"
#include "audio/bridge/DawParameterHandler.h"
#include "audio/product/ProductFactory.h"
#include "audio/routine/AllPorts.h"
#include "audio/routine/SharedObjects.h"
#include "audio/smoothing/AbstractValueSmootherProcessor.h"
#include "product/state/EnumValueNames.h"

namespace lullspan
{
namespace
{
juce::StringArray namesOf (const char* const* names, size_t count)
{
    // Copies count strings in order; a count of 0 gives an empty array.
    juce::StringArray result;
    for (size_t i = 0; i < count; ++i)
        result.add (names[i]);
    return result;
}

bool isOneOrTwoChannels (const juce::AudioChannelSet& set)
{
    return set.size() == 1 || set.size() == 2;
}
} // namespace

AudioProcessor::AudioProcessor()
    : AudioProcessorBase (std::make_unique<ProductFactory>()),
      sharedObjects (getProductFactory().getService<SharedObjects> (ServiceDomain::Shared)),
      state (static_cast<PluginState*> (&getAudioState())),
      ports (static_cast<AllPorts*> (getProductFactory().getService<AllPortsBase> (ServiceDomain::Audio)))
{
    const ServiceProvider& services = getProductFactory();
    // The scope keeps references to the oscillator and the controller, so both are made before it.
    scopeOscillator = std::make_unique<DummyOsc> (services);
    scopeController = std::make_unique<OscControllerBeat> (services, scopeLoopLength);
    scope = std::make_unique<OscilloscopeProcessor> (services, getMessageState().metaData.editorOpen, *scopeOscillator,
                                                     *scopeController);
    scope->addLayer (sharedObjects->oscilloscopeData);

    createParameters();
    postInit();
}

AudioProcessor::~AudioProcessor()
{
    // These resets run after beginDestruction and before the members are destroyed, and they
    // release the scope before the controller and oscillator it refers to.
    beginDestruction();
    graph.reset();
    scope.reset();
    scopeController.reset();
    scopeOscillator.reset();
}

void AudioProcessor::createParameters()
{
    auto& handler = getParameterHandler();
    // Pads the handler with reserved placeholders until it holds slot entries, so the next
    // parameter follows them. For example, after bind (12) the count is 13, and bind (16) adds
    // placeholders 13 to 15. A slot at or below the count adds none.
    auto placeholdersUpTo = [&handler] (int slot)
    {
        while (handler.getCount() < slot)
            handler.createPlaceholder (reservedName);
    };
    auto bind = [&] (int slot, const char* name, ValueAdapter& adapter) -> DawParameter&
    {
        placeholdersUpTo (slot);
        return handler.createParameter (name, adapter);
    };
    const juce::StringArray offOn { "Off", "On" };

    bind (4, "Power On", state->powerOn).setValueNames (offOn);
    bind (8, "Loop Length", state->loopLength).setValueNames (namesOf (lfoLengthNames.data(), lfoLengthNames.size()));
    bind (12, "Mode", state->mode).setValueNames (namesOf (modeNames.data(), modeNames.size()));
    bind (16, "Fade In", state->fadeIn);
    bind (17, "Fade Out", state->fadeOut);
    bind (20, "Smooth Length", state->smoothLength);
    bind (24, "Split Low", state->splitLow);
    bind (25, "Split High", state->splitHigh);
    bind (26, "Solo Band", state->soloBand).setValueNames (offOn);
    bind (28, "Mix", state->mix);

    auto& smoothers = *getProductFactory().getService<AbstractValueSmootherProcessor> (ServiceDomain::Audio);
    addSmoothedPorts (smoothers, *ports);

    // These are initialised by position, so the order must match the fields of GraphStates.
    const GraphStates states { state->powerOn,      state->loopLength,     state->mode,           state->fadeIn,
                               state->fadeOut,      state->smoothLength,   state->splitLowSlope,  state->splitHighSlope,
                               state->selectedBand, state->soloBand };
    graph = std::make_unique<ProductGraph> (getProductFactory(), *ports, states, &smoothers, sharedObjects);

    // Fills the remaining slots up to the product's parameter count with placeholders.
    placeholdersUpTo (getProductFactory().getProductInfo().parameterCount);
}

void AudioProcessor::reset()
{
    AudioProcessorBase::reset();
    graph->reset();
}

bool AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();
    // The input and output buses must match and be mono or stereo; for example, mono in with
    // stereo out is refused.
    return input == output && isOneOrTwoChannels (output);
}

void AudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int offset, int length)
{
    // The clock is read before driveClock advances it, so the layers see the sub-block's starting
    // clock; capture runs after the graph, so it draws the processed output.
    scope->updateClock();
    scope->driveClock (length);
    graph->processSubBlock (buffer, offset, length, getTotalNumInputChannels(), getMainBusNumOutputChannels());
    scope->capture (buffer, offset, length);
}
} // namespace lullspan
