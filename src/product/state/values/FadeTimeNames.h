#pragma once

#include "core/state/intbased/EnumStateTraits.h"

#include <vector>

namespace lullspan
{
// The eleven fade-time names in index order, from (0, "Instant") to
// (10, "16 Bars"). Built on first use and never changed; every fade-time
// state builds its own name converter from it.
const std::vector<EnumName>& fadeTimeNames();
} // namespace lullspan
