#pragma once

#include "audio/smoothing/StatePort.h"
#include "audio/smoothing/ValueSmoother.h"
#include "core/services/Service.h"

namespace lullspan
{
// The service that owns every value smoother of an instance and runs them
// once per sub-block.
class AbstractValueSmootherProcessor : public Service
{
public:
    ~AbstractValueSmootherProcessor() override = default;

    virtual ValueSmoother& addValue (const FloatState& state, ValuePort& port,
                                     const ValueSmoother::Parameters& parameters) = 0;
    virtual ValueSmoother& addValue (StatePort& entry, const ValueSmoother::Parameters& parameters) = 0;
    virtual void process (int numSamples) = 0;
    virtual void reset() = 0;
};
} // namespace lullspan
