#pragma once

#include "core/state/model/StateModelListener.h"
#include "core/state/model/StateUpdateContext.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace lullspan
{
class StateModel;

// The uniform view of one leaf state that controls and host parameters work
// with: a normalised value, an index view with a fixed number of values,
// texts, change gestures and value listeners. Float states are continuous
// (normalised value = stored value); int-based states have N values
// (normalised value = index / (N - 1)).
//
// Setting operations work on a copy of the context, whose unset kind becomes
// the state's default kind; the change then goes through the state's current
// modifier like any other.
class ValueAdapter
{
public:
    using ValueCallback = std::function<void (ValueAdapter&, StateUpdateContext)>;
    using PlainCallback = std::function<void (ValueAdapter&)>;

    virtual ~ValueAdapter() = default;

    virtual bool isContinuous() const = 0;

    // A listener that calls callback on every notification of the state (and
    // once at once, with the default kind, when callNow is true). The caller
    // owns it; destroying it ends the calls. callback must not be empty.
    virtual std::unique_ptr<StateListener> createValueAdapterListener (bool callNow, ValueCallback callback) = 0;

    // The same, without the context.
    std::unique_ptr<StateListener> createAdapterListener (bool callNow, PlainCallback callback)
    {
        return createValueAdapterListener (callNow,
                                           [cb = std::move (callback)] (ValueAdapter& adapter, StateUpdateContext)
                                           { cb (adapter); });
    }

    virtual int getNumValues() const = 0;

    virtual float getDefaultNormalised() const = 0;
    virtual float getNormalised() const = 0;
    virtual void setNormalised (float value, const StateUpdateContext& context) = 0;
    virtual juce::String getTextForNormalised (float value) const = 0;

    virtual int getDefaultIndex() const = 0;
    virtual int getIndex() const = 0;
    virtual void setIndex (int index, const StateUpdateContext& context) = 0;

    // The neighbouring indices, wrapping around; they only compute.
    virtual int getNextIndex() const = 0;
    virtual int getPreviousIndex() const = 0;

    virtual juce::String getTextForIndex (int index) const = 0;

    // Mark the start and the end of a continuous change (a drag).
    virtual void beginGesture() = 0;
    virtual void endGesture() = 0;

    // The text of the current value.
    virtual juce::String getText() const = 0;

    virtual StateModel& getStateModel() = 0;
};

// Hands an adapter to a control; with `owned` the control deletes the
// adapter (and with it the whole state) when it is destroyed.
struct ValueAdapterCarrier
{
    ValueAdapter* adapter = nullptr;
    bool owned = false;
};
} // namespace lullspan
