#pragma once

namespace lullspan
{
// What a drawn element shows; the names are also those of the per-state
// style attributes.
enum class ControlState : int
{
    NORMAL = 0,   // off, mouse not over
    OVER = 1,     // off, mouse over
    DOWN = 2,     // off, pressed
    ON = 3,       // on, mouse not over
    ON_OVER = 4,  // on, mouse over
    ON_DOWN = 5,  // on, pressed
    DISABLED = 6  // the element or an ancestor is disabled
};

inline constexpr int controlStateCount = 7;

// The simpler state an unset per-state value falls back to; NORMAL ends the
// chain. Numbers outside the states fall back to NORMAL.
constexpr ControlState fallbackState (ControlState state) noexcept
{
    switch (state)
    {
        case ControlState::DOWN: return ControlState::OVER;
        case ControlState::ON_OVER: return ControlState::ON;
        case ControlState::ON_DOWN: return ControlState::ON_OVER;
        case ControlState::NORMAL:
        case ControlState::OVER:
        case ControlState::ON:
        case ControlState::DISABLED:
        default: return ControlState::NORMAL;
    }
}
} // namespace lullspan
