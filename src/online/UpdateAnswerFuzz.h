#pragma once

#include <cstddef>
#include <cstdint>

namespace lullspan
{
// One fuzzing run over the update-answer decoder and the base64url codec:
// decodes the bytes as an answer body and checks that the codec round-trips
// them. Traps on a broken property; crashes and hangs are the decoder's own.
int fuzzUpdateAnswer (const std::uint8_t* data, std::size_t size);
} // namespace lullspan
