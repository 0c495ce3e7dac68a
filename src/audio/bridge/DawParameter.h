#pragma once

#include "core/state/model/StateModelListener.h"
#include "core/state/model/StateUpdateContext.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace lullspan
{
class AbstractQuantification;
class DawParameterUpdateFactory;
class StateModel;
class ValueAdapter;

// A host parameter bound to one leaf of the plug-in state.
//
// Host direction: the host's value is stored atomically and a pooled task
// tells the audio domain; after the next drain of the "audio" queue the
// value is applied to the audio-domain state (with the host-parameter
// context kind, so it is never reported back). A parameter has at most one
// such task queued at a time: later values only replace the stored one, so
// any automation density needs no more tasks than there are parameters.
//
// Editor direction: changes of the message-domain copy are reported to the
// host inside change gestures; after a user change the host's values for
// this parameter are held back for holdMilliseconds, so that automation
// being played does not fight the user's hand.
class DawParameter : public juce::AudioProcessorParameterWithID
{
public:
    static constexpr std::uint32_t holdMilliseconds = 1200;

    // A parameter bound to nothing: host values are collected and ignored.
    DawParameter (int index, juce::String name, DawParameterUpdateFactory* factory,
                  juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_Undefined);

    // The identifier hosts store automation under: the slot number, as
    // plug-in formats have always derived it from the slot; LV2 names its
    // parameters by the identifier and needs one that starts with a letter.
    static juce::String identifierFor (int index, juce::AudioProcessor::WrapperType wrapper);
    ~DawParameter() override;

    // Binds the parameter: host values go to the audio-domain adapter,
    // changes of the view adapter (the same leaf in the message-domain
    // copy; none when null) are reported to the host. Reports nothing now.
    void connectWith (const AbstractQuantification& quantification, ValueAdapter& audioAdapter,
                      ValueAdapter* viewAdapter);

    // Called by the host (any thread).
    float getValue() const override { return value.load (std::memory_order_acquire); }
    void setValue (float newValue) override;
    float getDefaultValue() const override { return defaultValue; }
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    int getNumSteps() const override;
    bool isDiscrete() const override { return discrete; }
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override { return automatable; }

    void setAutomatable (bool shouldBeAutomatable) noexcept { automatable = shouldBeAutomatable; }

    // The names a user may type for the steps of a stepped parameter, in
    // index order (by default the bound state's own value texts).
    void setValueNames (juce::StringArray names) { valueNames = std::move (names); }
    const juce::StringArray& getValueNames() const noexcept { return valueNames; }

    int getIndex() const noexcept { return index; }
    StateModel* getState() const noexcept { return state; }

    // Draining thread: whether host values are held back at the time nowMs.
    // The hold end is compared as a signed difference, so the counter's wrap
    // after 49.7 days does not freeze the parameter.
    bool isHeldAt (std::uint32_t nowMs) const noexcept;
    std::uint32_t getHoldUntil() const noexcept { return holdUntil.load (std::memory_order_acquire); }

    // The value the bound state has now, as the host sees it (the current
    // value for an unbound parameter).
    float getStateValue() const;

    // Takes the bound state's current value without telling anyone.
    void takeStateValue();

    // Draining thread: hands the latest host value to the audio state.
    void applyHostValue();

    // Any thread: true when the caller may queue the parameter's one task
    // (none is queued); the task calls forwardArrived when it is performed.
    bool claimForward() noexcept { return ! forwardQueued.exchange (true, std::memory_order_acq_rel); }
    // Draining thread: the queued task arrived; a newer value queues another.
    // A read-modify-write, so that it takes over every value stored before a
    // claim that found the task still queued.
    void forwardArrived() noexcept { forwardQueued.exchange (false, std::memory_order_acq_rel); }

    // Message thread: a change of the message-domain state with context c,
    // whose value as the host sees it is x, at the time nowMs.
    void reportStateChange (StateUpdateContext context, float x, std::uint32_t nowMs);

private:
    void reportToHost (float x);

    std::function<void (float)> receiver;
    std::unique_ptr<StateListener> uiListener;
    StateModel* state = nullptr;
    ValueAdapter* adapter = nullptr;
    const AbstractQuantification* stepRule = nullptr;
    const int index;
    bool automatable = true;
    bool discrete = false;
    int numSteps = -1;
    int gestureDepth = 0;
    juce::StringArray valueNames;
    std::atomic<float> value { 0.0f };
    std::atomic<bool> forwardQueued { false };
    float defaultValue = 0.0f;
    std::atomic<std::uint32_t> holdUntil { 0 };
    DawParameterUpdateFactory* factory;
};
} // namespace lullspan
