#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace lullspan
{
// Hashes an interned identifier by the address of its pooled text; two
// identifiers are equal exactly when they share that text.
struct IdentifierAddressHash
{
    std::size_t operator() (const juce::Identifier& id) const noexcept
    {
        return std::hash<const void*>() (id.getCharPointer().getAddress());
    }
};
} // namespace lullspan
