#pragma once

namespace lullspan
{
// A phase accumulator: a frequency in Hz and a phase counted in cycles.
class OscCore
{
public:
    virtual ~OscCore() = default;

    virtual void setFrequency (double hz) = 0;
    virtual double getFrequency() const = 0;
    virtual void setPhase (double cycles) = 0;
    virtual double getPhase() const = 0;
    virtual double getPreviousPhase() const = 0;
    // Reduces the phase to its fraction (in single precision).
    virtual void wrapPhase() = 0;
    // The position inside the current cycle, in [0, 1).
    virtual float getPhaseFraction() const = 0;
    // Moves the phase on by numSamples at the current frequency.
    virtual void advance (int numSamples) = 0;
    virtual void reset() = 0;
};
} // namespace lullspan
