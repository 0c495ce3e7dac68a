#pragma once

#include "audio/smoothing/StatePort.h"
#include "audio/state/StateTypes.h"

#include <memory>

namespace lullspan
{
// The two crossover frequencies as the audio side uses them: copies of the
// split parameters held apart (low at most 0.975, high at least low +
// 0.025) in states of their own, whose ports the value smoothers fill. The
// parameters themselves keep the values the user set.
class BandSplitPorts
{
public:
    static constexpr float highestLow = 0.975f;
    static constexpr float minimumGap = 0.025f;

    // Follows splitLow and splitHigh from now on, starting with their
    // current values.
    BandSplitPorts (FloatState& splitLow, FloatState& splitHigh);
    ~BandSplitPorts();

    BandSplitPorts (const BandSplitPorts&) = delete;
    BandSplitPorts& operator= (const BandSplitPorts&) = delete;

    float ownLow() const noexcept { return stateValue (ownLowState); }
    float ownHigh() const noexcept { return stateValue (ownHighState); }

    // Splitting at the low frequency is needed while its port moves or the
    // value is above 0; at the high one while its port moves or it is below 1.
    bool isLowActive() const noexcept { return low.port.perSample || ownLow() > 0.0f; }
    bool isHighActive() const noexcept { return high.port.perSample || ownHigh() < 1.0f; }

private:
    void keepLowBelowHigh();
    void keepHighAboveLow();
    void setOwnHighAbove (float lowValue);

    FloatState& splitLow;
    FloatState& splitHigh;
    FloatState ownLowState;
    FloatState ownHighState;

public:
    StatePort low;
    StatePort high;

private:
    std::unique_ptr<StateListener> lowListener;
    std::unique_ptr<StateListener> highListener;
};
} // namespace lullspan
