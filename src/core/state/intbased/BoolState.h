#pragma once

#include "core/state/intbased/HelperIntBasedState.h"

namespace lullspan
{
// The leaf of an on/off switch: two values, shown as "0" and "1".
class BoolState : public IntBasedState<bool, 2>
{
public:
    explicit BoolState (bool defaultValue = false) : IntBasedState<bool, 2> (defaultValue) {}
};
} // namespace lullspan
