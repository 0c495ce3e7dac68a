#pragma once

#include "core/state/AbstractQuantification.h"

namespace lullspan
{
namespace ParameterQuantification
{
    // Step i of N is reported as i / N, the top step as exactly 1.0; a value v
    // falls in step min (truncate (N * (v + 0.00001)), N - 1), all in single
    // precision. The small offset keeps reported values on their own step
    // after a round trip through the host.
    struct Legacy
    {
        static int valueToIndex (int numSteps, float value) noexcept;
        static float indexToValue (int index, int numSteps) noexcept;
    };

    // The one process-wide instance of rule R as an AbstractQuantification.
    // It has no data and is constant-initialised, so it is usable at any time
    // and from any thread.
    template <typename R>
    struct Provider
    {
        static const AbstractQuantification& getInstance() noexcept
        {
            return instance;
        }

    private:
        struct Wrapper final : AbstractQuantification
        {
            constexpr Wrapper() noexcept = default;

            int valueToIndex (int numSteps, float value) const noexcept override
            {
                return R::valueToIndex (numSteps, value);
            }

            float indexToValue (int index, int numSteps) const noexcept override
            {
                return R::indexToValue (index, numSteps);
            }
        };

        static const Wrapper instance;
    };

    template <typename R>
    const typename Provider<R>::Wrapper Provider<R>::instance {};
} // namespace ParameterQuantification
} // namespace lullspan
