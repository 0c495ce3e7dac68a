#pragma once

#include "core/state/modifiers/StateModelModifier.h"

namespace lullspan
{
// The modifier of a leaf holding a T: adds setting a value.
template <typename T>
class SimpleStateModelModifier : public StateModelModifier
{
public:
    virtual void set (T value, StateUpdateContext& context) = 0;
};
} // namespace lullspan
