#pragma once

#include "ui/controls/ControlState.h"

namespace lullspan
{
// Which handle image (0 normal, 1 hovered, 2 pressed) a range slider handle
// shows: it lights up only while the control's zone is that handle's.
inline int rangeSliderHandleIndex (bool zoneIsThisHandle, ControlState state) noexcept
{
    if (! zoneIsThisHandle)
        return 0;
    switch (state)
    {
        case ControlState::OVER:
        case ControlState::ON_OVER: return 1;
        case ControlState::DOWN:
        case ControlState::ON_DOWN: return 2;
        case ControlState::NORMAL:
        case ControlState::ON:
        case ControlState::DISABLED:
        default: return 0;
    }
}
} // namespace lullspan
