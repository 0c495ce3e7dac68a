#pragma once

#include <cstdint>

namespace lullspan
{
// The four service domains of an instance, in the order they are built.
// Domains are closed in reverse (editor first, shared last).
enum class ServiceDomain : std::int32_t
{
    Shared = 0,  // whole instance
    Audio = 1,   // used on the audio thread
    Message = 2, // used on the message thread
    Editor = 3   // exists only while an editor exists
};

inline constexpr int serviceDomainCount = 4;

inline constexpr bool isValidServiceDomain (ServiceDomain d) noexcept
{
    return static_cast<std::int32_t> (d) >= 0 && static_cast<std::int32_t> (d) < serviceDomainCount;
}

const char* serviceDomainName (ServiceDomain d) noexcept;
} // namespace lullspan
