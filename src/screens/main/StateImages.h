#pragma once

#include "ui/controls/ControlState.h"
#include "ui/svg/SvgReference.h"

#include <array>

namespace lullspan
{
// The same image for every control state, as image elements take them.
inline std::array<SvgReference, controlStateCount> sameImageInEveryState (const SvgReference& image)
{
    return { image, image, image, image, image, image, image };
}
} // namespace lullspan
