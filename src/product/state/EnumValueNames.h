#pragma once

#include <array>

namespace lullspan
{
// The labels of the loop-length and mode values in index order. The editor's
// selector rows show them; the states themselves show decimal indices.
extern const std::array<const char*, 9> lfoLengthNames;
extern const std::array<const char*, 3> modeNames;
} // namespace lullspan
