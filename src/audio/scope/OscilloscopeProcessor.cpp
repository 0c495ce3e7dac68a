/*
 * Drives the scope layers from a clock oscillator that the controller advances each sub-block, and
 * turns capturing on and off with the editor-open state. For each sub-block the caller runs
 * updateClock, then driveClock, then capture once the output is ready. Only the first layer
 * receives samples, and updateClock and capture do nothing while frozen.
 */
#include "audio/scope/OscilloscopeProcessor.h"

#include "audio/osc/OscController.h"
#include "audio/osc/OscCore.h"
#include "audio/osc/PhaseFraction.h"

#include <algorithm>

namespace lullspan
{
OscilloscopeProcessor::OscilloscopeProcessor (const ServiceProvider& serviceProvider,
                                              SimpleStateModel<bool>& editorOpen, OscCore& scopeOscillator,
                                              OscController& scopeController)
    : AudioNode (serviceProvider), editorOpenState (editorOpen), oscillator (scopeOscillator), controller (scopeController)
{
    listeners.push_back (editorOpen.createFunctionListener ([this] (StateUpdateContext)
                                                            { editorOpenChanged (editorOpenState.getValue()); }));
    // This first call sets capturing to the state's current value.
    editorOpenChanged (editorOpen.getValue());
}

OscilloscopeProcessor::~OscilloscopeProcessor()
{
    // The listeners are cleared first, so no editor change reaches layers that are being
    // destroyed.
    listeners.clear();
    layers.clear();
}

OscilloscopeLayerProcessor& OscilloscopeProcessor::addLayer (OscilloscopeBuffer& buffer)
{
    layers.push_back (std::make_unique<OscilloscopeLayerProcessor> (getServiceProvider(), buffer));
    // A layer added while capturing asks for a reset, so its columns start cleared.
    if (isCapturing())
        buffer.needsReset.store (true, std::memory_order_release);
    return *layers.back();
}

void OscilloscopeProcessor::editorOpenChanged (bool isOpen)
{
    // A newly opened view starts from cleared columns.
    if (isOpen && ! isCapturing() && ! frozen)
        for (auto& layer : layers)
            layer->getBuffer().needsReset.store (true, std::memory_order_release);
    capturing.store (isOpen, std::memory_order_release);
}

void OscilloscopeProcessor::updateClock() noexcept
{
    if (frozen)
        return;
    // Read before driveClock advances the oscillator, so the layers get the clock at the
    // sub-block's start; the frequency is also published for the view.
    const auto frequency = (float) oscillator.getFrequency();
    const auto phase = (float) phaseFraction (oscillator.getPhase());
    for (auto& layer : layers)
    {
        layer->setClock (frequency, phase);
        layer->getBuffer().frequency.store (frequency, std::memory_order_relaxed);
    }
}

void OscilloscopeProcessor::driveClock (int numSamples) noexcept
{
    // A negative sample count advances the clock by 0.
    controller.updateAndAdvance (oscillator, std::max (0, numSamples), 0);
}

void OscilloscopeProcessor::capture (const juce::AudioBuffer<float>& output, int offset, int length) noexcept
{
    if (frozen || layers.empty() || ! isCapturing())
        return;
    const int channels = output.getNumChannels();
    // A range that falls outside the buffer draws nothing.
    if (channels <= 0 || offset < 0 || length <= 0 || offset + length > output.getNumSamples())
        return;
    const float* left = output.getReadPointer (0, offset);
    // A mono output feeds channel 0 to both sides.
    const float* right = output.getReadPointer (channels > 1 ? 1 : 0, offset);
    layers.front()->capture (left, right, length);
}
} // namespace lullspan
