#pragma once

#include "core/state/leaves/SimpleStateModelModifier.h"
#include "core/state/modifiers/StateModelModification.h"

namespace lullspan
{
// A record that sets the leaf at `index` to `value`.
template <typename T>
class SimpleStateModelModification final : public StateModelModification
{
public:
    SimpleStateModelModification (int targetIndex, T newValue)
        : StateModelModification (targetIndex), value (std::move (newValue))
    {
    }

    // Sets the value through the given modifier, when it is one of a T leaf.
    void apply (StateModelModifier& modifier, StateUpdateContext& context) override
    {
        if (auto* leafModifier = dynamic_cast<SimpleStateModelModifier<T>*> (&modifier))
        {
            StateUpdateContext copy = context;
            leafModifier->set (value, copy);
        }
    }

    const T& getValue() const noexcept { return value; }

private:
    T value;
};
} // namespace lullspan
