#pragma once

#include "core/state/leaves/LeafValueTraits.h"
#include "core/state/leaves/SimpleStateModelModification.h"
#include "core/state/leaves/SimpleStateModelModifier.h"
#include "core/state/modifiers/StateModelModificationModifier.h"

namespace lullspan
{
template <typename T>
class SimpleStateModel;

// The modifier of a leaf in a dispatched state copy: a change travels to
// the dispatcher as a value in a variant (bool, int, enumerations, float) or,
// for text, as records; the leaf itself is changed only when the dispatcher
// applies the change.
template <typename T>
class SimpleStateModelModificationModifier final
    : public StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>
{
public:
    using Base = StateModelModificationModifier<SimpleStateModelModifier<T>, SimpleStateModel<T>>;
    using Base::Base;

    void applyValue (const ModificationValueVariant& value, StateUpdateContext& context) override
    {
        this->getReceiver().receiveValue (context, *this, value);
    }

    std::shared_ptr<StateModelModification> createModification (const ModificationValueVariant& value) override
    {
        if constexpr (LeafValueTraits<T>::travelsAsValue)
        {
            if (auto v = LeafValueTraits<T>::fromVariant (value))
                return std::make_shared<SimpleStateModelModification<T>> (this->getNode().getNodeIndex(), *v);
        }
        return {};
    }

    std::shared_ptr<StateModelModification> createModification() override
    {
        const auto& node = this->getNode();
        return std::make_shared<SimpleStateModelModification<T>> (node.getNodeIndex(), node.getValue());
    }

    // An unchanged value does nothing, whatever the kind.
    void set (T value, StateUpdateContext& context) override
    {
        auto& node = this->getNode();
        if (! node.constrainValue (value) || value == node.getValue())
            return;

        context = node.withDefaultKind (context);
        if constexpr (LeafValueTraits<T>::travelsAsValue)
        {
            this->getReceiver().receiveValue (context, *this, LeafValueTraits<T>::toVariant (value));
        }
        else
        {
            auto record = std::make_shared<SimpleStateModelModification<T>> (node.getNodeIndex(), std::move (value));
            std::shared_ptr<StateModelModification> previous;
            if (this->keepsPreviousValues())
                previous = std::make_shared<SimpleStateModelModification<T>> (node.getNodeIndex(), node.getValue());
            this->getReceiver().receiveModification (context, *this, std::move (record), std::move (previous));
        }
    }
};
} // namespace lullspan
