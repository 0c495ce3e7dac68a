#pragma once

#include "audio/ports/Port.h"
#include "audio/state/StateTypes.h"

namespace lullspan
{
// A float state and the port that a value smoother fills from it.
struct StatePort
{
    const FloatState* state = nullptr;
    ValuePort port;
};
} // namespace lullspan
