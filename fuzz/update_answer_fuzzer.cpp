#include "online/UpdateAnswerFuzz.h"

#include <cstddef>
#include <cstdint>

// Answer bodies of the update service: decoding, digest check, inflation and
// the base64url codec. The body is shared with the corpus replay test in
// tests/online.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    return lullspan::fuzzUpdateAnswer (data, size);
}
