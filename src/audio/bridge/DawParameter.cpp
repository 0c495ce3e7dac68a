/*
 * Carries values in both directions between the host and one state leaf. connectWith decides, by
 * whether the audio adapter is continuous, how host values become state writes and how
 * message-domain changes become normalised host values. setValue stores the clamped host value and
 * posts an update task, and applyHostValue later hands that value to the receiver.
 * reportStateChange wraps editor changes in host gestures, with nesting counted in gestureDepth,
 * and moves the hold end that isHeldAt checks.
 */
#include "audio/bridge/DawParameter.h"

#include "audio/bridge/DawParameterUpdateFactory.h"
#include "core/state/AbstractQuantification.h"
#include "core/state/adapters/ValueAdapter.h"

#include <cmath>
#include <limits>

namespace lullspan
{
namespace
{
std::uint32_t nowMilliseconds() noexcept
{
    return juce::Time::getApproximateMillisecondCounter();
}
} // namespace

DawParameter::DawParameter (int slot, juce::String parameterName, DawParameterUpdateFactory* updateFactory,
                            juce::AudioProcessor::WrapperType wrapper)
    : juce::AudioProcessorParameterWithID (juce::ParameterID (identifierFor (slot, wrapper), 1), std::move (parameterName)),
      receiver ([] (float) {}),
      index (slot),
      factory (updateFactory)
{
}

juce::String DawParameter::identifierFor (int slot, juce::AudioProcessor::WrapperType wrapper)
{
    // For LV2, slot 7 becomes "p7"; every other wrapper gets "7".
    if (wrapper == juce::AudioProcessor::wrapperType_LV2)
        return "p" + juce::String (slot);
    return juce::String (slot);
}

DawParameter::~DawParameter()
{
    // The listener's callback captures this, so it is released here, before any member of the
    // parameter is destroyed.
    uiListener.reset();
}

void DawParameter::connectWith (const AbstractQuantification& quantification, ValueAdapter& audio,
                                ValueAdapter* view)
{
    state = &audio.getStateModel();
    adapter = &audio;
    stepRule = &quantification;
    // Dropping any earlier listener first means a rebind never leaves two listeners reporting for
    // one parameter.
    uiListener.reset();
    // Host writes carry the host-parameter kind, which reportStateChange ignores, so they never
    // echo back to the host.
    const StateUpdateContext hostContext (StateUpdateContext::hostParameterKind);

    if (audio.isContinuous())
    {
        receiver = [&audio, hostContext] (float v) { audio.setNormalised (v, hostContext); };
        if (view != nullptr)
            uiListener = view->createValueAdapterListener (false, [this] (ValueAdapter& changed, StateUpdateContext c)
                                                           { reportStateChange (c, changed.getNormalised(), nowMilliseconds()); });
        automatable = true;
        discrete = false;
        numSteps = -1;
        defaultValue = audio.getDefaultNormalised();
    }
    else
    {
        const int steps = audio.getNumValues();
        // The step count is fixed at binding time, and the quantification maps each host value to
        // one of those indices.
        receiver = [&audio, &quantification, steps, hostContext] (float v)
        { audio.setIndex (quantification.valueToIndex (steps, v), hostContext); };
        if (view != nullptr)
            uiListener = view->createValueAdapterListener (
                false, [this, &quantification] (ValueAdapter& changed, StateUpdateContext c)
                {
                    reportStateChange (c, quantification.indexToValue (changed.getIndex(), changed.getNumValues()),
                                       nowMilliseconds());
                });
        automatable = true;
        discrete = true;
        numSteps = steps;
        valueNames.clear();
        for (int i = 0; i < steps; ++i)
            valueNames.add (audio.getTextForIndex (i));
        defaultValue = quantification.indexToValue (audio.getDefaultIndex(), steps);
    }
}

void DawParameter::setValue (float newValue)
{
    // Hosts may send anything; the state only ever sees 0 to 1.
    if (! std::isfinite (newValue))
        return;
    // A host sending 1.5 stores 1.0; an unchanged value posts no task.
    newValue = juce::jlimit (0.0f, 1.0f, newValue);
    if (newValue == value.load (std::memory_order_acquire))
        return;
    value.store (newValue, std::memory_order_release);
    if (factory != nullptr)
        factory->postUpdate (*this);
}

juce::String DawParameter::getName (int maximumStringLength) const
{
    if (maximumStringLength < 1)
        return {};
    return name.substring (0, maximumStringLength);
}

int DawParameter::getNumSteps() const
{
    // Continuous parameters keep numSteps at -1 and report the largest int, the same as JUCE's
    // default step count for continuous parameters.
    return numSteps < 1 ? std::numeric_limits<int>::max() : numSteps;
}

juce::String DawParameter::getText (float normalisedValue, int) const
{
    // For example, 0.5 shows as "0.50", whatever the bound state's own text is.
    return juce::String (normalisedValue, 2);
}

float DawParameter::getValueForText (const juce::String& text) const
{
    // The host shows plain numbers with two decimals, so a typed number is
    // taken as the normalised value; the name of a step selects that step;
    // anything else leaves the value as it is.
    const auto trimmed = text.trim();
    // "0.25" and "1e-1" pass this test; "-" alone fails it because it has no digit.
    if (trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789.+-eE") && trimmed.containsAnyOf ("0123456789"))
    {
        const float v = trimmed.getFloatValue();
        // A typed 2 becomes 1; a non-finite result keeps the current value.
        return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : getValue();
    }
    if (stepRule != nullptr && numSteps > 0)
        for (int i = 0; i < valueNames.size(); ++i)
            if (valueNames[i].trim().equalsIgnoreCase (trimmed))
                return stepRule->indexToValue (i, numSteps);
    return getValue();
}

float DawParameter::getStateValue() const
{
    if (adapter == nullptr)
        return getValue();
    if (adapter->isContinuous())
        return adapter->getNormalised();
    // A stepped state gives its index, mapped to 0 to 1 by the same rule that quantises host
    // values.
    return stepRule->indexToValue (adapter->getIndex(), adapter->getNumValues());
}

void DawParameter::takeStateValue()
{
    value.store (getStateValue(), std::memory_order_release);
}

bool DawParameter::isHeldAt (std::uint32_t nowMs) const noexcept
{
    // With holdUntil at 10 just after the counter wrapped and nowMs at 4294967290, the difference
    // is 16, so the parameter is still held.
    return (std::int32_t) (holdUntil.load (std::memory_order_acquire) - nowMs) > 0;
}

void DawParameter::applyHostValue()
{
    receiver (getValue());
}

void DawParameter::reportStateChange (StateUpdateContext context, float x, std::uint32_t now)
{
    const auto kind = context.getKind();
    const auto signal = context.getSignal();

    // Changes the host itself caused are not reported back, and they do not move the hold.
    if (kind == StateUpdateContext::hostParameterKind)
        return;

    if (kind == StateUpdateContext::loadKind)
        holdUntil.store (now, std::memory_order_release);
    else if (signal == StateUpdateContext::gestureBegin)
        holdUntil.store (now + holdMilliseconds, std::memory_order_release);

    if (signal == StateUpdateContext::gestureBegin)
    {
        if (gestureDepth == 0)
            beginChangeGesture();
        ++gestureDepth;
        return;
    }
    if (signal == StateUpdateContext::gestureEnd || signal == 3)
    {
        if (gestureDepth > 0)
        {
            if (gestureDepth == 1)
                endChangeGesture();
            --gestureDepth;
        }
        return;
    }

    // A value the host already has needs no report, though the gesture bookkeeping above has still
    // run.
    if (x == getValue())
        return;

    if (kind == StateUpdateContext::loadKind)
    {
        // Loaded values go to the host without a gesture and without starting a hold.
        reportToHost (x);
        return;
    }

    holdUntil.store (now + holdMilliseconds, std::memory_order_release);
    if (gestureDepth > 0)
    {
        reportToHost (x);
        return;
    }
    // A lone change outside any gesture gets a gesture of its own, so the host sees a complete
    // begin, value, end.
    beginChangeGesture();
    ++gestureDepth;
    reportToHost (x);
    endChangeGesture();
    --gestureDepth;
}

void DawParameter::reportToHost (float x)
{
    // Stored first, so the setValue inside finds nothing new and posts
    // nothing back to the audio domain.
    value.store (x, std::memory_order_release);
    setValueNotifyingHost (x);
}
} // namespace lullspan
