#pragma once

#include "core/state/leaves/LeafValueTraits.h"
#include "core/state/leaves/SimpleStateModelModifier.h"
#include "core/state/modifiers/DirectModifierBase.h"
#include "core/state/zones/Disposer.h"

#include <type_traits>
#include <utility>

namespace lullspan
{
template <typename T>
class SimpleStateModel;

// Changes a leaf in place and informs its listeners.
//
// The set rule: a value the leaf cannot hold is refused (see the leaf's
// constrainValue); an unchanged value informs nobody, except under the load
// kind, which informs every listener even when nothing changed; otherwise the
// value is stored and the listeners are told with the context (unset kind
// replaced by the leaf's default kind). The caller's context stays as it was.
// A replaced text goes to the disposer of the leaf's zone: the audio copy's
// texts may hold the last reference to their characters, which must be
// released on the message thread.
template <typename T>
class DirectSimpleStateModelModifier : public DirectModifierBase<SimpleStateModelModifier<T>>
{
public:
    explicit DirectSimpleStateModelModifier (SimpleStateModel<T>& owner) noexcept : model (owner) {}

    void copyFrom (const StateModel& source, StateUpdateContext& context) override
    {
        if (const auto* other = dynamic_cast<const SimpleStateModel<T>*> (&source))
            set (other->getValue(), context);
    }

    void notify (StateUpdateContext& context) override { model.notifyListeners (model.withDefaultKind (context)); }

    // A variant holding another alternative than the leaf's is ignored.
    void applyValue (const ModificationValueVariant& value, StateUpdateContext& context) override
    {
        if constexpr (LeafValueTraits<T>::travelsAsValue)
        {
            if (auto v = LeafValueTraits<T>::fromVariant (value))
            {
                StateUpdateContext copy = context;
                set (*v, copy);
            }
        }
    }

    StateModel& getModel() override { return model; }

    void set (T value, StateUpdateContext& context) override
    {
        if (! model.constrainValue (value))
            return;
        if (value == model.storedValue && context.getKind() != StateUpdateContext::loadKind)
            return;
        if constexpr (std::is_same_v<T, juce::String>)
        {
            T replaced = std::exchange (model.storedValue, std::move (value));
            if (! isSharedEmptyText (replaced))
                this->getZoneContext().getDisposer().dispose (replaced);
        }
        else
        {
            model.storedValue = std::move (value);
        }
        model.notifyListeners (model.withDefaultKind (context));
    }

protected:
    // The one empty text all empty strings share: releasing it frees nothing.
    static bool isSharedEmptyText (const juce::String& text) noexcept
    {
        return text.getCharPointer().getAddress() == juce::String().getCharPointer().getAddress();
    }

    SimpleStateModel<T>& model;
};
} // namespace lullspan
