#pragma once

#include "core/state/leaves/LeafValueTraits.h"
#include "core/state/leaves/SimpleStateModelModifier.h"
#include "core/state/modifiers/DirectModifierBase.h"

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
        model.storedValue = std::move (value);
        model.notifyListeners (model.withDefaultKind (context));
    }

protected:
    SimpleStateModel<T>& model;
};
} // namespace lullspan
