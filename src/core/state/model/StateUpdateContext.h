#pragma once

#include <cstdint>

namespace lullspan
{
// The 32-bit record that travels with every state change and tells each
// receiver where the change came from and how to treat it. Bytes, from the
// least significant: kind, signal, flags, and a zero byte.
class StateUpdateContext
{
public:
    enum Kind : std::uint8_t
    {
        unsetKind = 0,         // replaced by the changed node's default kind
        localKind = 1,         // a node that belongs to no dispatched copy
        audioKind = 2,         // made in the audio domain
        messageKind = 3,       // made in the message domain (the user interface)
        hostParameterKind = 4, // made by a host parameter
        loadKind = 5           // a whole state was replaced by a loaded one
    };

    enum Signal : std::uint8_t
    {
        noSignal = 0,
        gestureBegin = 1,
        gestureEnd = 2,
        acknowledgementRequested = 4,
        acknowledgement = 5
    };

    // Flag bits, in their place in the 32-bit record.
    static constexpr std::uint32_t notDirtyingFlag = 0x20000;       // does not make the state dirty
    static constexpr std::uint32_t acrossGenerationsFlag = 0x40000; // survives a newer root

    constexpr StateUpdateContext() noexcept = default;

    constexpr explicit StateUpdateContext (std::uint8_t kind, std::uint8_t signal = noSignal,
                                           std::uint32_t flags = 0) noexcept
        : bits (static_cast<std::uint32_t> (kind) | (static_cast<std::uint32_t> (signal) << 8) | (flags & flagMask))
    {
    }

    static constexpr StateUpdateContext fromBits (std::uint32_t value) noexcept
    {
        StateUpdateContext c;
        c.bits = value & 0x00ffffffu;
        return c;
    }

    constexpr std::uint32_t getBits() const noexcept { return bits; }

    constexpr std::uint8_t getKind() const noexcept { return static_cast<std::uint8_t> (bits & 0xffu); }
    constexpr std::uint8_t getSignal() const noexcept { return static_cast<std::uint8_t> ((bits >> 8) & 0xffu); }
    constexpr std::uint32_t getFlags() const noexcept { return bits & flagMask; }

    // Kind and signal together, as dispatchers test them: 0x0402 is kind 2
    // with an acknowledgement request.
    constexpr std::uint16_t getKindAndSignal() const noexcept { return static_cast<std::uint16_t> (bits & 0xffffu); }

    constexpr bool hasFlag (std::uint32_t flag) const noexcept { return (bits & flag & flagMask) != 0; }

    constexpr void setKind (std::uint8_t kind) noexcept { bits = (bits & ~0xffu) | kind; }
    constexpr void setSignal (std::uint8_t signal) noexcept
    {
        bits = (bits & ~0xff00u) | (static_cast<std::uint32_t> (signal) << 8);
    }
    constexpr void setFlag (std::uint32_t flag) noexcept { bits |= (flag & flagMask); }
    constexpr void clearFlag (std::uint32_t flag) noexcept { bits &= ~(flag & flagMask); }

    // This context with an unset kind replaced by defaultKind.
    constexpr StateUpdateContext withDefaultKind (std::uint8_t defaultKind) const noexcept
    {
        StateUpdateContext c = *this;
        if (c.getKind() == unsetKind)
            c.setKind (defaultKind);
        return c;
    }

    constexpr bool operator== (const StateUpdateContext& other) const noexcept { return bits == other.bits; }
    constexpr bool operator!= (const StateUpdateContext& other) const noexcept { return bits != other.bits; }

private:
    static constexpr std::uint32_t flagMask = 0x00ff0000u;

    std::uint32_t bits = 0;
};
} // namespace lullspan
