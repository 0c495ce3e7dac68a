#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lullspan::fuzz
{
/** Runs one texts-file input through parsing, reference resolution, binding,
    placeholder filling and verification, and checks what must hold for any
    input. Returns an empty string, or a description of the first violation.
    Shared by the libFuzzer target and the corpus replay test. */
std::string runTextsFileInput (const uint8_t* data, size_t size);
} // namespace lullspan::fuzz
