#pragma once

#include "audio/base/AudioNode.h"
#include "audio/smoothing/AbstractValueSmootherProcessor.h"

#include <memory>
#include <vector>

namespace lullspan
{
class ValueSmootherProcessor : public AudioNode, public AbstractValueSmootherProcessor
{
public:
    explicit ValueSmootherProcessor (const ServiceProvider& serviceProvider);

    // Creates a smoother for the pair, following the shared sample rate.
    // Adding allocates: do it while the graph is built, not while it runs.
    ValueSmoother& addValue (const FloatState& state, ValuePort& port,
                             const ValueSmoother::Parameters& parameters) override;
    ValueSmoother& addValue (StatePort& entry, const ValueSmoother::Parameters& parameters) override;

    // Runs every smoother, in the order they were added.
    void process (int numSamples) override;

    // Every smoother jumps to its target at the next process.
    void reset() override;

    int size() const noexcept { return (int) smoothers.size(); }

private:
    std::vector<std::unique_ptr<ValueSmoother>> smoothers;
};
} // namespace lullspan
