#pragma once

namespace lullspan
{
// A rule that maps a normalised value to one of N steps and back. Host
// parameters bound to stepped states use one to report and read their values.
// Implementations are pure functions of their arguments and may be called on
// any thread, the audio thread included.
class AbstractQuantification
{
public:
    virtual ~AbstractQuantification() = default;

    // The step (0 to numSteps - 1) that a normalised value falls in.
    virtual int valueToIndex (int numSteps, float value) const noexcept = 0;

    // The normalised value reported for a step.
    virtual float indexToValue (int index, int numSteps) const noexcept = 0;
};
} // namespace lullspan
