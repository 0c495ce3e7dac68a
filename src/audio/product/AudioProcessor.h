#pragma once

#include "audio/osc/DummyOsc.h"
#include "audio/osc/OscControllerBeat.h"
#include "audio/processor/AudioProcessorBase.h"
#include "audio/routine/ProductGraph.h"
#include "audio/scope/OscilloscopeProcessor.h"
#include "product/state/PluginState.h"

#include <memory>

namespace lullspan
{
class AllPorts;
class SharedObjects;

// The product's processor, the object the plug-in wrappers create: the
// composition root, then the 48 host parameters, the sound graph and the
// oscilloscope feed, then the default program.
class AudioProcessor final : public AudioProcessorBase
{
public:
    static constexpr const char* reservedName = "X (Reserved)";

    AudioProcessor();
    ~AudioProcessor() override;

    void reset() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int offset, int length) override;

    PluginState& getState() const noexcept { return *state; }
    ProductGraph& getGraph() noexcept { return *graph; }
    OscilloscopeProcessor& getScope() noexcept { return *scope; }
    SharedObjects& getSharedObjects() const noexcept { return *sharedObjects; }

private:
    void createParameters();

    SharedObjects* sharedObjects;
    PluginState* state;
    AllPorts* ports;
    // Clock of the oscilloscope: one sweep per bar.
    LoopLengthState scopeLoopLength { Defs::LfoLength::oneBar };
    std::unique_ptr<DummyOsc> scopeOscillator;
    std::unique_ptr<OscControllerBeat> scopeController;
    std::unique_ptr<OscilloscopeProcessor> scope;
    std::unique_ptr<ProductGraph> graph;
};
} // namespace lullspan
