#pragma once

#include "core/state/floats/FloatBasedState.h"

namespace lullspan
{
// The leaf of every continuous parameter: a float from 0 to 1 with its
// default and its text converter (the plain-number one unless given).
class FloatState : public FloatBasedState<float>
{
public:
    using FloatBasedState<float>::FloatBasedState;
};
} // namespace lullspan
