#pragma once

#include "audio/base/AudioNode.h"
#include "audio/scope/OscilloscopeLayerProcessor.h"
#include "core/services/Service.h"
#include "core/state/leaves/SimpleStateModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace lullspan
{
class OscController;
class OscCore;

// Feeds the editor's oscilloscope: clocks its layers from the scope
// oscillator and captures the processed output into them, but only while an
// editor is open (the message-domain flag "editorOpen"), so that no work is
// done for a view nobody sees.
class OscilloscopeProcessor : public AudioNode, public Service
{
public:
    // Follows editorOpen from now on, starting with its current value.
    OscilloscopeProcessor (const ServiceProvider& serviceProvider, SimpleStateModel<bool>& editorOpen,
                           OscCore& oscillator, OscController& controller);
    ~OscilloscopeProcessor() override;

    OscilloscopeLayerProcessor& addLayer (OscilloscopeBuffer& buffer);

    // Per sub-block, before the audio is processed: hands the scope
    // oscillator's frequency and phase to every layer and its buffer.
    void updateClock() noexcept;

    // Moves the scope oscillator on over the sub-block, locked to the host's
    // musical position.
    void driveClock (int numSamples) noexcept;

    // Per sub-block, after the output was written: draws it into the first
    // layer (channel 1, or channel 0 again for a mono buffer, as right).
    void capture (const juce::AudioBuffer<float>& output, int offset, int length) noexcept;

    bool isCapturing() const noexcept { return capturing.load (std::memory_order_acquire); }
    int getNumLayers() const noexcept { return (int) layers.size(); }
    OscilloscopeLayerProcessor& getLayer (int index) noexcept { return *layers[(size_t) index]; }

private:
    void editorOpenChanged (bool isOpen);

    SimpleStateModel<bool>& editorOpenState;
    std::vector<std::unique_ptr<OscilloscopeLayerProcessor>> layers;
    OscCore& oscillator;
    OscController& controller;
    const bool frozen = false;
    std::atomic<bool> capturing { false };
    std::vector<std::unique_ptr<StateListener>> listeners;
};
} // namespace lullspan
